/*
 * Turns a recording into text and back, one record a line. The writer puts a frame's events before
 * its "f" line, so the reader collects events until an "f" line closes the frame. WriteEvent and
 * ReadEvent have to agree on each letter and on the order of its fields. The reader checks as it
 * goes and returns an error at the first bad line, never a partial recording.
 */
#include "platform/input/input_recording.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace gw {

namespace {

constexpr const char* kHeader = "gwinput 1";

// Seventeen significant digits bring back the same double. The argument's type picks the overload:
// the physics backlog comes here, frame lengths and event values go to the float one.
std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Nine significant digits give back the same float.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The letter "f" is taken by frame lines, which the reader tests for first, so no event may use
// it.
void WriteEvent(std::ostringstream& out, const DeviceEvent& e) {
    using K = DeviceEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: out << "k " << e.a << ' ' << e.b; break;
        case K::KeyUp: out << "u " << e.a; break;
        case K::PadAxis: out << "a " << e.a << ' ' << e.b << ' ' << Num(e.x); break;
        case K::PadButton: out << "b " << e.a << ' ' << e.b << ' ' << Num(e.x); break;
        case K::PadRemoved: out << "x " << e.a; break;
        // The look-only flag comes after the coordinates, unlike the order of the struct's fields;
        // ReadEvent reads it last too.
        case K::PointerDown: out << "d " << e.a << ' ' << Num(e.x) << ' ' << Num(e.y) << ' ' << e.b; break;
        case K::PointerMove: out << "m " << e.a << ' ' << Num(e.x) << ' ' << Num(e.y); break;
        case K::PointerUp: out << "p " << e.a << ' ' << Num(e.x) << ' ' << Num(e.y); break;
        case K::Scroll: out << "s " << Num(e.x); break;
        case K::ReleaseAll: out << "R"; break;
    }
    out << '\n';
}

// Reads the fields of one event line after its letter; false when they are not all there.
bool ReadEvent(char letter, std::istringstream& in, DeviceEvent& e) {
    using K = DeviceEvent::Kind;
    switch (letter) {
        case 'k': e.kind = K::KeyDown; return static_cast<bool>(in >> e.a >> e.b);
        case 'u': e.kind = K::KeyUp; return static_cast<bool>(in >> e.a);
        case 'a': e.kind = K::PadAxis; return static_cast<bool>(in >> e.a >> e.b >> e.x);
        case 'b': e.kind = K::PadButton; return static_cast<bool>(in >> e.a >> e.b >> e.x);
        case 'x': e.kind = K::PadRemoved; return static_cast<bool>(in >> e.a);
        case 'd': e.kind = K::PointerDown; return static_cast<bool>(in >> e.a >> e.x >> e.y >> e.b);
        case 'm': e.kind = K::PointerMove; return static_cast<bool>(in >> e.a >> e.x >> e.y);
        case 'p': e.kind = K::PointerUp; return static_cast<bool>(in >> e.a >> e.x >> e.y);
        case 's': e.kind = K::Scroll; return static_cast<bool>(in >> e.x);
        case 'R': e.kind = K::ReleaseAll; return true;
        default: return false;
    }
}

}  // namespace

std::string WriteInputRecording(const InputRecording& recording) {
    std::ostringstream out;
    out << kHeader << ' ' << recording.seed << ' ' << Num(recording.physicsBacklog) << '\n';
    const auto& frames = recording.frames;
    // Three frames of one length, with events only in the first, become those events and one "f"
    // line with count 3. A frame with events of its own or another length starts a new line.
    for (size_t i = 0; i < frames.size();) {
        for (const DeviceEvent& e : frames[i].events) WriteEvent(out, e);
        // Quiet frames of the same length after this one go on the same line.
        size_t run = 1;
        while (i + run < frames.size() && frames[i + run].events.empty() && frames[i + run].delta == frames[i].delta) ++run;
        out << "f " << Num(frames[i].delta) << ' ' << run << '\n';
        i += run;
    }
    return out.str();
}

Result<InputRecording> ReadInputRecording(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    InputRecording rec;
    std::getline(lines, line);
    std::istringstream header(line);
    std::string name, version;
    // The header constant holds two words, so both are read and joined again before the
    // comparison. Empty text fails here too, as no field can be read.
    if (!(header >> name >> version >> rec.seed >> rec.physicsBacklog) || name + " " + version != kHeader ||
        !std::isfinite(rec.physicsBacklog))
        return Error{"an input recording starts with \"gwinput 1 SEED BACKLOG\""};
    std::vector<DeviceEvent> pending;
    size_t events = 0;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        std::istringstream in(line.substr(1));
        const std::string where = "input recording line " + std::to_string(number);
        if (line[0] == 'f') {
            float delta = 0;
            long long count = 0;
            // The count is known to be positive before the cast, so a negative one cannot turn
            // into a huge size. The total is checked before the resize below, so a short line with
            // an enormous count reserves no memory. After 215990 frames a count of 10 still fits
            // and 11 is refused.
            if (!(in >> delta >> count) || !std::isfinite(delta) || delta < 0 || count < 1 ||
                rec.frames.size() + static_cast<size_t>(count) > kMaxRecordedFrames)
                return Error{where + ": a frame line is \"f LENGTH COUNT\" within " +
                             std::to_string(kMaxRecordedFrames) + " frames in all"};
            rec.frames.push_back({delta, std::move(pending)});
            pending.clear();
            // The first frame was added above with the events, so count - 1 quiet ones follow: "f
            // 0.02 3" adds one frame, then two.
            rec.frames.resize(rec.frames.size() + static_cast<size_t>(count) - 1, RecordedFrame{delta, {}});
            continue;
        }
        DeviceEvent e;
        // Events without coordinates leave x and y at 0, which passes the finite check.
        if (!ReadEvent(line[0], in, e) || !std::isfinite(e.x) || !std::isfinite(e.y))
            return Error{where + ": not an event: \"" + line.substr(0, 40) + "\""};
        // Counted over the whole text and not per frame: event 216000 is accepted, the next one is
        // refused.
        if (++events > kMaxRecordedEvents) return Error{where + ": more than " + std::to_string(kMaxRecordedEvents) + " events"};
        pending.push_back(e);
    }
    // Events belong to the "f" line after them, so these would have no frame to run in.
    if (!pending.empty()) return Error{"input recording: events after the last frame"};
    return rec;
}

}  // namespace gw
