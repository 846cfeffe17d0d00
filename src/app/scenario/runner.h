#pragma once
// Runs a scenario file headless: loads its build of scenes, runs its timeline of actions and checks,
// and prints every log line as it is written. Returns 0 when every check held, 1 on the first failed
// check, 2 on a bad file (the scenario or one of its scenes).
#include <ostream>
#include <string>

namespace gw {

// What the command line adds to a scenario file.
struct ScenarioRunOptions {
    // HOST:PORT of a running promotion server: the run's requests go to it over the network (unless
    // the scenario answers them from its own "web" table). Empty: no request leaves the process.
    std::string promoHost;
    // A settings file the run's store opens (the scenario's "settings" go in first); empty: the
    // store lives in memory. Two runs on one file see what the first left on disk.
    std::string settingsFile;
};

int RunScenarioFile(const std::string& path, std::ostream& out, const ScenarioRunOptions& options = {});

}  // namespace gw
