// Every input kept under tests/fuzz/<target>/ (the seeds made by hand and each input that ever
// crashed a fuzz run) goes through its target again in this sanitized build: each must be taken or
// refused with a message, never crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../fuzz/harness.h"

namespace gw::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplayTest, EveryKeptInputIsTakenOrRefusedWithOneMessage) {
    for (const Target& target : Targets()) {
        const fs::path dir = fs::path(GW_SOURCE_DIR) / "tests" / "fuzz" / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        int inputs = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            ++inputs;
            std::vector<uint8_t> bytes = Bytes(entry.path());
            std::string message = target.run(bytes.data(), bytes.size());
            const std::string name = std::string(target.name) + "/" + entry.path().filename().string();
            if (message.empty()) continue;
            const std::string_view kind = target.name;
            // The file-reading targets name their file in every refusal, on one line.
            if (kind == "scene" || kind == "mesh" || kind == "texture") {
                EXPECT_NE(message.find("fuzz"), std::string::npos) << name << ": " << message;
            } else if (kind == "scenario") {
                EXPECT_NE(message.find("fuzz.scenario.json"), std::string::npos) << name << ": " << message;
            }
            if (kind != "settings" && kind != "promo") {  // those two return their log
                EXPECT_EQ(message.find('\n'), std::string::npos) << name;
            }
        }
        EXPECT_GT(inputs, 0) << "no inputs kept for " << target.name;
    }
}

}  // namespace
}  // namespace gw::fuzz
