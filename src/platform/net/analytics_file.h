#pragma once
// Appending one line to the analytics file, whole or not at all.
#include <string>

namespace gw {

// Appends `line` and a newline to the regular file at `path` (created when missing). Never blocks
// on opening: a FIFO, a device or a folder is refused. A write cut short (a full disk) is undone,
// so the file never ends in half a line of ours; a file that already ends without a newline (a
// run killed mid-write) gets one first, so the new line starts on its own. Empty on success, else
// why the line was not written.
std::string AppendWholeLine(const std::string& path, const std::string& line);

}  // namespace gw
