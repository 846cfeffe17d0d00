#pragma once
// Shared by the crane tests: nodes held as the components hold them, and silent WAV clips for the
// sound sources.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace gw::crane_test {

inline Ref<Node> NodeOf(SceneObject& o) { return Ref<Node>(std::shared_ptr<Node>(o.shared_from_this(), &o.node())); }

inline SceneObject& MakeAt(Engine& e, const std::string& name, glm::vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = e.CreateObject(name);
    if (parent) o.SetParent(parent, false);
    o.node().SetLocalPosition(at);
    return o;
}

// A silent 16-bit mono WAV of `seconds` at 8000 Hz.
inline std::string SilentWav(double seconds) {
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto frames = static_cast<uint32_t>(seconds * 8000 + 0.5);
    std::string fmt;
    put(fmt, 1, 2);
    put(fmt, 1, 2);
    put(fmt, 8000, 4);
    put(fmt, 16000, 4);
    put(fmt, 2, 2);
    put(fmt, 16, 2);
    std::string body = "WAVEfmt ";
    put(body, static_cast<uint32_t>(fmt.size()), 4);
    body += fmt + "data";
    put(body, frames * 2, 4);
    body += std::string(frames * 2, '\0');
    std::string riff = "RIFF";
    put(riff, static_cast<uint32_t>(body.size()), 4);
    return riff + body;
}

// A data folder of its own with the given clips, removed again at the end.
struct SoundFolder {
    std::filesystem::path dir;
    explicit SoundFolder(const std::string& tag) {
        dir = std::filesystem::temp_directory_path() / ("gw_crane_sounds_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
    }
    ~SoundFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Add(const std::string& rel, double seconds) const {
        std::ofstream(dir / rel, std::ios::binary) << SilentWav(seconds);
    }
};

}  // namespace gw::crane_test
