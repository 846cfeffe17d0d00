/*
 * Keeps a timer chain going that plays a random clip at each firing. Start prepares the source and
 * books the first call, and PlaySounds books its own successor through ScheduleNext. The source
 * and the clip list are read at each firing, so changes to them take effect at the next sound.
 */
#include "presentation/random_sounds.h"

#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {
constexpr float kMinGap = 1.0f;
constexpr float kMaxGap = 5.0f;
constexpr float kSpatialBlend = 0.99f;
}  // namespace

void RandomSounds::Register(TypeBuilder<RandomSounds>& t) {
    t.Field("sounds", &RandomSounds::sounds);
    t.Field("audio", &RandomSounds::audio);
    t.Op("PlaySounds", &RandomSounds::PlaySounds);
}
GW_REGISTER_COMPONENT(RandomSounds)

void RandomSounds::Start() {
    if (AudioSource* own = GetComponent<AudioSource>()) {
        audio = own->refAs<AudioSource>();
        own->spatialBlend = kSpatialBlend;
    }
    ScheduleNext();
}

void RandomSounds::ScheduleNext() { Invoke("PlaySounds", engine().System<AppServices>().RandomRange(kMinGap, kMaxGap)); }

void RandomSounds::PlaySounds() {
    AudioSource* source = audio.get();
    if (source && !sounds.empty()) {
        // The integer range excludes its end: 0 .. n - 2, and 0 for a single clip.
        const int k = engine().System<AppServices>().RandomRange(0, static_cast<int>(sounds.size()) - 1);
        // With four clips the index is 0, 1 or 2.
        source->PlayOneShot(sounds[static_cast<size_t>(k)]);
    }
    // This stays outside the condition because the chain continues only from here; leaving the
    // method earlier would end it.
    ScheduleNext();
}

}  // namespace gw
