/*
 * Builds a small folder tree and checks the order in which FindDataRoot searches: upwards from the
 * starting folder for a source tree, then from the executable's place, then plain "data".
 */
#include "app/data_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace gw {
namespace {

namespace fs = std::filesystem;

TEST(DataRootTest, SourceTreeAboveTheScenarioThenTheExecutablesNeighbour) {
    fs::path root = fs::temp_directory_path() / ("gw_data_root_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "tree" / "data");
    fs::create_directories(root / "tree" / "tests" / "scenarios" / "engine");
    fs::create_directories(root / "tree" / "build");
    fs::create_directories(root / "loose" / "data");  // data/ without CMakeLists.txt is no tree
    fs::create_directories(root / "install" / "bin");
    fs::create_directories(root / "install" / "data");
    std::ofstream(root / "tree" / "CMakeLists.txt") << "project(x)\n";

    // The executable is never created, as only its path matters.
    const fs::path exe = root / "install" / "bin" / "groundworks";
    // The search climbs three levels, from engine up to tree.
    EXPECT_EQ(fs::path(FindDataRoot(root / "tree" / "tests" / "scenarios" / "engine", exe)), root / "tree" / "data");
    EXPECT_EQ(fs::path(FindDataRoot(root / "tree", exe)), root / "tree" / "data");
    EXPECT_EQ(fs::path(FindDataRoot(root / "loose", exe)), root / "install" / "data");
    // Neither place leads to a data folder, so the relative name remains.
    EXPECT_EQ(FindDataRoot(root / "loose", root / "nowhere" / "groundworks"), "data");
    // An executable in a build folder finds the source tree above it.
    EXPECT_EQ(fs::path(FindDataRoot(root / "loose", root / "tree" / "build" / "groundworks")), root / "tree" / "data");
    fs::remove_all(root);
}

}  // namespace
}  // namespace gw
