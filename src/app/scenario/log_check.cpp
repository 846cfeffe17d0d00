/*
 * Tests a scenario's log expectations against a list of log lines. CheckLogExpectationShape has to
 * accept an expectation before CheckLog sees it, because the helpers behind CheckLog read keys and
 * strings without testing them. The entries of an array are judged one by one, each over the whole
 * list, so their order says nothing about the order of the lines; only "in_order" does that.
 */
#include "app/scenario/log_check.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gw {

namespace {

struct LineMatch {
    std::string text;
    bool prefix = false;
    bool counted = false;  // a count was given ("none" is a count of 0)
    long long count = 0;
};

// {"none": "x"} comes out the same as {"line": "x", "count": 0}, so CheckOne needs no case for it.
LineMatch ToMatch(const Json& e) {
    LineMatch m;
    if (e.is_string()) {
        m.text = e.get<std::string>();
    } else if (e.contains("none")) {
        m.text = e["none"].get<std::string>();
        m.counted = true;
    } else {
        // Without "starts" the key must be "line", since the shape check demands exactly one of
        // the text keys.
        m.prefix = e.contains("starts");
        m.text = e[m.prefix ? "starts" : "line"].get<std::string>();
        m.counted = e.contains("count");
        if (m.counted) m.count = e["count"].get<long long>();
    }
    return m;
}

std::string Quote(const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Other lines may stand between the wanted ones. Taking the earliest find each time leaves the
// most lines for the rest, so an order that exists is not missed.
Status CheckInOrder(const Json& wanted, const std::vector<std::string>& lines) {
    auto at = lines.begin();
    for (const Json& w : wanted) {
        const std::string text = w.get<std::string>();
        at = std::find(at, lines.end(), text);
        if (at == lines.end())
            return Error{"expected the line " + Quote(text) +
                         " in order (after the lines before it in \"in_order\") in the log since the last expect_log; "
                         "not found"};
        // Steps past the line just used, so that the same text wanted twice needs two lines in the
        // log.
        ++at;
    }
    return {};
}

Status CheckOne(const Json& e, const std::vector<std::string>& lines) {
    if (e.is_object() && e.contains("in_order")) return CheckInOrder(e["in_order"], lines);
    LineMatch m = ToMatch(e);
    // rfind with position 0 can only match at the start of the line, which makes it a prefix test.
    auto matches = [&m](const std::string& line) { return m.prefix ? line.rfind(m.text, 0) == 0 : line == m.text; };
    long long n = std::count_if(lines.begin(), lines.end(), matches);
    std::string what = m.prefix ? "a line starting " + Quote(m.text) : "the line " + Quote(m.text);
    // Without a count one or more lines will do; with one the number must be exact, so a count of
    // 2 fails on 3 lines.
    if (!m.counted) {
        if (n == 0) return Error{"expected " + what + " in the log since the last expect_log; not found"};
        return {};
    }
    if (n != m.count)
        return Error{"expected " + what + " " + std::to_string(m.count) +
                     " times in the log since the last expect_log; found " + std::to_string(n)};
    return {};
}

}  // namespace

// Nested arrays are refused before the recursive call, so it goes one level deep at most. An
// "in_order" object may still be an entry of an array.
Status CheckLogExpectationShape(const Json& e) {
    if (e.is_string()) return {};
    if (e.is_array()) {
        if (e.empty()) return Error{"\"expect_log\" must not be an empty array"};
        for (auto& x : e) {
            if (x.is_array()) return Error{"\"expect_log\" arrays do not nest"};
            if (Status s = CheckLogExpectationShape(x); !s) return s;
        }
        return {};
    }
    if (!e.is_object()) return Error{"\"expect_log\" must be a line, an object or an array of them"};
    if (e.contains("in_order")) {
        const Json& lines = e["in_order"];
        if (e.size() != 1) return Error{"\"in_order\" stands alone in its object"};
        if (!lines.is_array() || lines.empty()) return Error{"\"in_order\" must list the lines"};
        for (auto& l : lines)
            if (!l.is_string()) return Error{"\"in_order\" must list whole lines as strings"};
        return {};
    }
    // Counts the text keys so that both too few and too many fail: {"count": 2} alone gives 0, and
    // "line" beside "starts" gives 2.
    int texts = 0;
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k == "line" || k == "starts" || k == "none") {
            ++texts;
            if (!it.value().is_string()) return Error{"\"" + k + "\" must be a string"};
        } else if (k == "count") {
            if (!it.value().is_number_integer() || it.value().get<long long>() < 0)
                return Error{"\"count\" must be a whole number >= 0"};
        } else {
            return Error{"unknown key '" + k + "' in \"expect_log\""};
        }
    }
    if (texts != 1) return Error{"\"expect_log\" takes exactly one of \"line\", \"starts\" and \"none\""};
    if (e.contains("none") && e.contains("count")) return Error{"\"none\" takes no \"count\""};
    return {};
}

// Stops at the first entry that fails, so one error is reported even when several entries would
// fail.
Status CheckLog(const Json& e, const std::vector<std::string>& lines) {
    if (!e.is_array()) return CheckOne(e, lines);
    for (auto& x : e)
        if (Status s = CheckOne(x, lines); !s) return s;
    return {};
}

}  // namespace gw
