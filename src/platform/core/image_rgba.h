#pragma once
// An RGBA8 picture in memory: decoded files, downloaded images, screenshots.
#include <cstdint>
#include <vector>

namespace gw {

struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, top row first

    // Out-of-range reads give transparent black.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
               static_cast<uint32_t>(p[2]) << 8 | p[3];
    }
};

}  // namespace gw
