#pragma once
// Where work that would hold up a frame (reading a scene file, decoding a downloaded image, writing
// a log line to disk) runs. Builds with threads give it a worker. The browser build has one thread:
// a page gets threads only with cross-origin isolation, which a plain web host does not give. There
// the work runs when its result is first asked for, in that frame.
#include <future>

namespace gw {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// The launch policy of a std::async call for such work.
inline constexpr std::launch kOffFrame = kWorkerThreads ? std::launch::async : std::launch::deferred;

}  // namespace gw
