/*
 * Finds the data folder by climbing from a start folder, then by looking beside the executable's
 * folder, and last by a relative name. Errors go to an error_code, so a missing path moves the
 * search on.
 */
#include "app/data_root.h"

namespace gw {

namespace fs = std::filesystem;

std::string FindDataRoot(const fs::path& start, const fs::path& executable) {
    std::error_code ec;
    fs::path dir = fs::absolute(start, ec);
    if (!ec) {
        for (fs::path d = dir.lexically_normal(); !d.empty(); d = d.parent_path()) {
            if (fs::is_directory(d / "data", ec) && fs::is_regular_file(d / "CMakeLists.txt", ec))
                return (d / "data").string();
            // The root folder is its own parent, so without this test the climb would never end
            // there.
            if (d == d.parent_path()) break;
        }
    }
    if (!executable.empty()) {
        fs::path data = (executable.parent_path() / ".." / "data").lexically_normal();
        if (fs::is_directory(data, ec)) return data.string();
    }
    return "data";
}

fs::path ExecutablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

}  // namespace gw
