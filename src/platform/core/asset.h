#pragma once
// A file under data/ named by level data ({"asset": "sounds/click.wav"}).
#include <string>

namespace gw {

struct Asset {
    std::string path;  // relative to the data folder; empty = none
    bool empty() const { return path.empty(); }
    bool operator==(const Asset&) const = default;
};

}  // namespace gw
