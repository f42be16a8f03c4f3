// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/key_script.h"

#include "platform/key_names.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace zarnix::sim {

namespace {

// A name or character, a string that types its characters, or @"TEXT".
struct Token {
    enum class Kind { Plain, Typed, WaitText };
    std::string text;
    Kind kind = Kind::Plain;
};

// A '\r' counts as blank because lines are cut at '\n' alone; with CRLF line ends it would
// otherwise stick to the last key name.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A quoted string starting at line[i] (the opening quote); i ends past the
// closing quote.
std::string readQuoted(std::string_view line, std::size_t& i, int lineNumber) {
    std::string out;
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            ++i;
        }
        out += line[i];
    }
    throw ScriptError(lineNumber, "a string without its closing quote");
}

// Splits a line into blank-separated tokens; a `#` outside quotes ends it.
std::vector<Token> tokenize(std::string_view line, int lineNumber) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        Token token;
        if (line[i] == '@' && i + 1 < line.size() && line[i + 1] == '"') {
            ++i;
            token.text = readQuoted(line, i, lineNumber);
            token.kind = Token::Kind::WaitText;
        } else if (line[i] == '"') {
            token.text = readQuoted(line, i, lineNumber);
            token.kind = Token::Kind::Typed;
        } else {
            // The checks above leave at least one character for this loop to take, so a plain
            // token is not empty and the outer loop moves on.
            while (i < line.size() && !isBlank(line[i]) && line[i] != '"' && line[i] != '#') {
                token.text += line[i++];
            }
        }
        // Refuses tokens that touch, such as ENTER"abc" or "a""b", instead of splitting them
        // silently.
        if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
            throw ScriptError(lineNumber, "no blank after \"" + token.text + "\"");
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The whole text must be a number: "12x" fails because the parse stops before the end, and "-5"
// parses but falls below 0.
std::optional<std::int64_t> readCount(std::string_view s) {
    std::int64_t value = 0;
    const auto* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, value);
    if (s.empty() || result.ec != std::errc{} || result.ptr != end || value < 0 ||
        value > 1'000'000'000'000) {
        return std::nullopt;
    }
    return value;
}

// A lone "+" is no delay, so after @"TEXT" it is looked up as a key.
bool isDelay(const Token& token) {
    return token.kind == Token::Kind::Plain && token.text.size() > 1 && token.text[0] == '+';
}

// Call it only when isDelay holds, since the first character is dropped unseen: "+50" gives 50,
// "+-5" is refused.
std::int64_t delayOf(const Token& token, int lineNumber) {
    const auto value = readCount(std::string_view(token.text).substr(1));
    if (!value) {
        throw ScriptError(lineNumber, "a bad delay \"" + token.text + "\"");
    }
    return *value;
}

// Needs at least one token. For @"Ready" +50 ENTER it sets OnText and 50 hundredths and leaves
// next at 2; without the delay, next stays 1 and hundredths 0.
void readStart(const std::vector<Token>& tokens, std::size_t& next, ScriptLine& line) {
    const Token& first = tokens[0];
    next = 1;
    if (first.kind == Token::Kind::WaitText) {
        line.start = ScriptLine::Start::OnText;
        line.text = first.text;
        if (line.text.empty()) {
            throw ScriptError(line.lineNumber, "an empty text to wait for");
        }
        if (tokens.size() > 1 && isDelay(tokens[1])) {
            line.hundredths = delayOf(tokens[1], line.lineNumber);
            next = 2;
        }
    } else if (isDelay(first)) {
        line.start = ScriptLine::Start::AfterPrevious;
        line.hundredths = delayOf(first, line.lineNumber);
    } else if (const auto time =
                   first.kind == Token::Kind::Plain ? readCount(first.text) : std::nullopt) {
        line.start = ScriptLine::Start::AtTime;
        line.hundredths = *time;
    } else {
        throw ScriptError(line.lineNumber,
                          "a line must start with a time T, +D or @\"TEXT\", not \"" + first.text +
                              "\"");
    }
}

// A line may end without keys; its entry then has an empty key list.
void readKeys(const std::vector<Token>& tokens, std::size_t next, ScriptLine& line) {
    for (; next < tokens.size(); ++next) {
        const Token& token = tokens[next];
        if (token.kind == Token::Kind::WaitText) {
            throw ScriptError(line.lineNumber, "a text to wait for must open the line");
        }
        if (token.kind == Token::Kind::Typed) {
            // Each byte becomes a key of its own without a name lookup, so "UP" in quotes types U
            // and P while a bare UP is the named key.
            for (const char c : token.text) {
                line.keys.emplace_back(1, c);
            }
            continue;
        }
        auto key = keyFromName(token.text);
        if (!key) {
            throw ScriptError(line.lineNumber, "unknown key \"" + token.text + "\"");
        }
        line.keys.push_back(std::move(*key));
    }
}

} // namespace

std::vector<ScriptLine> parseKeyScript(std::string_view script) {
    std::vector<ScriptLine> lines;
    int lineNumber = 0;
    while (!script.empty()) {
        const auto end = script.find('\n');
        const std::string_view text = script.substr(0, end);
        // In a last line without '\n', end is npos and end + 1 would wrap to 0, so the same text
        // would be read forever.
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        ++lineNumber;
        const auto tokens = tokenize(text, lineNumber);
        if (tokens.empty()) {
            continue;
        }
        ScriptLine line;
        line.lineNumber = lineNumber;
        std::size_t next = 0;
        readStart(tokens, next, line);
        readKeys(tokens, next, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace zarnix::sim
