#pragma once
// A scenario file read and checked before anything runs: its keys, settings and the shape of every
// step (each step kind checks its own, see step_kinds.h). What can only be known while running
// (object paths, properties) is checked by the steps.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "app/scenario/step.h"
#include "app/scenario/web.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/services/app_services.h"
#include "platform/services/scene_manager.h"
#include "platform/core/result.h"
#include "platform/core/type_registry.h"

namespace gw {

struct ScenarioFile {
    std::string path;
    std::vector<std::string> build;  // scene files, resolved against the scenario's folder
    std::vector<std::pair<std::string, std::variant<int, std::string>>> settings;
    std::optional<PlatformKind> platform;
    std::optional<std::string> bundleId;
    std::optional<bool> developmentBuild;
    std::optional<uint32_t> seed;
    double frameRate = 60;
    double physicsRate = 50;
    glm::ivec2 screen{1280, 720};
    BackgroundLoadScript backgroundLoad;  // default: 0.9 at once
    ScenarioWeb web;
    std::vector<ScenarioStep> steps;
    // The scripted ad network's answers ("ads") and the store the build targets ("store").
    ScriptedAdConfig ads;
    std::optional<std::string> store;
};

// Errors name the file and, for broken JSON, the line; for a bad step, its index.
Result<ScenarioFile> ReadScenarioFile(const std::string& path);
Result<ScenarioFile> ParseScenario(const Json& doc, const std::string& path);

}  // namespace gw
