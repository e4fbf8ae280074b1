#include "source_comment.hpp"

#include <vector>

namespace ventolux {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// "00Z", "1800Z"; "140616/1900", "06/17/2014"; "2014-06-17".
bool looksLikeTime(std::string_view word) {
    if (word.size() >= 2 && (word.back() == 'Z' || word.back() == 'z') && allDigits(word.substr(0, word.size() - 1)))
        return true;
    for (const char separator : {'/', '-'}) {
        const std::size_t at = word.find(separator);
        if (at == std::string_view::npos || at == 0) continue;
        if (isDigit(word[at - 1]) && at + 1 < word.size() && isDigit(word[at + 1]) && isDigit(word.front()))
            return true;
    }
    return false;
}

// "oax.txt", "data/oax", "-", each with " (line 25)" or not.
bool namesAFile(std::string_view source) {
    constexpr std::string_view LINE = " (line ";
    const std::size_t place = source.rfind(LINE);
    if (place != std::string_view::npos && source.back() == ')' &&
        allDigits(source.substr(place + LINE.size(), source.size() - 1 - place - LINE.size())))
        source = source.substr(0, place);
    return source == "-" || (!source.empty() && source.find_first_of("./") != std::string_view::npos &&
                             source.find_first_of(" \t") == std::string_view::npos);
}

}  // namespace

bool readSourceComment(std::string_view line, SourceComment& comment) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() != '#') return false;
    const std::string_view body = trimmed(text.substr(1));
    const std::size_t colon = body.rfind(": ");
    const std::string_view source = trimmed(body.substr(0, colon));
    if (!namesAFile(source)) return false;
    comment.text.assign(text);
    comment.source.assign(source);
    comment.station.clear();
    comment.time.clear();
    if (colon == std::string_view::npos) return true;

    std::vector<std::string_view> words;
    std::string_view rest = trimmed(body.substr(colon + 2));
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !isBlank(rest[end])) ++end;
        words.push_back(rest.substr(0, end));
        rest = trimmed(rest.substr(end));
    }
    std::size_t timeStart = words.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (looksLikeTime(words[i])) {
            timeStart = i;
            break;
        }
    }
    if (timeStart == words.size() && words.size() > 1) timeStart = words.size() - 1;
    const auto join = [&words](std::size_t from, std::size_t to) {
        std::string joined;
        for (std::size_t i = from; i < to; ++i) {
            if (!joined.empty()) joined += ' ';
            joined += words[i];
        }
        return joined;
    };
    comment.station = join(0, timeStart);
    comment.time = join(timeStart, words.size());
    return true;
}

}  // namespace ventolux
