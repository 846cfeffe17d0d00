/*
 * Pins down the XML reader with small inline documents: parsing gives either a document or an
 * error text, Select finds elements by path, and nodes hand out attributes and child text.
 * ParseInt16 and ContainsOrdinal, reached through the same header, are checked on plain strings
 * with no document involved.
 */
#include "platform/net/xml_document.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(ParseInt16, AcceptsSpacesAndSignAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<int16_t> value;
    };
    // An empty optional means refused. The range is exact: 32767 passes, 32768 does not, and 65537
    // is refused instead of wrapping round to 1. Whitespace around the number is accepted, but "-
    // 1" fails because the sign must touch the digits.
    const Case cases[] = {
        {"7", 7},          {" 12 ", 12},        {"\t+3\n", 3},        {"-32768", -32768},   {"32767", 32767},
        {"0042", 42},      {"32768", {}},       {"-32769", {}},       {"65537", {}},        {"99999999999", {}},
        {"1.0", {}},       {"1a", {}},          {"", {}},             {"  ", {}},           {"- 1", {}},
        {"+", {}},         {"1 2", {}},         {"0x10", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt16(c.text), c.value) << "'" << c.text << "'";
}

TEST(XmlDocument, SelectsOnlyChildrenOfTheDocumentElementInOrder) {
    auto doc = XmlDocument::Parse(
        "<games><count id='4'/><game id='1'/><extra><game id='9'/><count id='8'/></extra>"
        "<game id='2'/><count id='2'/></games>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    // The path names the document element and then its direct children, so the game with id 9
    // inside extra is skipped.
    auto games = doc->Select("games/game");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].Attribute("id"), "1");
    EXPECT_EQ(games[1].Attribute("id"), "2");
    auto counts = doc->Select("games/count");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1].Attribute("id"), "2");
    EXPECT_FALSE(counts[0].Attribute("missing").has_value());
    EXPECT_TRUE(doc->Select("other/game").empty());
    // An empty path step matches nothing; it is not the descendant search it would be in XPath.
    EXPECT_TRUE(doc->Select("games//game").empty());
}

TEST(XmlDocument, ChildTextJoinsAllDescendantsOfTheFirstChildUntrimmed) {
    auto doc = XmlDocument::Parse(
        "<games><game id='1'><promoText> Big <b>Crane</b><![CDATA[ & ]]>2 </promoText>"
        "<promoText>second</promoText><Link/></game></games>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    XmlNode game = doc->Select("games/game").at(0);
    // The pieces are " Big ", "Crane" from the nested element, " & " from the CDATA section and "2
    // ". The second promoText is ignored.
    EXPECT_EQ(game.ChildText("promoText"), " Big Crane & 2 ");
    // An empty element gives an empty string and an absent one gives no value, so callers can tell
    // them apart.
    EXPECT_EQ(game.ChildText("Link"), "");
    EXPECT_FALSE(game.ChildText("thumbURL").has_value());
    EXPECT_FALSE(game.ChildText("promotext").has_value());  // names are case-sensitive
}

TEST(XmlDocument, RefusesMalformedAndOversizedInputWithAReason) {
    for (const char* text : {"", "not xml at all", "<games><game></games>", "\x89PNG\r\n"}) {
        auto doc = XmlDocument::Parse(text);
        ASSERT_FALSE(doc.ok()) << text;
        EXPECT_FALSE(doc.error().empty());
    }
    EXPECT_NE(XmlDocument::Parse("<games><game></games>").error().find("offset"), std::string::npos);
    // The padding alone is kMaxXmlBytes long, so the tags push the input over the limit. It is
    // otherwise well-formed, which leaves size as the only ground for refusal.
    std::string huge = "<games>" + std::string(kMaxXmlBytes, ' ') + "</games>";
    EXPECT_FALSE(XmlDocument::Parse(huge).ok());
}

TEST(XmlDocument, NodesOutliveTheirDocumentHandle) {
    std::vector<XmlNode> games;
    {
        auto doc = XmlDocument::Parse("<games><game id='5'><Link>x</Link></game></games>");
        ASSERT_TRUE(doc.ok());
        games = doc->Select("games/game");
    }
    // The document handle is gone by now, so the nodes themselves must keep the parsed tree alive.
    EXPECT_EQ(games.at(0).ChildText("Link"), "x");
}

TEST(ContainsOrdinal, IsACaseSensitiveSubstringTest) {
    EXPECT_TRUE(ContainsOrdinal("https://store/details?id=com.maker.game&ref=x", "com.maker.game"));
    // No word boundary is checked: a longer id that begins with the wanted one matches as well.
    EXPECT_TRUE(ContainsOrdinal("com.maker.gameplus", "com.maker.game"));
    EXPECT_FALSE(ContainsOrdinal("com.Maker.game", "com.maker.game"));
}

}  // namespace
}  // namespace gw
