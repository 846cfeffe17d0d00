/*
 * Sets up one run of the windowed game, plays its frames and closes it down. Open builds the
 * window, settings, renderer and scenes in an order where later steps rely on earlier ones, and
 * gives null after printing the reason when a step fails. After that, either Screenshot plays a
 * fixed stretch and writes a picture, or Frame is called until it returns false, with Pace to hold
 * the frame rate where the caller wants that. Finish comes last: it saves the settings and totals
 * the times that Frame gathered in split_.
 */
#include "app/game_session.h"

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
#include "platform/input/device_input.h"
#include "platform/ui/button.h"
#include "platform/net/promotion_host.h"
#ifndef __EMSCRIPTEN__
#include "platform/net/settled_transport.h"
#endif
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

namespace gw {

namespace {

constexpr float kScreenshotStep = 1.0f / 60;
constexpr double kLongestFrame = 0.1;  // a hitch longer than this is played as this long

// The player's frame-rate cap (AppServices::frameRateCap, 0 = none): vsync where the cap allows
// it and the player did not turn it off, and a sleep for whatever of the frame's share is left.
void PaceFrame(Window& win, int cap, bool vsyncAllowed, double spent) {
    // A cap of 0 turns vsync off as well, since waiting for the display would itself be a limit.
    const bool wantVsync = vsyncAllowed && cap != 0;
    if (win.vsync() != wantVsync) win.SetVsync(wantVsync);
    if (cap <= 0) return;
    const double share = 1.0 / cap;
    // At a cap of 60 or more with vsync on, the swap does the waiting. A lower cap needs the sleep
    // even then: at 30 the share is 33.3 ms, so a frame that took 10 ms sleeps 23 ms, the fraction
    // being dropped.
    if (spent < share && (!win.vsync() || cap < 60)) SDL_Delay(static_cast<Uint32>((share - spent) * 1000));
}

double Seconds(BenchClock::time_point a, BenchClock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A machine without working sound still plays: the failure is logged and the audio system keeps
// the backend it had.
void OpenAudio(Engine& engine) {
    auto mixer = MixerAudioBackend::Open(engine.log());
    if (!mixer.ok()) {
        engine.log().Write("sound is off: " + mixer.error());
        return;
    }
    engine.log().Write(std::string("sound: SDL_mixer on ") + SDL_GetCurrentAudioDriver());
    engine.System<AudioSystem>().SetBackend(std::move(*mixer));
}

// A path that names no object and an object without a Button give the same error.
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

// Puts the --set entries in the store and saves it. The split is at the first '=', so "a=b=c" sets
// a to "b=c". A value that is a whole number within int range is stored as an int, such as 50;
// "50%" and an empty value are stored as strings.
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

}  // namespace

std::unique_ptr<GameSession> GameSession::Open(const GameWindowOptions& o, std::ostream& out, std::ostream& err) {
    if (!Window::DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err << kNoDisplayMessage << '\n';
        return nullptr;
    }
    // True for an ordinary run, false for a screenshot or a benchmark. Those two open no settings
    // file here, play no sound, set no analytics file and start without vsync.
    const bool playing = o.screenshot.empty() && o.benchSeconds <= 0;
    WindowOptions wo;
    wo.size = o.size;
    wo.vsync = o.vsync && playing;
    wo.samples = o.samples;
    auto window = Window::Open(wo);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own reference
    if (!window.ok()) {
        err << "groundworks: cannot open the window: " << window.error() << '\n';
        return nullptr;
    }
    // The session lives on the heap, so the references to its window and engine taken here, and
    // the ones captured by the callbacks below, stay valid when the pointer is returned. The log
    // sink also holds out, which must outlive the engine.
    std::unique_ptr<GameSession> session(new GameSession(o, std::move(*window)));
    Window& win = *session->window_;
    Engine& engine = session->engine_;

    engine.log().AddSink([&out](const std::string& line) { out << line << std::endl; });
    // The player's store must be in place before the --set entries, the options and the level are
    // handled, because all of them go through the engine's current store.
    if (playing) UseSettings(engine, SettingsStore::Open(SettingsStore::DefaultPath(), engine.log()));
    if (Status s = PresetSettings(Settings(engine), o.settings); !s) {
        err << "groundworks: --set: " << s.error() << '\n';
        return nullptr;
    }
    ApplyStoredOptions(engine);
    if (o.level > 0) {
        // The saved progress keys, as the menu writes them when a level is chosen.
        SettingsStore& store = Settings(engine);
        store.SetInt("level", o.level);
        // Progress is only ever raised: --level 5 turns a stored 3 into 5 but leaves a stored 8
        // alone.
        if (store.GetInt("levelUnlock", 1) < o.level) store.SetInt("levelUnlock", o.level);
    }
    // Made after --set has been saved. Finish calls Restore on it before its own save, so both
    // must stay in that order.
    session->shadows_ = std::make_unique<RunOnlySetting>(Settings(engine), kShadowQualityOption, o.shadowQuality);
    engine.dataRoot = o.dataRoot;
    session->physicsTimer_ = &InstallPhysicsTimer(engine);

    const std::string bundledFont = o.dataRoot + "/fonts/DejaVuSans.ttf";
    // A missing font file is passed as an empty path instead of failing the start.
    auto gl = CreateOpenGlBackend(engine.log(), std::filesystem::is_regular_file(bundledFont) ? bundledFont : "");
    if (!gl.ok()) {
        err << "groundworks: cannot draw: " << gl.error() << '\n';
        return nullptr;
    }
    engine.log().Write("renderer: " + win.rendererName() + (win.vsync() ? ", vsync" : ""));
    RenderSystem& render = engine.System<RenderSystem>();
    render.SetBackend(std::move(*gl));
    render.SetViewport(win.drawableSize());
    session->events_ = std::make_unique<WindowEvents>(win, engine.System<DeviceInput>(), render);
    session->events_->onBackground = [&engine] { SaveSettings(engine); };
    if (playing) OpenAudio(engine);
    UrlOpener& urls = session->urls_;
    engine.System<AppServices>().urlHandler = [&urls](const std::string& url) { urls.Open(url); };

    render.drawUi = o.drawUi;
    ConfigureBuild(engine, o.dataRoot, playing);

    if (!o.promoHost.empty()) engine.System<PromotionHost>().host = o.promoHost;
#ifndef __EMSCRIPTEN__
    // A picture must not depend on how fast this build steps its frames against the download.
    if (!o.screenshot.empty()) engine.System<WebClient>().UseTransport(std::make_unique<SettledTransport>());
#endif
    // The services above are configured before this point, so components that wake during loading
    // find them ready. A failed step skips the ones after it, and its error is the one printed.
    Status loaded = engine.System<SceneManager>().SetBuild(o.build);
    if (loaded) loaded = engine.System<SceneManager>().LoadNow(o.startIndex);
    for (const std::string& also : o.alsoScenes)
        if (loaded) loaded = engine.System<SceneManager>().LoadFileAdditive(also);
    if (!loaded) {
        err << "groundworks: the build failed to load: " << loaded.error() << '\n';
        return nullptr;
    }
    // The clocks start after loading, so load time enters neither the first frame's delta nor the
    // benchmark.
    session->cpuBegin_ = std::clock();
    session->begin_ = session->last_ = BenchClock::now();
    return session;
}

// Gives 0 for a written picture, 1 when reading or writing it failed and 2 for a --press path
// without a button.
int GameSession::Screenshot(std::ostream& out, std::ostream& err) {
    RenderSystem& render = engine_.System<RenderSystem>();
    // The small subtraction keeps rounding from adding a frame: 1 second is 60 steps, even if the
    // division comes out slightly above 60. An --after of 0 still gives one frame.
    const int frames = std::max(1, static_cast<int>(std::ceil(o_.after / kScreenshotStep - 1e-3)));
    size_t pressed = 0;
    for (int i = 0; i < frames; ++i) {
        events_->Pump();
        // Presses begin with the second frame, so the scene has been stepped once before a button
        // is looked up. 60 frames leave room for 59 presses.
        if (i > 0 && pressed < o_.press.size())
            if (Status s = PressButton(engine_, o_.press[pressed++]); !s) {
                err << "groundworks: --press: " << s.error() << '\n';
                return 2;
            }
        // Only the last frame is drawn; the frames before it play the scene to that moment.
        render.drawFrames = i + 1 >= frames;
        // The step is fixed and not measured, so the same --after reaches the same game time on a
        // slow machine.
        engine_.Step(engine_.System<DeviceInput>().NextFrameDelta(kScreenshotStep));
    }
    return WriteScreenshot(render, o_.screenshot, out, err);
}

// Plays one frame and returns false when the run should end: the event pump says so, the game
// asked to quit, or the benchmark time is over.
bool GameSession::Frame() {
    RenderSystem& render = engine_.System<RenderSystem>();
    frameStart_ = BenchClock::now();
    if (!events_->Pump()) return false;
    const auto stepStart = BenchClock::now();
    const double physicsBefore = physicsTimer_->seconds;
    // The time since the previous step began, or since loading ended for the first frame. A stall
    // of 350 ms is played as 100 ms.
    const float measured = static_cast<float>(std::min(Seconds(last_, stepStart), kLongestFrame));
    engine_.Step(engine_.System<DeviceInput>().NextFrameDelta(measured));
    // Taken from the start of the step, so the time spent in this step and swap counts towards the
    // next delta.
    last_ = stepStart;
    const auto stepEnd = BenchClock::now();
    window_->Swap();
    const auto swapEnd = BenchClock::now();
    urls_.Reap();

    const double physics = physicsTimer_->seconds - physicsBefore;
    split_.frames++;
    split_.events += Seconds(frameStart_, stepStart);
    split_.physics += physics;
    split_.drawing += render.lastDrawSeconds();
    // Physics and drawing happen inside Step, so they are taken out: a step of 10 ms with 2 ms of
    // physics and 5 ms of drawing leaves 3 ms of logic.
    split_.logic += Seconds(stepStart, stepEnd) - physics - render.lastDrawSeconds();
    split_.swap += Seconds(stepEnd, swapEnd);
    // Tested after the swap, so the frame in which the game quits is still shown and counted.
    if (engine_.System<AppServices>().quitRequested()) return false;
    return !(o_.benchSeconds > 0 && Seconds(begin_, swapEnd) >= o_.benchSeconds);
}

// Kept apart from Frame because the browser's loop calls Frame alone and leaves the rate to the
// page. It measures from the start of the last Frame, swap included.
void GameSession::Pace() {
    PaceFrame(*window_, engine_.System<AppServices>().frameRateCap, o_.vsync, Seconds(frameStart_, BenchClock::now()));
}

void GameSession::Finish(std::ostream& out) {
    // Must come before the save, or the shadow quality of this run would be written to the
    // player's settings.
    shadows_->Restore();
    SaveSettings(engine_);  // the window closed or the game quit
    split_.wall = Seconds(begin_, BenchClock::now());
    // clock counts the processor time of the whole process, so with several busy threads this can
    // exceed the wall time.
    split_.cpu = static_cast<double>(std::clock() - cpuBegin_) / CLOCKS_PER_SEC;
    if (o_.benchSeconds > 0) split_.Print(out, window_->drawableSize().x, window_->drawableSize().y);
}

}  // namespace gw
