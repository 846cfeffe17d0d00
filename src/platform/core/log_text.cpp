/*
 * Makes arbitrary text fit for one log line. The cut is made on the raw bytes and the escaping
 * follows, so the limit counts source bytes and the result can be longer.
 */
#include "platform/core/log_text.h"

namespace gw {

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes would be negative without this cast and fail the test
        // for printable text.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                static const char hex[] = "0123456789abcdef";
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            }
        }
    }
    return out;
}

namespace {

// The first `limit` bytes of `text`, cut before a UTF-8 continuation byte, never inside a character.
std::string_view Head(std::string_view text, std::size_t limit) {
    // Callers pass only text longer than limit, so text[cut] exists. For "aé" (3 bytes) and limit
    // 2, byte 2 is a continuation byte, so the cut moves to 1 and leaves "a".
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return text.substr(0, cut);
}

std::string SizeNote(std::string_view text) { return " (" + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return EscapeControl(text);
    return EscapeControl(Head(text, limit)) + "..." + SizeNote(text);
}

std::string Quoted(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return "'" + EscapeControl(text) + "'";
    return "'" + EscapeControl(Head(text, limit)) + "...'" + SizeNote(text);
}

}  // namespace gw
