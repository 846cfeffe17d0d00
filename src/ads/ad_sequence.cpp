/*
 * Turns network values into names and registers the sequence's configurable fields; the running
 * count and first-use flag stay unregistered.
 */
#include "ads/ad_sequence.h"

#include "platform/core/type_builder.h"

namespace gw {

const char* AdNetworkName(AdNetwork n) {
    // A negative value wraps to a huge index, so one test covers both ends.
    auto i = static_cast<size_t>(n);
    const auto& names = EnumNames<AdNetwork>::names;
    return i < names.size() ? names[i] : "EMPTY";
}

void AdSequence::Register(TypeBuilder<AdSequence>& t) {
    t.Field("adSequence", &AdSequence::adSequence);
    t.Field("failOver", &AdSequence::failOver);
    t.Field("failOver2", &AdSequence::failOver2);
    t.Field("skipFirst", &AdSequence::skipFirst);
}

}  // namespace gw
