#include "app/game_window.h"

#include <spawn.h>
#include <sys/wait.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include <SDL2/SDL.h>

#include "app/build_config.h"
#include "app/frame_timing.h"
#include "app/window_events.h"
#include "platform/audio/mixer_backend.h"
#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/net/analytics.h"
#include "platform/input/control_bindings.h"
#include "platform/ui/button.h"
#include "platform/net/promotion_host.h"
#include "platform/net/settled_transport.h"
#include "platform/net/web_client.h"
#include "platform/ui/pointer_input.h"
#include "platform/render/opengl_backend.h"
#include "platform/render/render_settings.h"
#include "platform/render/system.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings_store.h"
#include "platform/render/window.h"
#include "platform/services/app_services.h"
#include "settings/game_options.h"
#include "platform/input/input.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

extern char** environ;

namespace gw {

namespace {

constexpr float kScreenshotStep = 1.0f / 60;
constexpr double kLongestFrame = 0.1;  // a hitch longer than this is played as this long

// The player's frame-rate cap (AppServices::frameRateCap, 0 = none): vsync where the cap allows
// it and the player did not turn it off, and a sleep for whatever of the frame's share is left.
void PaceFrame(Window& win, int cap, bool vsyncAllowed, double spent) {
    const bool wantVsync = vsyncAllowed && cap != 0;
    if (win.vsync() != wantVsync) win.SetVsync(wantVsync);
    if (cap <= 0) return;
    const double share = 1.0 / cap;
    if (spent < share && (!win.vsync() || cap < 60)) SDL_Delay(static_cast<Uint32>((share - spent) * 1000));
}

double Seconds(BenchClock::time_point a, BenchClock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Accepted URLs go to the desktop's opener directly, never through a shell.
class UrlOpener {
public:
    void Open(const std::string& url) {
        std::string program = "xdg-open";
        std::string arg = url;
        char* argv[] = {program.data(), arg.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) children_.push_back(pid);
    }
    void Reap() {
        std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    }

private:
    std::vector<pid_t> children_;
};

void OpenAudio(Engine& engine) {
    auto mixer = MixerAudioBackend::Open(engine.log());
    if (!mixer.ok()) {
        engine.log().Write("sound is off: " + mixer.error());
        return;
    }
    engine.log().Write(std::string("sound: SDL_mixer on ") + SDL_GetCurrentAudioDriver());
    engine.System<AudioSystem>().SetBackend(std::move(*mixer));
}

Status PressButton(Engine& engine, const std::string& path) {
    SceneObject* o = engine.FindPath(path);
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) return Error{"no button at '" + path + "'"};
    button->Press();
    return {};
}

int WriteScreenshot(RenderSystem& render, const std::string& file, std::ostream& out, std::ostream& err) {
    auto pixels = render.backend().ReadPixels();
    Status s = pixels.ok() ? WritePng(file, *pixels) : Status(Error{pixels.error()});
    if (!s) {
        err << "groundworks: screenshot failed: " << s.error() << '\n';
        return 1;
    }
    out << "groundworks: wrote " << file << " (" << pixels->width << "x" << pixels->height << ")\n";
    return 0;
}

Status PresetSettings(SettingsStore& store, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        const auto eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) return Error{"'" + entry + "' is not KEY=VALUE"};
        const std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (!value.empty() && *end == '\0' && number >= INT_MIN && number <= INT_MAX) store.SetInt(key, static_cast<int>(number));
        else store.SetString(key, value);
    }
    return store.Save();
}

// The store and the ad network from data/build.json (defaults when it cannot be read: a scene
// opened on its own may come from a folder without one), and analytics to the user's folder.
void ConfigureBuild(Engine& engine, const std::string& dataRoot, bool playing) {
    auto config = ReadBuildConfig(dataRoot);
    if (!config.ok()) engine.log().Write("build configuration not read, using defaults: " + config.error());
    ApplyBuildConfig(engine, config.ok() ? *config : BuildConfig{});
    if (playing) engine.System<Analytics>().SetOutputFile(Analytics::DefaultPath());
}

// An integer put in the store for this run only (a command-line override; none when the value is
// negative): the player's own value goes back before the store is saved at the end, unless the
// player chose another meanwhile.
class RunOnlySetting {
public:
    RunOnlySetting(SettingsStore& store, const IntOption& option, int value)
        : store_(store), option_(option), value_(value), hadOwn_(store.HasKey(option.key)),
          own_(store.GetInt(option.key)) {
        if (value_ >= 0) option_.Write(store_, value_);
    }
    void Restore() {
        if (value_ < 0 || !store_.HasKey(option_.key) || store_.GetInt(option_.key) != value_) return;
        if (hadOwn_) store_.SetInt(option_.key, own_);
        else store_.DeleteKey(option_.key);
    }

private:
    SettingsStore& store_;
    const IntOption& option_;
    const int value_;
    const bool hadOwn_;
    const int own_;
};

}  // namespace

int RunGameWindow(const GameWindowOptions& o, std::ostream& out, std::ostream& err) {
    if (!Window::DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err << kNoDisplayMessage << '\n';
        return 2;
    }
    const bool playing = o.screenshot.empty() && o.benchSeconds <= 0;
    WindowOptions wo;
    wo.size = o.size;
    wo.vsync = o.vsync && playing;
    wo.samples = o.samples;
    auto window = Window::Open(wo);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own reference
    if (!window.ok()) {
        err << "groundworks: cannot open the window: " << window.error() << '\n';
        return 2;
    }
    Window& win = **window;

    // Declared after the window: the engine, and the GL objects its renderer owns, go first.
    Engine engine;
    engine.log().AddSink([&out](const std::string& line) { out << line << std::endl; });
    if (playing) UseSettings(engine, SettingsStore::Open(SettingsStore::DefaultPath(), engine.log()));
    if (Status s = PresetSettings(Settings(engine), o.settings); !s) {
        err << "groundworks: --set: " << s.error() << '\n';
        return 2;
    }
    ApplyStoredOptions(engine);
    if (o.level > 0) {
        // The saved progress keys, as the menu writes them when a level is chosen.
        SettingsStore& store = Settings(engine);
        store.SetInt("level", o.level);
        if (store.GetInt("levelUnlock", 1) < o.level) store.SetInt("levelUnlock", o.level);
    }
    RunOnlySetting shadows(Settings(engine), kShadowQualityOption, o.shadowQuality);
    engine.dataRoot = o.dataRoot;
    PhysicsTimerEnd& physicsTimer = InstallPhysicsTimer(engine);

    const std::string bundledFont = o.dataRoot + "/fonts/DejaVuSans.ttf";
    auto gl = CreateOpenGlBackend(engine.log(), std::filesystem::is_regular_file(bundledFont) ? bundledFont : "");
    if (!gl.ok()) {
        err << "groundworks: cannot draw: " << gl.error() << '\n';
        return 2;
    }
    engine.log().Write("renderer: " + win.rendererName() + (win.vsync() ? ", vsync" : ""));
    RenderSystem& render = engine.System<RenderSystem>();
    render.SetBackend(std::move(*gl));
    render.SetViewport(win.drawableSize());
    PointerInput& pointers = engine.System<PointerInput>();
    ControlBindings& bindings = engine.System<ControlBindings>();
    WindowEvents events(win, pointers, bindings, render);
    events.onBackground = [&engine] { SaveSettings(engine); };
    if (playing) OpenAudio(engine);
    UrlOpener urls;
    engine.System<AppServices>().urlHandler = [&urls](const std::string& url) { urls.Open(url); };

    render.drawUi = o.drawUi;
    ConfigureBuild(engine, o.dataRoot, playing);

    if (!o.promoHost.empty()) engine.System<PromotionHost>().host = o.promoHost;
    // A picture must not depend on how fast this build steps its frames against the download.
    if (!o.screenshot.empty()) engine.System<WebClient>().UseTransport(std::make_unique<SettledTransport>());
    Status loaded = engine.System<SceneManager>().SetBuild(o.build);
    if (loaded) loaded = engine.System<SceneManager>().LoadNow(o.startIndex);
    for (const std::string& also : o.alsoScenes)
        if (loaded) loaded = engine.System<SceneManager>().LoadFileAdditive(also);
    if (!loaded) {
        err << "groundworks: the build failed to load: " << loaded.error() << '\n';
        return 2;
    }

    if (!o.screenshot.empty()) {
        const int frames = std::max(1, static_cast<int>(std::ceil(o.after / kScreenshotStep - 1e-3)));
        size_t pressed = 0;
        for (int i = 0; i < frames; ++i) {
            events.Pump();
            if (i > 0 && pressed < o.press.size())
                if (Status s = PressButton(engine, o.press[pressed++]); !s) {
                    err << "groundworks: --press: " << s.error() << '\n';
                    return 2;
                }
            // Only the last frame is drawn; the frames before it play the scene to that moment.
            render.drawFrames = i + 1 >= frames;
            engine.Step(kScreenshotStep);
        }
        return WriteScreenshot(render, o.screenshot, out, err);
    }

    FrameSplit split;
    const std::clock_t cpuBegin = std::clock();
    const auto begin = BenchClock::now();
    auto last = begin;
    while (true) {
        const auto frameStart = BenchClock::now();
        if (!events.Pump()) break;
        const auto stepStart = BenchClock::now();
        const double physicsBefore = physicsTimer.seconds;
        engine.Step(static_cast<float>(std::min(Seconds(last, stepStart), kLongestFrame)));
        last = stepStart;
        const auto stepEnd = BenchClock::now();
        win.Swap();
        const auto swapEnd = BenchClock::now();
        urls.Reap();

        const double physics = physicsTimer.seconds - physicsBefore;
        split.frames++;
        split.events += Seconds(frameStart, stepStart);
        split.physics += physics;
        split.drawing += render.lastDrawSeconds();
        split.logic += Seconds(stepStart, stepEnd) - physics - render.lastDrawSeconds();
        split.swap += Seconds(stepEnd, swapEnd);
        if (engine.System<AppServices>().quitRequested()) break;
        if (o.benchSeconds > 0 && Seconds(begin, swapEnd) >= o.benchSeconds) break;
        if (playing)
            PaceFrame(win, engine.System<AppServices>().frameRateCap, o.vsync, Seconds(frameStart, BenchClock::now()));
    }
    shadows.Restore();
    SaveSettings(engine);  // the window closed or the game quit
    split.wall = Seconds(begin, BenchClock::now());
    split.cpu = static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
    if (o.benchSeconds > 0) split.Print(out, win.drawableSize().x, win.drawableSize().y);
    return 0;
}

}  // namespace gw
