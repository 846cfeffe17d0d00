// Log lines and messages quoting outside data stay one line of printable text of bounded size.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/log_text.h"

namespace gw {
namespace {

TEST(LogTextTest, ControlCharactersAreEscapedAndLongDataIsShownInPart) {
    EXPECT_EQ(EscapeControl("a\nb\tc\r\x1b[31m\x7f\x01 ü"), "a\\nb\\tc\\r\\x1b[31m\\x7f\\x01 ü");
    EXPECT_EQ(Quoted("Crate/Lid"), "'Crate/Lid'");
    const std::string longText(5000, 'x');
    EXPECT_EQ(Quoted(longText), "'" + std::string(kMaxQuotedBytes, 'x') + "...' (5000 bytes)");
    // A cut never splits a character: "é" is two bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "é";
    EXPECT_EQ(Excerpt(accents, 5), "éé... (200 bytes)");
}

TEST(LogTextTest, EveryLogLineIsOneEscapedLineOfBoundedLength) {
    Log log;
    std::vector<std::string> seen;
    log.AddSink([&seen](const std::string& line) { seen.push_back(line); });
    log.Write("integrity check: *** in database main ***\nPage 3: btreeInitPage() returns error code 11");
    log.Write(std::string(100000, 'p'));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "integrity check: *** in database main ***\\nPage 3: btreeInitPage() returns error code 11");
    EXPECT_EQ(log.Lines()[1], std::string(kMaxLogLineBytes, 'p') + "... (100000 bytes)");
    EXPECT_EQ(seen, log.Lines());
}

}  // namespace
}  // namespace gw
