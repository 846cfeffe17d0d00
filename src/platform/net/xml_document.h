#pragma once
// A parsed XML document with simple path queries ("games/game"), over pugixml. Nodes keep their
// document alive. Parsing resolves no external entities and refuses inputs over kMaxXmlBytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace gw {

constexpr size_t kMaxXmlBytes = 1u << 20;

class XmlNode {
public:
    XmlNode() = default;

    std::string name() const;
    // The attribute's value, or nothing when the element has no such attribute.
    std::optional<std::string> Attribute(std::string_view name) const;
    // The whole text of the first child element of that name (the text of all its descendants
    // joined, untrimmed), or nothing when there is no such child.
    std::optional<std::string> ChildText(std::string_view name) const;

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node_struct* node)
        : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> doc_;
    pugi::xml_node_struct* node_ = nullptr;  // owned by doc_
};

class XmlDocument {
public:
    // The error names what is wrong and the byte offset, as pugixml reports it.
    static Result<XmlDocument> Parse(std::string_view text);

    // The elements at a '/'-separated path of element names from the document (the first name is
    // the document element), in document order. An empty or malformed path selects nothing.
    std::vector<XmlNode> Select(std::string_view path) const;

private:
    std::shared_ptr<const pugi::xml_document> doc_;
};

// A whole number as a 16-bit signed decimal: optional white space, an optional sign, digits,
// optional white space. Anything else, or a value outside -32768..32767, gives nothing.
std::optional<int16_t> ParseInt16(std::string_view text);

// Ordinal, case-sensitive: does `text` contain `part` anywhere (an empty part is always contained)?
bool ContainsOrdinal(std::string_view text, std::string_view part);

}  // namespace gw
