/*
 * Reads a scenario's web settings and sets up the engine's web client from them. ReadScenarioWeb
 * checks the JSON and fills a ScenarioWeb, loading the bodies of answers kept in files as it goes.
 * ConfigureScenarioWeb then installs either a fake transport answering from that table or, outside
 * the browser build, a live one, and sets the promotion host to match.
 */
#include "app/scenario/web.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/net/promotion_host.h"
#ifndef __EMSCRIPTEN__
#include "platform/net/settled_transport.h"
#endif
#include "platform/net/web_client.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

Result<FakeWebAnswer> ReadAnswer(const std::string& key, const Json& v, const fs::path& dir) {
    const std::string where = "\"web\" answer for '" + key + "'";
    if (!v.is_object()) return Error{where + " must be an object"};
    FakeWebAnswer a;
    // Counts the keys that decide what the answer is; "delay" only modifies it and is not counted.
    int kinds = 0;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        const Json& x = it.value();
        if (k == "file") {
            if (!x.is_string() || x.get<std::string>().empty()) return Error{where + ": \"file\" must be a file path"};
            fs::path p(x.get<std::string>());
            // Relative paths start at `dir`, not at the process's working directory.
            if (!p.is_absolute()) p = dir / p;
            // The body is loaded here, so an unreadable file fails the reading of the scenario and
            // not a later request.
            auto body = ReadRegularFile(p.string());
            if (!body.ok()) return Error{where + ": " + p.string() + " " + body.error()};
            a.body = std::move(*body);
            ++kinds;
        } else if (k == "text") {
            if (!x.is_string()) return Error{where + ": \"text\" must be a string"};
            a.body = x.get<std::string>();
            ++kinds;
        } else if (k == "error") {
            if (!x.is_string() || x.get<std::string>().empty()) return Error{where + ": \"error\" must be an error text"};
            a.error = x.get<std::string>();
            ++kinds;
        } else if (k == "status") {
            // The range is tested as long long, before the value is narrowed to long, which has 32
            // bits on some platforms.
            if (!x.is_number_integer() || x.get<long long>() < 100 || x.get<long long>() > 599)
                return Error{where + ": \"status\" must be an HTTP status in [100, 599]"};
            a.status = x.get<long>();
            ++kinds;
        } else if (k == "delay") {
            if (!x.is_number() || x.get<double>() < 0 || x.get<double>() > 3600)
                return Error{where + ": \"delay\" must be seconds in [0, 3600]"};
            a.delay = x.get<double>();
        } else {
            return Error{where + ": unknown key '" + k + "'"};
        }
    }
    // {"delay": 1} counts 0 and {"text": "a", "status": 404} counts 2, so both are refused;
    // {"text": "a", "delay": 1} counts 1 and passes.
    if (kinds != 1) return Error{where + " needs exactly one of \"file\", \"text\", \"error\", \"status\""};
    return a;
}

}  // namespace

// `out` is filled as the reading goes, so after an error it may hold the host and some of the
// answers; use it only on success.
Status ReadScenarioWeb(const Json& doc, const fs::path& dir, ScenarioWeb& out) {
    if (doc.contains("promo_host")) {
        const Json& h = doc["promo_host"];
        if (!h.is_string() || !PromotionHost::IsValidHost(h.get<std::string>()))
            return Error{"\"promo_host\" must be a host name or address with an optional port"};
        out.promoHost = h.get<std::string>();
    }
    if (!doc.contains("web")) return {};
    // Set even when the table is empty: "web": {} still keeps ConfigureScenarioWeb from going
    // live.
    out.hasTable = true;
    const Json& web = doc["web"];
    if (!web.is_object()) return Error{"\"web\" must map URLs or paths to answers"};
    for (auto it = web.begin(); it != web.end(); ++it) {
        const std::string& key = it.key();
        // The empty test must come first, as front() on an empty string is undefined.
        if (key.empty() || (key.front() != '/' && !WebClient::IsFetchableUrl(key)))
            return Error{"\"web\" key '" + key + "' must be a whole http(s) URL or a path beginning with \"/\""};
        auto answer = ReadAnswer(key, it.value(), dir);
        if (!answer.ok()) return Error{answer.error()};
        out.answers.emplace_back(key, std::move(*answer));
    }
    return {};
}

void ConfigureScenarioWeb(Engine& engine, const ScenarioWeb& web, const std::string& liveHost) {
#ifndef __EMSCRIPTEN__
    // A table in the scenario outweighs the live host. When the run does go live, the scenario's
    // own promoHost is not used.
    if (!liveHost.empty() && !web.hasTable) {
        engine.System<WebClient>().UseTransport(std::make_unique<SettledTransport>());
        engine.System<PromotionHost>().host = liveHost;
        return;
    }
#else
    (void)liveHost;  // refused at the command line: a page's requests cannot be waited for in a frame
#endif
    // The fake is installed even when the scenario has no table; it then simply holds no answers.
    auto fake = std::make_unique<FakeWebTransport>();
    // `web` is const and its answers are not moved from, so the same ScenarioWeb can configure
    // another engine.
    for (const auto& [key, answer] : web.answers) fake->Answer(key, answer);
    engine.System<WebClient>().UseTransport(std::move(fake));
    engine.System<PromotionHost>().host = web.promoHost.value_or(PromotionHost::kDefaultHost);
}

}  // namespace gw
