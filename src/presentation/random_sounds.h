#pragma once
// Ambient sounds of a site: plays one of its clips as a one-shot over whatever is playing, every 1
// to 5 seconds (each gap drawn anew), until the object is destroyed. The last clip of the list is
// never chosen unless it is the only one, as the levels were tuned with it left out.
//
// What callers may rely on:
// - Before the first frame the own audio source is taken and made almost fully positional
//   (spatial blend 0.99); the first sound comes 1 to 5 s later.
// - Without an audio source or clips nothing plays, but the timing goes on (a source or clips
//   given later are used).
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class AudioSource;

class RandomSounds : public Component {
public:
    std::vector<Asset> sounds;
    Ref<AudioSource> audio;

    static void Register(TypeBuilder<RandomSounds>& t);

    void Start() override;
    void PlaySounds();

private:
    void ScheduleNext();
};

}  // namespace gw
