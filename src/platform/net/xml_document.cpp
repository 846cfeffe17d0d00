/*
 * Wraps pugixml for parsing, path selection and text reading, and adds a strict 16-bit number
 * reader. Parse puts the tree under shared ownership, and Select copies that ownership into every
 * node it returns. The nodes therefore stay usable after the XmlDocument itself is gone.
 */
#include "platform/net/xml_document.h"

#include <pugixml.hpp>

namespace gw {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Walks depth first in document order: the children of <t>a<b>c</b>d</t> give "acd".
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, out);
    }
}

}  // namespace

std::string XmlNode::name() const { return pugi::xml_node(node_).name(); }

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    // A string_view need not end in a zero byte, which pugixml's C string parameter requires,
    // hence the copy.
    pugi::xml_attribute a = pugi::xml_node(node_).attribute(std::string(name).c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::optional<std::string> XmlNode::ChildText(std::string_view name) const {
    pugi::xml_node child = pugi::xml_node(node_).child(std::string(name).c_str());
    // An element that is present but empty gives an empty string, not nothing.
    if (!child) return std::nullopt;
    std::string text;
    AppendText(child, text);
    return text;
}

Result<XmlDocument> XmlDocument::Parse(std::string_view text) {
    if (text.size() > kMaxXmlBytes)
        return Error{"document larger than " + std::to_string(kMaxXmlBytes) + " bytes"};
    auto doc = std::make_shared<pugi::xml_document>();
    // Default parsing: no DOCTYPE contents are expanded and no external entity is ever fetched.
    pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) return Error{std::string(r.description()) + " at offset " + std::to_string(r.offset)};
    if (!doc->document_element()) return Error{"no document element"};
    XmlDocument out;
    out.doc_ = std::move(doc);
    return out;
}

std::vector<XmlNode> XmlDocument::Select(std::string_view path) const {
    // The search starts at the document node. Each name in the path then replaces the level with
    // the matching children of all its nodes, so "games/game" collects every game under games.
    std::vector<pugi::xml_node> level{*doc_};
    size_t i = 0;
    // `<=` lets a trailing slash or an empty path come round once more with an empty name, which
    // selects nothing.
    while (i <= path.size() && !level.empty()) {
        size_t end = path.find('/', i);
        std::string name(path.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        if (name.empty()) return {};
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& n : level)
            for (pugi::xml_node c = n.child(name.c_str()); c; c = c.next_sibling(name.c_str())) next.push_back(c);
        level = std::move(next);
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    std::vector<XmlNode> out;
    for (const pugi::xml_node& n : level) out.push_back(XmlNode(doc_, n.internal_object()));
    return out;
}

std::optional<int16_t> ParseInt16(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t digitsStart = i;
    long value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        // 32768 must pass here because the sign is applied later: "-32768" is valid, while "32768"
        // fails the final range check. Stopping at once also keeps a long run of digits from
        // overflowing `value`.
        if (value > 32768) return std::nullopt;
        ++i;
    }
    // Catches blank text and a lone sign.
    if (i == digitsStart) return std::nullopt;
    while (i < s.size() && IsSpace(s[i])) ++i;
    // Leftover characters refuse the whole text, as in "12.5" or "1 2".
    if (i != s.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int16_t>(value);
}

bool ContainsOrdinal(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace gw
