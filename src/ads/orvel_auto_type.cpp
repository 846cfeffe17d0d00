#include "ads/orvel_auto_type.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

namespace gw {

namespace {

// The message as typing steps of one UTF-16 code unit each. Text is UTF-8 here, so a character
// outside the basic plane (two code units) is shown whole at its first step and its second step
// adds nothing; the count and timing of the steps stay those of the code units.
std::vector<std::string> Utf16Steps(const std::string& utf8) {
    std::vector<std::string> steps;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        len = std::min(len, utf8.size() - i);
        steps.push_back(utf8.substr(i, len));
        if (len == 4) steps.emplace_back();
        i += len;
    }
    return steps;
}

}  // namespace

void OrvelAutoType::Register(TypeBuilder<OrvelAutoType>& t) {
    t.Field("letterPause", &OrvelAutoType::letterPause);
    t.Op("typeText", &OrvelAutoType::typeText);
}
GW_REGISTER_COMPONENT(OrvelAutoType)

void OrvelAutoType::typeText(SceneObject* txt, std::string messg) {
    message = std::move(messg);
    Text* text = txt ? txt->GetComponent<Text>() : nullptr;
    if (!text) return;
    text->text.clear();
    StartSequence(TypeText(text->refAs<Text>()));
}

Sequence OrvelAutoType::TypeText(Ref<Text> txt) {
    // The characters as they are now: a later typeText changes `message`, not this typing.
    const std::vector<std::string> units = Utf16Steps(message);
    for (const std::string& unit : units) {
        Text* text = txt.get();
        if (!text) co_return;
        text->text += unit;
        co_await NextFrame();
        co_await Wait(letterPause);
    }
}

}  // namespace gw
