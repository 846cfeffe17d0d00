// Checks a screenshot of the window build against regions that must show a colour:
//   render_check PICTURE.png EXPECT.json
// EXPECT.json: {"size": [w, h], "regions": [{"name": "sky", "rect": [x, y, w, h], "looks": "blue",
// "minFraction": 0.9}]}, rectangles in picture pixels from the top left; looks is red, green, blue,
// yellow, white, dark, grey, brown or varied. A region passes when at least minFraction (default 0.9) of
// its pixels look like the named colour. "looks": "varied" passes when the region is not one flat
// colour: the pixels' mean distance from their mean colour is at least minSpread (default 0.06) -
// something with edges and shading is drawn there, whatever its colours. Exit 0 when every region
// passes, 1 naming the ones that fail, 2 on unreadable input.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/image_codec.h"

namespace {

struct Rgb {
    float r, g, b;
};

// Coarse colour classes that survive lighting, shadows and fog.
bool Looks(const Rgb& c, const std::string& name) {
    if (name == "red") return c.r > 0.45f && c.r > c.g + 0.25f && c.r > c.b + 0.25f;
    if (name == "green") return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
    if (name == "blue") return c.b > c.r + 0.15f && c.b > c.g + 0.05f;
    if (name == "yellow") return c.r > 0.6f && c.g > 0.5f && c.b < 0.35f && c.r - c.g < 0.3f;
    if (name == "white") return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
    // Earth: warm, darker than sand, never saturated like a painted part.
    if (name == "brown") return c.r > c.g + 0.03f && c.g > c.b + 0.03f && c.r < 0.75f && c.r > 0.15f && c.r - c.b < 0.4f;
    if (name == "dark") return std::max({c.r, c.g, c.b}) < 0.25f;
    if (name == "grey") {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi - lo < 0.12f && lo > 0.2f && hi < 0.8f;
    }
    return false;
}

bool KnownClass(const std::string& name) {
    for (const char* k : {"red", "green", "blue", "yellow", "white", "dark", "grey", "brown", "varied"})
        if (name == k) return true;
    return false;
}

Rgb At(const gw::ImageRgba& image, int x, int y) {
    const uint32_t p = image.At(x, y);
    return {(p >> 24 & 255) / 255.0f, (p >> 16 & 255) / 255.0f, (p >> 8 & 255) / 255.0f};
}

// Mean distance of the region's pixels from their mean colour (sum: the region's colour sums).
double Spread(const gw::ImageRgba& image, int x0, int y0, int w, int h, const double sum[3], long total) {
    const double mean[3] = {sum[0] / total, sum[1] / total, sum[2] / total};
    double spread = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb c = At(image, x, y);
            spread += std::sqrt((c.r - mean[0]) * (c.r - mean[0]) + (c.g - mean[1]) * (c.g - mean[1]) +
                                (c.b - mean[2]) * (c.b - mean[2]));
        }
    return spread / total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: render_check PICTURE.png EXPECT.json\n";
        return 2;
    }
    auto image = gw::LoadImageFile(argv[1]);
    if (!image.ok()) {
        std::cerr << "render_check: " << image.error() << '\n';
        return 2;
    }
    std::ifstream in(argv[2]);
    auto expect = nlohmann::json::parse(in, nullptr, false);
    if (expect.is_discarded() || !expect.contains("regions") || !expect["regions"].is_array()) {
        std::cerr << "render_check: " << argv[2] << ": expected {\"regions\": [...]}\n";
        return 2;
    }
    if (expect.contains("size")) {
        const int w = expect["size"][0], h = expect["size"][1];
        if (image->width != w || image->height != h) {
            std::cerr << "render_check: the picture is " << image->width << "x" << image->height << ", expected " << w
                      << "x" << h << '\n';
            return 1;
        }
    }
    int failed = 0;
    for (const auto& region : expect["regions"]) {
        const std::string name = region.value("name", "?");
        const std::string looks = region.value("looks", "");
        const auto& r = region["rect"];
        if (!KnownClass(looks) || !r.is_array() || r.size() != 4) {
            std::cerr << "render_check: region " << name << ": needs \"rect\" [x, y, w, h] and a known \"looks\"\n";
            return 2;
        }
        const int x0 = r[0], y0 = r[1], w = r[2], h = r[3];
        const double minFraction = region.value("minFraction", 0.9);
        long matching = 0, total = 0;
        double sum[3] = {0, 0, 0};
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Rgb c = At(*image, x, y);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                matching += Looks(c, looks) ? 1 : 0;
                ++total;
            }
        char line[256];
        bool ok = false;
        if (looks == "varied") {
            const double spread = total ? Spread(*image, x0, y0, w, h, sum, total) : 0;
            const double minSpread = region.value("minSpread", 0.06);
            ok = spread >= minSpread;
            std::snprintf(line, sizeof line, "%s %s: colour spread %.3f over %ld pixels (needs %.3f)", ok ? "ok  " : "FAIL",
                          name.c_str(), spread, total, minSpread);
        } else {
            const double fraction = total ? static_cast<double>(matching) / total : 0;
            ok = total > 0 && fraction >= minFraction;
            std::snprintf(line, sizeof line, "%s %s: %.0f%% of %ld pixels look %s (mean %.2f %.2f %.2f)",
                          ok ? "ok  " : "FAIL", name.c_str(), fraction * 100, total, looks.c_str(),
                          total ? sum[0] / total : 0, total ? sum[1] / total : 0, total ? sum[2] / total : 0);
        }
        std::cout << line << '\n';
        if (!ok) ++failed;
    }
    return failed ? 1 : 0;
}
