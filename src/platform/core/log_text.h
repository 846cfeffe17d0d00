#pragma once
// Text from data and from outside (file contents, keys, SQLite's reports) put into log lines and
// error messages. A log entry is one line of printable text, so control characters are escaped,
// and long data is shown in part with its full size.
#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

// Longest log line written whole; longer lines are cut with their size noted.
constexpr std::size_t kMaxLogLineBytes = 4096;
// Longest piece of data quoted whole in a message.
constexpr std::size_t kMaxQuotedBytes = 160;

// Newline, tab and carriage return as \n, \t, \r; other control bytes (and DEL) as \xNN. Bytes
// from 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string EscapeControl(std::string_view text);
// At most `limit` bytes of `text`, escaped; a longer text ends in "... (N bytes)" with its whole size.
std::string Excerpt(std::string_view text, std::size_t limit = kMaxQuotedBytes);
// The same in single quotes: 'Crate/Lid', or 'Crate/L...' (5000 bytes).
std::string Quoted(std::string_view text, std::size_t limit = kMaxQuotedBytes);

}  // namespace gw
