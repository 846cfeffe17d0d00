#pragma once
// The player's options that reach their systems through the game: the audio volumes
// (kSoundVolumeOption, kMusicVolumeOption) and the frame-rate cap (kFrameRateCapOption). The
// renderer reads its own (render_settings.h) from the store every frame, and the controls keep
// the lever pattern themselves (ControlBindings).
namespace gw {

class Engine;

// Reads the engine's store and hands what it holds to the systems (start of the game, a new scene,
// a change on the settings screen).
void ApplyStoredOptions(Engine& engine);

}  // namespace gw
