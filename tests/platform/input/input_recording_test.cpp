// An input recording comes back from its text exactly (every kind of event, frame lengths to the
// last bit, quiet frames folded into one line), and a text that is not one is refused whole.
#include <gtest/gtest.h>

#include "platform/input/input_recording.h"

namespace gw {
namespace {

using Kind = DeviceEvent::Kind;

TEST(InputRecordingTest, EveryEventAndFrameLengthComesBackExactly) {
    InputRecording rec;
    rec.seed = 123456789;
    // Written with all the digits a double needs, because the comparison below is exact and a
    // rounded value would fail it.
    rec.physicsBacklog = 0.013333333333333329;
    // Each frame is its length and then its events; fields left out keep their defaults. Quiet
    // frames follow a frame with events both in the middle and at the end.
    rec.frames = {
        {1.0f / 60, {{Kind::KeyDown, 1073741906, 1}, {Kind::KeyUp, 119}, {Kind::PadAxis, 0, 1, -0.123456789f}}},
        {1.0f / 60, {}},
        {1.0f / 60, {}},
        {0.0171234f, {{Kind::PadButton, 0, 11, 1}, {Kind::PadButton, 0, 11, 0}, {Kind::PadRemoved, 2}}},
        {1.0f / 60, {{Kind::PointerDown, -1, 1, 640.25f, 359.75f}, {Kind::PointerMove, -1, 0, 641, 360},
                     {Kind::PointerUp, -1, 0, 641, 360}, {Kind::Scroll, 0, 0, -1.5f}, {Kind::ReleaseAll}}},
        {1.0f / 60, {}},
    };
    const std::string text = WriteInputRecording(rec);
    auto back = ReadInputRecording(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, rec);
    // The count of 3 is the first frame with its events plus the two quiet ones of the same length
    // after it. Nine significant digits are enough to bring a float back exactly.
    EXPECT_NE(text.find("f 0.0166666675 3\n"), std::string::npos) << "quiet frames share a line:\n" << text;
}

TEST(InputRecordingTest, ATextThatIsNoRecordingIsRefused) {
    // The cases go through the header, the event lines, the frame line and the end. A huge repeat
    // count is refused too. Events stand before the "f" line that closes their frame, so one after
    // the last "f" belongs to no frame.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "starts with"},
        {"gwinput 2 1 0\nf 0.01 1\n", "starts with"},
        {"gwinput 1 1 nan\n", "starts with"},
        {"gwinput 1 1 0\nk 5\nf 0.01 1\n", "not an event"},
        {"gwinput 1 1 0\nq 1 2\nf 0.01 1\n", "not an event"},
        {"gwinput 1 1 0\nd 0 inf 3 0\nf 0.01 1\n", "not an event"},
        {"gwinput 1 1 0\nf -0.01 1\n", "frame line"},
        {"gwinput 1 1 0\nf 0.01 0\n", "frame line"},
        {"gwinput 1 1 0\nf 0.01 999999999\n", "frame line"},
        {"gwinput 1 1 0\nf 0.01 1\nu 5\n", "after the last frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto rec = ReadInputRecording(c.text);
        ASSERT_FALSE(rec.ok());
        EXPECT_NE(rec.error().find(c.says), std::string::npos) << rec.error();
    }
}

}  // namespace
}  // namespace gw
