/*
 * Keeps one clip per path, advances the tracked sources once per frame and holds the backend's
 * pause flag level with the game's. FrameEnd syncs the pause first, then drops expired sources,
 * then advances the rest and places them relative to the listener. Sources are held weakly, so
 * every use locks them first.
 */
#include "platform/audio/system.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {
// The same rule as asset fields read from scene files, for paths that come from code.
bool InsideDataFolder(const std::string& path) {
    // The test for ".." is on the text, not on path parts, so a name such as "a..b.wav" is refused
    // too.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

std::shared_ptr<const AudioClip> AudioSystem::Load(const std::string& path) {
    // Failures are cached as null pointers, so a hit can return null without touching the disk or
    // the log again.
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (!InsideDataFolder(path)) {
        engine_.log().Write("Audio clip '" + path + "' not loaded: the path must stay inside the data folder");
    } else {
        const std::string file = (std::filesystem::path(engine_.dataRoot) / path).string();
        Result<AudioClip> read = ReadWavInfo(file);
        if (read) {
            read->path = path;
            clip = std::make_shared<const AudioClip>(std::move(*read));
        } else {
            engine_.log().Write("Audio clip '" + path + "' not loaded from " + file + ": " + read.error());
        }
    }
    clips_.emplace(path, clip);
    return clip;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // A new backend counts as unpaused, so the sync sends it a pause only if the game is paused
    // now.
    backendPaused_ = false;
    SyncGlobalPause();
}

bool AudioSystem::globalPause() const { return engine_.System<AppServices>().audioPaused; }

void AudioSystem::SyncGlobalPause() {
    if (globalPause() == backendPaused_) return;
    backendPaused_ = globalPause();
    backend_->SetGlobalPause(backendPaused_);
}

void AudioSystem::Track(AudioSource& source) {
    // Duplicates are not filtered: a source tracked twice would advance twice per frame.
    sources_.push_back(std::static_pointer_cast<AudioSource>(source.shared_from_this()));
}

void AudioSystem::FrameEnd() {
    SyncGlobalPause();
    std::erase_if(sources_, [](const std::weak_ptr<AudioSource>& w) { return w.expired(); });
    // Expired entries are already dropped here; a pause holds back both the advance and the
    // spatial update.
    if (backendPaused_) return;
    const double seconds = engine_.time().unscaledDelta;
    const uint64_t frame = engine_.time().frameCount;
    for (const auto& w : sources_)
        if (auto source = w.lock()) source->Advance(seconds, frame);
    if (listener_)
        for (const auto& w : sources_)
            if (auto source = w.lock()) source->SyncSpatial(listener_->position, listener_->rotation);
}

}  // namespace gw
