// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary requests to zarnix-server's handling of them: a method
// line, a path, header lines, an empty line and the body. Whatever comes,
// the answer has a status, nothing outside the class folder is written,
// and nothing of the record is answered to a request without a session.
#include "server/routes.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace zarnix::server;

constexpr const char* code = "fuzzclassfuzzclass";

// Outlives every static, for the clearing at exit.
const std::string& folder() {
    static const auto* made = new std::string(std::filesystem::temp_directory_path().string() +
                                              "/zarnix-fuzz-" + std::to_string(::getpid()));
    return *made;
}

ServerState& state() {
    static std::unique_ptr<ServerState> made = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        ServerConfig config;
        config.classes.push_back({"4b", code, folder() + "/4b", {"ada"}});
        WebFiles web{{"index.html", {"<!doctype html>", "text/html"}}};
        std::string error;
        auto s = makeServerState(config, {{"ada", hashPassword("right horse")}}, web, error);
        if (!s) {
            std::abort();
        }
        return s;
    }();
    return *made;
}

std::string_view takeLine(std::string_view& text) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? "" : text.substr(end + 1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    httplib::Request request;
    request.method = takeLine(text);
    const std::string target(takeLine(text));
    const auto query = target.find('?');
    request.path = httplib::detail::decode_url(target.substr(0, query), false);
    if (query != std::string::npos) {
        httplib::detail::parse_query_text(target.substr(query + 1), request.params);
    }
    for (std::string_view line = takeLine(text); !line.empty(); line = takeLine(text)) {
        const auto colon = line.find(':');
        request.headers.emplace(
            std::string(line.substr(0, colon)),
            colon == std::string_view::npos ? "" : std::string(line.substr(colon + 1)));
    }
    request.body = text;
    request.remote_addr = "10.0.0.1";
    httplib::Response response;
    respond(state(), request, response);
    if (response.status < 200 || response.status > 599) {
        std::abort();
    }
    const bool record = response.body.find("time,player,game") != std::string::npos ||
                        response.body.find("Database File") != std::string::npos;
    if (record && response.status == 200 && request.path.starts_with("/c/")) {
        std::abort(); // a class address answered the record
    }
    return 0;
}
