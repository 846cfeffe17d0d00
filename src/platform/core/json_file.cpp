/*
 * Turns JSON text into a Json value or an error that starts with file and line. ReadJsonFile loads
 * the text and hands it to ParseJsonText, which scans the nesting depth first, then parses with a
 * DOM builder that records where it failed, and converts the library's exceptions into errors.
 * NestedDeeperThan does a similar depth check on a value already built.
 */
#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/data_limits.h"
#include "platform/core/file_read.h"

namespace gw {

namespace {

size_t LineAt(std::string_view text, size_t offset) {
    size_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// The standard DOM builder, remembering where the reader stopped: a number overflow is reported
// as an out_of_range exception that carries no position of its own.
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;
    // Hides the base class's function; sax_parse calls it through the handler's static type. The
    // position must be stored first, because the base then throws.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        failedAt = position;
        return json_sax_dom_parser::parse_error(position, token, ex);
    }
    size_t failedAt = 0;
};

// Library messages begin with an id such as "[json.exception.parse_error.101] "; the text after
// the first "] " is kept.
std::string WithoutId(const std::string& what) {
    auto pos = what.find("] ");
    return pos == std::string::npos ? what : what.substr(pos + 2);
}

}  // namespace

// nlohmann's parser is not recursive, but copying, comparing and writing a parsed value are, so
// the depth is refused on the text.
size_t FindJsonNestingPast(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[[" returns 2, the offset of the third bracket.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

Result<Json> ParseJsonText(std::string_view text, const std::string& file) {
    if (size_t at = FindJsonNestingPast(text, kMaxJsonDepth); at != std::string_view::npos)
        return Error{file + ":" + std::to_string(LineAt(text, at)) + ": arrays and objects nested deeper than " +
                     std::to_string(kMaxJsonDepth) + " levels"};
    Json result;
    // The true lets the builder throw, which both handlers below depend on.
    PositionedDomParser dom(result, true);
    try {
        Json::sax_parse(text, &dom);
    } catch (const Json::parse_error& e) {
        // The library's byte position counts from 1 and LineAt takes an offset from 0; a position
        // of 0 stays 0.
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        return Error{file + ":" + std::to_string(LineAt(text, byte)) + ": broken JSON: " + WithoutId(e.what())};
    } catch (const Json::exception& e) {
        size_t byte = dom.failedAt > 0 ? dom.failedAt - 1 : 0;
        return Error{file + ":" + std::to_string(LineAt(text, byte)) + ": unreadable JSON: " + WithoutId(e.what())};
    }
    return result;
}

Result<Json> ReadJsonFile(const std::string& path) {
    auto text = ReadRegularFile(path, kMaxDataFileBytes);
    if (!text.ok()) return Error{path + ": " + text.error()};
    return ParseJsonText(*text, path);
}

bool NestedDeeperThan(const Json& value, int levels) {
    if (!value.is_structured()) return false;
    // A structured value with no levels left is too deep, even when empty: [[1]] is deeper than 1
    // level but not deeper than 2.
    if (levels <= 0) return true;
    for (const Json& element : value)
        if (NestedDeeperThan(element, levels - 1)) return true;
    return false;
}

}  // namespace gw
