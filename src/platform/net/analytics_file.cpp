/*
 * Appends one line through a single descriptor and uses the size read before the write twice: to
 * look at the last byte and to cut the file back when the write fails.
 */
#include "platform/net/analytics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw {

namespace {

// Writes all of `text` at the end; false with errno set when the file took less.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes 0 bytes sets no errno, so one is supplied for the caller's
            // strerror.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool EndsWithNewline(int fd, off_t size) {
    char last = '\n';
    return size == 0 || pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

std::string AppendWholeLine(const std::string& path, const std::string& line) {
    // O_NONBLOCK: opening a FIFO with no reader would otherwise wait forever.
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        // Kept first, because close can overwrite errno.
        const int err = errno;
        close(fd);
        return std::strerror(err);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return "not a regular file";
    }
    // The missing newline travels in the same text as the line, so cutting back to st_size removes
    // both.
    const std::string text = (EndsWithNewline(fd, st.st_size) ? "" : "\n") + line + "\n";
    std::string error;
    if (!WriteAll(fd, text)) {
        // Read before ftruncate, which can change errno.
        error = std::strerror(errno);
        if (ftruncate(fd, st.st_size) != 0) error += " (and the cut line could not be removed)";
    }
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace gw
