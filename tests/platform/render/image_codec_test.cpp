/*
 * Writes a small image to a temporary PNG, reads it back pixel for pixel, and checks that
 * oversized, garbage, empty and missing input comes back as an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/render/image_codec.h"

namespace gw {
namespace {

TEST(ImageCodecTest, PngRoundTripsAndOversizedOrGarbageInputIsRefused) {
    // The process id keeps test processes running at the same time out of each other's files.
    const std::string dir = (std::filesystem::temp_directory_path() / ("gw_image_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    ImageRgba image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {uint8_t(i * 40), 7, 200, 255});
    ASSERT_TRUE(WritePng(dir + "/a.png", image));
    auto back = LoadImageFile(dir + "/a.png");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    // Pixel 2 has red 2 * 40 = 80 = 0x50; red is the highest byte and alpha the lowest.
    EXPECT_EQ(back->At(2, 0), 0x5007C8FFu);
    // One past the right edge gives 0, not the first pixel of the next row, whose red is 120.
    EXPECT_EQ(back->At(3, 0), 0u);

    auto small = LoadImageFile(dir + "/a.png", 2);
    ASSERT_FALSE(small.ok());
    EXPECT_NE(small.error().find("more than 2 on a side"), std::string::npos) << small.error();
    EXPECT_FALSE(DecodeImage({1, 2, 3, 4}).ok());
    EXPECT_FALSE(DecodeImage({}).ok());
    EXPECT_FALSE(LoadImageFile(dir + "/missing.png").ok());
    EXPECT_FALSE(WritePng(dir + "/bad.png", ImageRgba{}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gw
