#pragma once
// Decoding and writing of RGBA8 images (PNG, JPEG, BMP, GIF and TGA; stb reads them). Decoding is
// bounded: an image larger than the limit on either side is refused before its pixels are read.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/image_rgba.h"
#include "platform/core/result.h"

namespace gw {

constexpr int kMaxImageSide = 4096;

Result<ImageRgba> DecodeImage(const std::vector<uint8_t>& bytes, int maxSide = kMaxImageSide);
Result<ImageRgba> LoadImageFile(const std::string& path, int maxSide = kMaxImageSide);
Status WritePng(const std::string& path, const ImageRgba& image);

}  // namespace gw
