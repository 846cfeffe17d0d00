#pragma once
// A sound file named by level data. Only what the model needs is read now: the format and the
// length; the samples stay in the file for the audio backend to load.
#include <cstdint>
#include <string>

#include "platform/core/result.h"

namespace gw {

struct AudioClip {
    std::string path;  // as level data names it, relative to the data folder
    std::string file;  // where it was read from
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    uint64_t frames = 0;  // samples per channel
    double length = 0;    // seconds
};

// Reads a WAV file's header and chunk sizes (PCM, IEEE float or extensible; RIFF little-endian).
// A data chunk that claims more bytes than the file holds is cut to what is there, as a truncated
// recording still plays that far. Errors say what is wrong with the file, not which file it is.
Result<AudioClip> ReadWavInfo(const std::string& file);

}  // namespace gw
