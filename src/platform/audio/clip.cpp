/*
 * Reads the format and length of a WAV file by walking its chunks, without loading any samples.
 * ReadWavInfo checks the RIFF header, steps from chunk to chunk until it has seen both the format
 * and the data, then has CheckFormat vet the numbers before it divides by them. Positions are
 * bounded by the real file size, and the size stated in the RIFF header is not consulted.
 */
#include "platform/audio/clip.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/core/file_read.h"

namespace gw {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
    // Each byte is widened to unsigned before the shift; otherwise a top byte of 0x80 or more
    // would reach the sign bit of an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const unsigned char* p, const char* id) { return std::equal(p, p + 4, id); }

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Expects the extensible tag to be resolved already, since only the two plain encodings pass.
Status CheckFormat(const Format& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return Error{"unsupported WAV encoding " + std::to_string(f.tag) + " (only PCM and float)"};
    // ReadWavInfo divides by the block size and the sample rate, so zeros must stop here.
    if (f.channels == 0 || f.sampleRate == 0 || f.blockAlign == 0) return Error{"broken WAV format chunk"};
    bool bitsOk = f.tag == kFormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                      : (f.bits == 32 || f.bits == 64);
    if (!bitsOk) return Error{"unsupported WAV sample size " + std::to_string(f.bits) + " bits"};
    // One block holds one sample for each channel: 16-bit stereo needs 2 * 2 = 4 bytes.
    if (f.blockAlign != f.channels * (f.bits / 8)) return Error{"broken WAV format chunk"};
    return {};
}

}  // namespace

Result<AudioClip> ReadWavInfo(const std::string& file) {
    auto size = RegularFileSize(file, UINT64_MAX);
    if (!size.ok()) return Error{"the file " + size.error()};
    const uint64_t fileSize = *size;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{"cannot open file"};

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !Is(riff.data(), "RIFF") ||
        !Is(riff.data() + 8, "WAVE"))
        return Error{"not a WAV file"};

    Format format;
    bool haveFormat = false;
    uint64_t dataBytes = 0;
    bool haveData = false;
    uint64_t at = riff.size();
    // The two chunks may come in either order, and others are skipped. Requiring 8 bytes for the
    // header also keeps the subtraction for available from wrapping below zero.
    while (!(haveFormat && haveData) && at + 8 <= fileSize) {
        std::array<unsigned char, 8> header{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        const uint64_t size = U32(header.data() + 4);
        const uint64_t body = at + 8;
        const uint64_t available = fileSize - body;
        if (Is(header.data(), "fmt ")) {
            if (size < 16 || size > available) return Error{"broken WAV format chunk"};
            std::array<unsigned char, 40> f{};
            // The chunk may be shorter or longer than the buffer: a 16-byte one leaves the rest
            // zero, and anything past 40 bytes is skipped by the next seek.
            const auto n = static_cast<std::streamsize>(std::min<uint64_t>(size, f.size()));
            if (!in.read(reinterpret_cast<char*>(f.data()), n)) return Error{"broken WAV format chunk"};
            format.tag = U16(f.data());
            format.channels = U16(f.data() + 2);
            format.sampleRate = U32(f.data() + 4);
            format.blockAlign = U16(f.data() + 12);
            format.bits = U16(f.data() + 14);
            // The extensible header carries the real encoding in the first two bytes of its sub-format.
            if (format.tag == kFormatExtensible) {
                if (size < 40) return Error{"broken WAV format chunk"};
                format.tag = U16(f.data() + 24);
            }
            haveFormat = true;
        } else if (Is(header.data(), "data")) {
            dataBytes = std::min(size, available);
            haveData = true;
        }
        // Counted from the chunk's start, however much of it was read: a body at 20 with size 15
        // puts the next header at 36. The 64-bit sum cannot overflow from a 32-bit size.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Error{"WAV file without a format chunk"};
    if (Status s = CheckFormat(format); !s) return Error{s.error()};
    if (!haveData) return Error{"WAV file without a data chunk"};

    AudioClip clip;
    clip.file = file;
    clip.sampleRate = static_cast<int>(format.sampleRate);
    clip.channels = format.channels;
    clip.bitsPerSample = format.bits;
    // Whole frames only: 10 bytes in blocks of 4 give 2 frames. For 176400 bytes at 44100 Hz the
    // result is 44100 frames, or 1 second.
    clip.frames = dataBytes / format.blockAlign;
    clip.length = static_cast<double>(clip.frames) / format.sampleRate;
    return clip;
}

}  // namespace gw
