#pragma once
// Application services: platform kind, bundle identifier, development-build flag, the global audio
// pause, URL opening, quit request, screen sleep time-out and random numbers.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/setting_option.h"

namespace gw {

class Engine;
class Log;

inline constexpr int kFrameRateCaps[] = {30, 60, 0};
inline constexpr IntOption kFrameRateCapOption{"frameRateCap", 60, 0, 60, kFrameRateCaps};

enum class PlatformKind { Android, IPhone, Desktop, Editor };

const char* PlatformKindName(PlatformKind kind);
bool PlatformKindFromName(const std::string& name, PlatformKind& out);

class AppServices : public EngineSystem {
public:
    explicit AppServices(Log& log) : log_(log) {}
    explicit AppServices(Engine& engine);

    PlatformKind platform = PlatformKind::Android;
    std::string bundleIdentifier = "com.groundworks.game";
    bool developmentBuild = false;
    // The store the build targets: "google" or "amazon" (build configuration).
    std::string store = "google";
    bool audioPaused = false;
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;
    int sleepTimeout = kSystemSleep;  // kNeverSleep or kSystemSleep (the device's own setting)

    // The operating system's activity indicator (a spinning wheel, drawn by the game above every
    // canvas). It shows until the next scene becomes active: the scene manager hides it then.
    void ShowActivityIndicator() { activityIndicator_ = true; }
    void HideActivityIndicator() { activityIndicator_ = false; }
    bool activityIndicatorShowing() const { return activityIndicator_; }
    // Frames per second the window build draws at most; 0 = as fast as it can (no vsync). The
    // player chooses it (kFrameRateCapOption); the game hands the stored choice here.
    int frameRateCap = 60;

    // Every URL asked for is recorded. Only http, https and the stores' schemes are handed on, and
    // never through a shell. Returns whether the URL was accepted.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Set by the window build to really open accepted URLs (e.g. with xdg-open via posix_spawn).
    std::function<void(const std::string&)> urlHandler;
    static bool IsOpenableUrl(const std::string& url);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void Seed(uint32_t seed) { rng_.seed(seed); }
    // Uniform in [min, max] for floats; [min, max) for ints, as level code expects.
    float RandomRange(float min, float max);
    int RandomRange(int min, int max);
    float RandomValue();  // [0, 1]

private:
    Log& log_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    bool activityIndicator_ = false;
    std::mt19937 rng_{12345};
};

}  // namespace gw
