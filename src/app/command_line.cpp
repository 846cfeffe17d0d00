#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/scenario_runner.h"

namespace gw {

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Groundworks"};
    app.require_subcommand(0, 1);
    std::string scenarioFile;
    auto* scenario = app.add_subcommand("scenario", "run a scenario file headless");
    scenario->add_option("file", scenarioFile, "scenario JSON file")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (*scenario) return RunScenarioFile(scenarioFile, std::cout);
    std::cerr << "groundworks: the window build is not available yet; run `groundworks scenario FILE`\n";
    return 2;
}

}  // namespace gw
