/*
 * Reads a whole file into a string in two stages: RegularFileSize checks type and size by path,
 * then ReadRegularFile opens the file and checks the open descriptor again before reading in
 * chunks. Both stages share RegularKind, so a refusal is worded the same whichever finds it. The
 * byte limit is applied to the reported size and again while reading.
 */
#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gw {

namespace fs = std::filesystem;

namespace {

std::string TooLarge(std::uintmax_t maxBytes) {
    // Limits from 1048576 bytes up are shown in whole megabytes, smaller ones in bytes: 65536
    // gives "larger than 65536 bytes".
    return maxBytes >= (1u << 20) ? "larger than " + std::to_string(maxBytes >> 20) + " MB"
                                  : "larger than " + std::to_string(maxBytes) + " bytes";
}

Status RegularKind(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular: return {};
        case fs::file_type::not_found: return Error{"cannot be read"};
        case fs::file_type::directory: return Error{"is a folder, not a file"};
        default: return Error{"is not a regular file (a device, FIFO or socket)"};
    }
}

fs::file_type TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return fs::file_type::regular;
    if (S_ISDIR(mode)) return fs::file_type::directory;
    return fs::file_type::unknown;
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    // Negative when open failed, and then there is nothing to close. Keep it to one owner: a copy
    // would close the same descriptor twice.
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Result<std::uintmax_t> RegularFileSize(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);  // follows links: a link to a file is that file
    // A missing path can set ec too; it is let through so that RegularKind words that case.
    if (ec && status.type() != fs::file_type::not_found) return Error{"cannot be read: " + ec.message()};
    if (Status kind = RegularKind(status.type()); !kind) return Error{kind.error()};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Error{"cannot be read: " + ec.message()};
    if (size > maxBytes) return Error{TooLarge(maxBytes)};
    return size;
}

Result<std::string> ReadRegularFile(const std::string& path, std::uintmax_t maxBytes) {
    if (auto size = RegularFileSize(path, maxBytes); !size.ok()) return Error{size.error()};
    // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY stops a
    // terminal from becoming the controlling one.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return Error{std::string("cannot be read: ") + std::strerror(errno)};
    struct stat st {};
    // Asks the descriptor, not the path, so the type checked belongs to the very file that is
    // read.
    if (::fstat(file.fd, &st) != 0) return Error{std::string("cannot be read: ") + std::strerror(errno)};
    if (Status kind = RegularKind(TypeOf(st.st_mode)); !kind) return Error{kind.error()};
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            return Error{std::string("cannot be read: ") + std::strerror(errno)};
        }
        // The file may grow after its size was looked at: the bound is on what is read.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) return Error{TooLarge(maxBytes)};
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace gw
