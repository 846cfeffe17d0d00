/*
 * Prints the stars earned out of those possible. The number of levels is the length of the list
 * from ReadLevelTitles, which has an entry even for a level without a name.
 */
#include "flow/star_total.h"

#include "flow/level_record.h"
#include "flow/level_titles.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"

namespace gw {

void StarTotal::Register(TypeBuilder<StarTotal>& t) {
    t.Field("text", &StarTotal::text);
    t.Field("levelScene", &StarTotal::levelScene);
}
GW_REGISTER_COMPONENT(StarTotal)

void StarTotal::Start() {
    if (!text) return;
    auto levels = ReadLevelTitles(engine(), levelScene);
    // On failure the text keeps what it already showed.
    if (!levels.ok()) {
        engine().log().Write("star total: " + levels.error());
        return;
    }
    const int count = static_cast<int>(levels->size());
    text->text = "\u2605 " + std::to_string(TotalStars(Settings(engine()), count)) + " / " +
                 std::to_string(count * kMaxStars);
}

}  // namespace gw
