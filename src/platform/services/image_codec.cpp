#include "platform/services/image_codec.h"

#include <algorithm>

#include "platform/core/file_read.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// Images come from the network too. stb_image 2.27's readers of the formats nothing here uses
// overflow on hostile headers (a PNM size of many digits, found by fuzzing): they are left out.
#define STBI_NO_PNM
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gw {

namespace {

// stb_image 2.27 (Debian's) trusts the code counts of a JPEG Huffman table: more than 256 of them
// write past the table, on reading the header already. Every "FF C4" marker is checked here
// first; in the coded data FF is always followed by 00 or a restart marker, so none is missed.
bool JpegHuffmanTablesFit(const std::vector<uint8_t>& b) {
    // stb takes any run of FF fill bytes before the start-of-image marker.
    size_t soi = 0;
    while (soi < b.size() && b[soi] == 0xFF) ++soi;
    if (soi == 0 || soi >= b.size() || b[soi] != 0xD8) return true;
    auto at = [&b](size_t i) -> unsigned { return i < b.size() ? b[i] : 0u; };
    for (size_t p = 0; p + 1 < b.size(); ++p) {
        if (b[p] != 0xFF || b[p + 1] != 0xC4) continue;
        long left = static_cast<long>(at(p + 2) << 8 | at(p + 3)) - 2;
        size_t q = p + 4;
        while (left > 0 && q < b.size()) {
            unsigned codes = 0;
            for (size_t i = 1; i <= 16; ++i) codes += at(q + i);
            if (codes > 256) return false;
            q += 17 + codes;
            left -= 17 + static_cast<long>(codes);
        }
    }
    return true;
}

// stb_image grows its buffer to a PNG data chunk's stated length before reading it, so a few
// bytes claiming a 2 GB chunk cost 2 GB. A chunk longer than what is left of the input is refused.
bool PngChunksFit(const std::vector<uint8_t>& b) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || !std::equal(signature, signature + 8, b.begin())) return true;
    for (size_t p = 8; p + 8 <= b.size();) {
        const uint64_t length = uint64_t{b[p]} << 24 | uint64_t{b[p + 1]} << 16 | uint64_t{b[p + 2]} << 8 | b[p + 3];
        if (length > b.size() - p - 8) return false;
        if (std::equal(b.begin() + static_cast<std::ptrdiff_t>(p) + 4, b.begin() + static_cast<std::ptrdiff_t>(p) + 8,
                       "IEND"))
            return true;
        p += 8 + length + 4;  // length, type, data, CRC
    }
    return true;
}

}  // namespace

Result<ImageRgba> DecodeImage(const std::vector<uint8_t>& bytes, int maxSide) {
    if (bytes.empty()) return Error{"empty image data"};
    if (!JpegHuffmanTablesFit(bytes)) return Error{"not a readable image: corrupt JPEG Huffman table"};
    if (!PngChunksFit(bytes)) return Error{"not a readable image: a PNG chunk runs past the end of the data"};
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Error{"image data too large"};
    const auto* data = bytes.data();
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &w, &h, &channels))
        return Error{std::string("not a readable image: ") + stbi_failure_reason()};
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        return Error{"image is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " +
                     std::to_string(maxSide) + " on a side"};
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) return Error{std::string("image decoding failed: ") + stbi_failure_reason()};
    ImageRgba out;
    out.width = w;
    out.height = h;
    out.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

Result<ImageRgba> LoadImageFile(const std::string& path, int maxSide) {
    auto file = ReadRegularFile(path);
    if (!file.ok()) return Error{path + ": " + file.error()};
    auto image = DecodeImage(std::vector<uint8_t>(file->begin(), file->end()), maxSide);
    if (!image.ok()) return Error{path + ": " + image.error()};
    return image;
}

Status WritePng(const std::string& path, const ImageRgba& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return Error{path + ": no image to write"};
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return Error{path + ": cannot write the PNG"};
    return {};
}

}  // namespace gw
