/*
 * Builds a temporary folder with a regular file, a link, a subfolder and a FIFO, then checks that
 * ReadRegularFile returns the exact bytes or a fixed message, and that RegularFileSize refuses the
 * same paths in the same words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_read.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Only regular files are read; everything else is refused with a message, before any read that
// could throw (a folder) or wait (a FIFO with no writer), and the size bound holds.
TEST(FileReadTest, ReadsRegularFilesAndRefusesFoldersDevicesFifosAndTheOversized) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("gw_file_read_" + std::to_string(getpid()));
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file.txt", std::ios::binary) << "0123456789";
    fs::create_symlink(dir / "file.txt", dir / "link.txt");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);

    auto whole = ReadRegularFile((dir / "file.txt").string());
    ASSERT_TRUE(whole.ok()) << whole.error();
    EXPECT_EQ(*whole, "0123456789");
    // The file holds ten bytes, so a bound of 10 just admits it, while the bound of 9 in the table
    // below refuses it.
    auto linked = ReadRegularFile((dir / "link.txt").string(), 10);
    ASSERT_TRUE(linked.ok()) << "a link to a file is that file, and a file of the bound's size is taken";
    EXPECT_EQ(*linked, "0123456789");

    const struct {
        fs::path path;
        std::uintmax_t maxBytes;
        const char* message;
    } refused[] = {
        {dir / "missing.txt", kMaxDataFileBytes, "cannot be read"},
        {dir / "folder", kMaxDataFileBytes, "is a folder, not a file"},
        {dir / "fifo", kMaxDataFileBytes, "is not a regular file (a device, FIFO or socket)"},
        {"/dev/zero", kMaxDataFileBytes, "is not a regular file (a device, FIFO or socket)"},
        {dir / "file.txt", 9, "larger than 9 bytes"},
    };
    for (const auto& c : refused) {
        // The bound is passed to both calls, so reading and sizing must agree on every refusal.
        auto read = ReadRegularFile(c.path.string(), c.maxBytes);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.error(), c.message) << c.path;
        auto size = RegularFileSize(c.path.string(), c.maxBytes);
        ASSERT_FALSE(size.ok()) << c.path;
        EXPECT_EQ(size.error(), c.message) << c.path;
    }
    EXPECT_EQ(RegularFileSize((dir / "file.txt").string()).value(), 10u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
