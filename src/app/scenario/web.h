#pragma once
// The web side of a scenario: the "web" table that answers the game's requests instead of the
// network, and the "promo_host" key (the value web:requests is in values/web.cpp). A scenario
// touches the network only when the command line names a live promotion server and the scenario
// has no "web" table of its own; otherwise every request that no key matches finishes with
// "HTTP 404".
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/type_registry.h"
#include "platform/net/fake_web_transport.h"

namespace gw {

class Engine;

struct ScenarioWeb {
    bool hasTable = false;  // the scenario has a "web" key (even an empty one)
    std::vector<std::pair<std::string, FakeWebAnswer>> answers;
    std::optional<std::string> promoHost;
};

// Reads the "web" and "promo_host" keys of a scenario document; files are read now, relative to `dir`.
Status ReadScenarioWeb(const Json& doc, const std::filesystem::path& dir, ScenarioWeb& out);

// Puts the table in place of the engine's web client transport and sets the promotion host. With a
// `liveHost` (HOST:PORT of a running promotion server) and no table, requests go over the real
// network instead, each finished by the end of the frame that made it so that the run keeps its
// frame-exact timeline, and the promotion host is `liveHost`.
void ConfigureScenarioWeb(Engine& engine, const ScenarioWeb& web, const std::string& liveHost = {});

}  // namespace gw
