#pragma once
// Runs a scenario file headless: loads its build of scenes, runs its timeline of actions and checks,
// and prints every log line as it is written. Returns 0 when every check held, 1 on the first failed
// check, 2 on a bad file (the scenario or one of its scenes).
#include <ostream>
#include <string>

namespace gw {
int RunScenarioFile(const std::string& path, std::ostream& out);
}
