/*
 * Checks the image codec through real files and through bytes in memory. The first test writes a
 * tiny PNG into a temporary folder, reads it back, then reuses that file and folder for the
 * refusals. The second feeds stored fuzz inputs to the same loader and compares either the error
 * text or the success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/services/image_codec.h"

namespace gw {
namespace {

TEST(ImageCodecTest, PngRoundTripsAndOversizedOrGarbageInputIsRefused) {
    const std::string dir = (std::filesystem::temp_directory_path() / ("gw_image_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    ImageRgba image;
    image.width = 3;
    image.height = 2;
    // Six pixels fill the 3 by 2 image row by row. Red steps 0, 40, up to 200, so each pixel
    // differs and a swapped order would show.
    for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {uint8_t(i * 40), 7, 200, 255});
    ASSERT_TRUE(WritePng(dir + "/a.png", image));
    auto back = LoadImageFile(dir + "/a.png");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    // Pixel 2 has red 2 * 40 = 80 = 0x50, then 7, 200 = 0xC8 and 255: red sits in the top byte,
    // alpha in the lowest.
    EXPECT_EQ(back->At(2, 0), 0x5007C8FFu);
    // x = 3 is one past the row and must give 0, not the next row's first pixel, whose red is 120.
    EXPECT_EQ(back->At(3, 0), 0u);

    // With a limit of 2, the width of 3 alone is enough to refuse the file that loaded above.
    auto small = LoadImageFile(dir + "/a.png", 2);
    ASSERT_FALSE(small.ok());
    EXPECT_NE(small.error().find("more than 2 on a side"), std::string::npos) << small.error();
    EXPECT_FALSE(DecodeImage({1, 2, 3, 4}).ok());
    EXPECT_FALSE(DecodeImage({}).ok());
    EXPECT_FALSE(LoadImageFile(dir + "/missing.png").ok());
    // A folder where a texture is named: reading it would throw from the stream.
    std::filesystem::create_directories(dir + "/folder.png");
    auto folder = LoadImageFile(dir + "/folder.png");
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error(), dir + "/folder.png: is a folder, not a file");
    EXPECT_FALSE(WritePng(dir + "/bad.png", ImageRgba{}));
    std::filesystem::remove_all(dir);
}

// Inputs that broke stb_image 2.27 in fuzzing, each refused before stb sees it (or by leaving its
// reader out), and the seeds of the same formats still decoded.
TEST(ImageCodecTest, HostileHeadersAreRefusedAndTheSupportedFormatsStillDecode) {
    const std::filesystem::path dir = std::filesystem::path(GW_SOURCE_DIR) / "tests" / "fuzz" / "image";
    struct Case {
        const char* file;
        const char* error;  // "" when it decodes
    };
    const Case cases[] = {
        {"crash-jpeg-huffman-overflow", "corrupt JPEG Huffman table"},
        {"crash-jpeg-huffman-overflow-after-fill", "corrupt JPEG Huffman table"},
        {"oom-png-chunk-length", "a PNG chunk runs past the end of the data"},
        {"crash-pnm-size-overflow", "not a readable image"},
        {"seed.jpg", ""}, {"seed-rgba.png", ""}, {"seed-palette.png", ""}, {"seed.bmp", ""}, {"seed.gif", ""},
        {"seed.tga", ""},
    };
    for (const Case& c : cases) {
        auto image = LoadImageFile((dir / c.file).string());
        // A wrongly accepted file ends the test here, since error() is read next; a seed that
        // fails to decode is reported and the loop goes on.
        if (*c.error) {
            ASSERT_FALSE(image.ok()) << c.file;
            EXPECT_NE(image.error().find(c.error), std::string::npos) << c.file << ": " << image.error();
        } else {
            EXPECT_TRUE(image.ok()) << c.file << ": " << image.error();
        }
    }
}

}  // namespace
}  // namespace gw
