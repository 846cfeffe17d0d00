#pragma once
// Reading the files the game is given by path (scenes, meshes, textures, sounds, answers of a
// scenario). Only regular files are read: a folder, a device, a FIFO or a socket is refused before
// it is opened (opening a FIFO waits for a writer; reading a folder makes a stream throw), and the
// file is opened without blocking and looked at again, so one swapped in between is refused too.
// Nothing throws; every error is a short text for the caller to put after the file's name.
#include <cstdint>
#include <string>

#include "platform/core/data_limits.h"
#include "platform/core/result.h"

namespace gw {

// The size of `path` when it is a regular file of at most `maxBytes`.
Result<std::uintmax_t> RegularFileSize(const std::string& path, std::uintmax_t maxBytes = kMaxDataFileBytes);
// The whole of `path` when it is a regular file of at most `maxBytes`.
Result<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxBytes = kMaxDataFileBytes);

}  // namespace gw
