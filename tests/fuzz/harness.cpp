/*
 * Feeds arbitrary bytes to the program's parsers and loaders, one function per kind of input,
 * listed by name in Targets(). Each function returns text: an error that is empty when the input
 * was accepted, or the log lines for the settings and promotion targets. Targets that need files
 * write the input into a temporary folder that is created once per process and reused, so every
 * run has to overwrite or remove what the previous one left. Engines, in contrast, are created
 * anew for each input, so no scene state passes from one to the next.
 */
#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/scenario/compare.h"
#include "app/scenario/file.h"
#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/input/bindings.h"
#include "platform/net/web_client.h"
#include "platform/net/web_request.h"
#include "platform/services/image_codec.h"
#include "platform/services/scene_manager.h"
#include "platform/services/settings_store.h"

namespace gw::fuzz {

namespace fs = std::filesystem;

namespace {

// An input for Scene() can bring up to this many prefabs after the scene itself.
constexpr int kPrefabSlots = 4;
constexpr std::string_view kSeparator = "\n=====\n";

// `base` empty: the system's temporary folder.
std::string MakeTempDir(const char* name, fs::path base = {}) {
    // The trailing six X's are required by mkdtemp, which replaces them in place with a unique
    // suffix; hence the writable, null-terminated copy of the pattern. Without a folder no target
    // could work, so failure aborts.
    if (base.empty()) base = fs::temp_directory_path();
    std::string pattern = (base / (std::string("gw_fuzz_") + name + "_XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    return buf.data();
}

// Binary mode keeps the bytes unchanged, and truncation drops the tail of a longer earlier input.
void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A data folder of its own for the process: the game's prefabs and the input's files.
struct SceneSandbox {
    fs::path data;
    SceneSandbox() {
        // The data folder sits one level below the temporary one, which is why the destructor
        // removes the parent path.
        data = fs::path(MakeTempDir("scene")) / "data";
        fs::create_directories(data / "scenes");
        std::error_code ec;
        fs::copy(fs::path(GW_SOURCE_DIR) / "data" / "prefabs", data / "prefabs", fs::copy_options::recursive, ec);
        // The copy reports failure through ec and does not throw; this makes sure the folder
        // exists even then, since Scene() writes prefabs into it.
        fs::create_directories(data / "prefabs");
    }
    ~SceneSandbox() {
        // The error_code overload matters here: an exception leaving a destructor would end the
        // process.
        std::error_code ec;
        fs::remove_all(data.parent_path(), ec);
    }
};

// The explicit size keeps zero bytes inside the input, which would otherwise cut the string short.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A data folder with the game's textures, the input written as `input` in it, and a scene naming it.
// A mesh lies two folders down, as the game's do, so that their textures (../../textures/) resolve.
struct FileSandbox {
    fs::path data, input, scene;
    FileSandbox(const char* name, const std::string& inputPath, const std::string& sceneText) {
        data = fs::path(MakeTempDir(name)) / "data";
        std::error_code ec;
        fs::copy(fs::path(GW_SOURCE_DIR) / "data" / "textures", data / "textures", fs::copy_options::recursive, ec);
        input = data / inputPath;
        // Creates the folders the input path names, such as meshes/fuzz, which the texture copy
        // does not bring.
        fs::create_directories(input.parent_path());
        scene = data / "scene.json";
        WriteFile(scene, sceneText);
    }
    ~FileSandbox() {
        std::error_code ec;
        fs::remove_all(data.parent_path(), ec);
    }
    // The scene loaded into `engine` with the input in place; its error, or "".
    std::string Load(Engine& engine, const uint8_t* bytes, size_t size) const {
        // Replaces the previous input under the same name; the scene file beside it is written
        // once and stays.
        WriteFile(input, std::string_view(reinterpret_cast<const char*>(bytes), size));
        engine.dataRoot = data.string();
        Status s = engine.System<SceneManager>().LoadFileAdditive(scene.string());
        return s ? std::string() : s.error();
    }
};

}  // namespace

std::string Scene(const uint8_t* data, size_t size) {
    static SceneSandbox box;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    // Splits the input at the separators into the scene text followed by prefabs. "A", separator,
    // "B" gives two parts: the separator is found at 1, is 7 long, and the second part starts at
    // 8. Even an empty input yields one empty part, so parts[0] exists. The loop stops at five
    // parts, and whatever follows a fifth separator is dropped.
    for (size_t at = 0;;) {
        size_t next = input.find(kSeparator, at);
        parts.push_back(input.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos || parts.size() > kPrefabSlots) break;
        at = next + kSeparator.size();
    }
    const fs::path scene = box.data / "scenes" / "fuzz.json";
    WriteFile(scene, parts[0]);
    // The scene can name these as prefabs/fuzz1.json to fuzz4.json. Slots the input does not fill
    // are deleted, or a prefab from an earlier input would change the result and the failure could
    // not be repeated from its input alone.
    for (int i = 1; i <= kPrefabSlots; ++i) {
        const fs::path prefab = box.data / "prefabs" / ("fuzz" + std::to_string(i) + ".json");
        std::error_code ec;
        if (static_cast<size_t>(i) < parts.size()) WriteFile(prefab, parts[static_cast<size_t>(i)]);
        else fs::remove(prefab, ec);
    }
    Engine engine;
    engine.dataRoot = box.data.string();
    Status s = engine.System<SceneManager>().LoadFileAdditive(scene.string());
    return s ? std::string() : s.error();
}

// Parses a scenario from memory without running it; the file name is only passed along to the
// parsers.
std::string Scenario(const uint8_t* data, size_t size) {
    const std::string file = "tests/scenarios/fuzz.scenario.json";
    auto doc = ParseJsonText(Text(data, size), file);
    if (!doc.ok()) return doc.error();
    auto scenario = ParseScenario(*doc, file);
    if (!scenario.ok()) return scenario.error();
    for (const ScenarioStep& step : scenario->steps) {
        if (!step.Is("expect")) continue;
        // Each expected value is matched against itself and described, which takes the comparison
        // code through whatever JSON shapes the input holds. The results are of no interest.
        for (auto it = step.value().begin(); it != step.value().end(); ++it) {
            (void)ValueMatches(it.value(), it.value());
            (void)DescribeExpected(it.value());
        }
    }
    return {};
}

std::string Settings(const uint8_t* data, size_t size) {
    // Every save syncs the file to disk; in memory that costs nothing.
    static const fs::path dir = MakeTempDir("settings", fs::is_directory("/dev/shm") ? "/dev/shm" : "");
    const fs::path file = dir / "settings.db";
    // The input becomes the store's file before it is opened, so opening has to cope with any
    // content.
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    Log log;
    {
        // The inner scope destroys the store before the folder is emptied, while the log it was
        // given lives on to be read afterwards.
        auto store = SettingsStore::Open(file.string(), log);
        // Reads each stored key twice, the first result serving to build the default for the
        // second.
        for (const std::string& key : store->Keys()) (void)store->GetString(key, store->GetString(key) + "?");
        store->SetInt("level", store->GetInt("level") + 1);
        store->SetString("name", "fuzz");
        (void)store->Save();  // failing on a broken file is allowed; only crashes are faults
    }
    // The store moves a bad file aside; nothing of this input may meet the next one.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
    std::string lines;
    for (const std::string& line : log.Lines()) lines += line + "\n";
    return lines;
}

// Decodes from memory, with no file or scene involved; Texture() takes the longer way through
// both.
std::string Image(const uint8_t* data, size_t size) {
    auto image = DecodeImage(std::vector<uint8_t>(data, data + size), 2048);
    return image.ok() ? std::string() : image.error();
}

std::string Mesh(const uint8_t* data, size_t size) {
    // The same file is loaded as a drawn mesh and as a collider. The second object stretches the
    // collider by 1e30 in height to reach extreme coordinates, and the box with a Rigidbody gives
    // the physics a body to simulate beside them.
    static const FileSandbox box("mesh", "meshes/fuzz/fuzz.gltf", R"({"scene": "Mesh", "objects": [
        {"name": "Part", "components": [{"type": "MeshRenderer", "mesh": "meshes/fuzz/fuzz.gltf"},
                                        {"type": "MeshCollider", "mesh": {"asset": "meshes/fuzz/fuzz.gltf"}}]},
        {"name": "Stretched", "scale": [1, 1e30, 1],
         "components": [{"type": "MeshCollider", "mesh": {"asset": "meshes/fuzz/fuzz.gltf"}}]},
        {"name": "Box", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})");
    Engine engine;
    const std::string refused = box.Load(engine, data, size);
    if (!refused.empty()) return refused;
    // Loading alone does not simulate anything, so a few steps of 0.02 s follow. Their outcome is
    // not judged.
    for (int frame = 0; frame < 3; ++frame) engine.Step(1.0f / 50);
    return {};
}

std::string Texture(const uint8_t* data, size_t size) {
    static const FileSandbox box("texture", "textures/fuzz.png", R"({"scene": "Texture", "objects": [
        {"name": "Part", "components": [{"type": "MeshRenderer", "mesh": "box", "texture": "textures/fuzz.png"}]}]})");
    Engine engine;
    if (std::string refused = box.Load(engine, data, size); !refused.empty()) return refused;
    // Decodes the written file directly as well, so that the image's own error is returned once
    // the scene has loaded.
    auto image = LoadImageFile(box.input.string());
    return image.ok() ? std::string() : image.error();
}

std::string Bindings(const uint8_t* data, size_t size) {
    auto table = ParseInputBindings(Text(data, size));
    return table.ok() ? std::string() : table.error();
}

namespace {

// Answers every request at once with the same body.
class EchoTransport : public WebTransport {
public:
    explicit EchoTransport(std::string body) : body_(std::move(body)) {}
    // Only queues the exchange, ignoring limits and time; the shared pointer keeps it alive until
    // Poll() answers it.
    void Start(std::shared_ptr<WebExchange> exchange, const WebLimits&, double) override {
        pending_.push_back(std::move(exchange));
    }
    void Poll(double) override {
        for (auto& x : pending_) {
            x->status = 200;
            x->body = body_;
            x->progress = 1;
            x->transferred = true;
        }
        // Answered exchanges are let go, which makes the transport idle again and keeps a later
        // Poll() from answering them twice.
        pending_.clear();
    }
    bool idle() const override { return pending_.empty(); }
    bool replayable() const override { return true; }

private:
    std::string body_;
    std::vector<std::shared_ptr<WebExchange>> pending_;
};

struct PromoSandbox {
    fs::path scene;
    PromoSandbox() {
        // Only the scene lies in the temporary folder. Its prefabs are found through the data
        // root, which Promo() points at the game's own data.
        scene = fs::path(MakeTempDir("promo")) / "promo.json";
        WriteFile(scene, R"({"scene": "Promo", "objects": [
            {"name": "OrvelServerAds", "components": [{"type": "OrvelServerAds"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
             "children": [{"name": "PromoIcon", "prefab": "prefabs/promo_icon.json"}]},
            {"name": "OrvelCrossPromo", "prefab": "prefabs/cross_promo.json"}]})");
    }
    ~PromoSandbox() {
        std::error_code ec;
        fs::remove_all(scene.parent_path(), ec);
    }
};

}  // namespace

std::string Promo(const uint8_t* data, size_t size) {
    static PromoSandbox box;
    Engine engine;
    engine.dataRoot = (fs::path(GW_SOURCE_DIR) / "data").string();
    // The transport is replaced before the scene loads, so that requests made while it loads also
    // get the input as their answer and none goes out to the network.
    engine.System<WebClient>().UseTransport(std::make_unique<EchoTransport>(Text(data, size)));
    Status s = engine.System<SceneManager>().LoadFileAdditive(box.scene.string());
    if (!s) {
        std::fprintf(stderr, "the promotion scene does not load: %s\n", s.error().c_str());
        std::abort();  // the scene is ours: a fault of the harness, not of the input
    }
    // Answers are delivered by polling and not inside the request, so the components need several
    // frames to ask, receive the body and act on it.
    for (int frame = 0; frame < 8; ++frame) engine.Step(1.0f / 60);
    std::string lines;
    for (const std::string& line : engine.log().Lines()) lines += line + "\n";
    return lines;
}

const std::vector<Target>& Targets() {
    // Built on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const std::vector<Target> targets = {
        {"scene", &Scene}, {"scenario", &Scenario}, {"settings", &Settings}, {"image", &Image}, {"bindings", &Bindings},
        {"promo", &Promo}, {"mesh", &Mesh}, {"texture", &Texture}};
    return targets;
}

}  // namespace gw::fuzz
