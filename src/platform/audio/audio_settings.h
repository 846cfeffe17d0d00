#pragma once
// The player's volumes, kept in the settings store in percent and handed to the audio system
// (AudioSystem::soundVolume, musicVolume) by the game when they are read or changed. Music starts
// below full so that the machines' sounds carry over it.
#include "platform/services/setting_option.h"

namespace gw {

inline constexpr IntOption kSoundVolumeOption{"soundVolume", 100, 0, 100};
inline constexpr IntOption kMusicVolumeOption{"musicVolume", 70, 0, 100};

}  // namespace gw
