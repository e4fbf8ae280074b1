#include "sounding/text_lines.hpp"

#include "text/number_text.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

namespace {

// Spreadsheets that save "CSV UTF-8" start the file with the UTF-8 byte-order
// mark, and files joined with cat keep it at the start of each one's first line.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view line) {
    if (line.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) line.remove_prefix(BYTE_ORDER_MARK.size());
    return line;
}

}  // namespace

bool TextLines::next(std::string_view& line) {
    if (done_) return false;
    // A plain loop: find_first_of searches its set once per character.
    std::size_t end = 0;
    while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r') ++end;
    if (end == rest_.size()) end = std::string_view::npos;
    ++number_;
    if (end == std::string_view::npos) {
        line = withoutByteOrderMark(rest_);
        done_ = true;
        return true;
    }
    line = withoutByteOrderMark(rest_.substr(0, end));
    const std::size_t ending = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
    rest_.remove_prefix(end + ending);
    // A text that ends with a line ending has no further, empty line.
    if (rest_.empty()) done_ = true;
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::size_t findNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return 0;
    if (needle.size() > text.size()) return std::string_view::npos;
    const char first = lower(needle.front());
    // A first character without case ('<' of a tag) is found by find, which
    // scans many bytes at a time: the format check looks for tags in the
    // whole text.
    const bool cased = first >= 'a' && first <= 'z';
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if (!cased) {
            i = text.find(first, i);
            if (i == std::string_view::npos || i + needle.size() > text.size()) return std::string_view::npos;
        } else if (lower(text[i]) != first) {
            continue;
        }
        if (equalsNoCase(text.substr(i, needle.size()), needle)) return i;
    }
    return std::string_view::npos;
}

SoundingValue readSoundingValue(std::string_view text) {
    const std::string_view value = trimmed(text);
    if (value.empty() || equalsNoCase(value, "nan")) return {};
    const std::optional<double> number = readNumber(value);
    if (!number) return {ValueKind::NotANumber, 0.0};
    if (*number <= -998.0) return {};
    return {ValueKind::Number, *number};
}

SoundingRefusal notANumber(int line, std::string_view column, std::string_view text) {
    std::string shown(trimmed(text).substr(0, 40));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
    }
    return {line, "the " + std::string(column) + " value \"" + shown + "\" is not a number"};
}

std::string SoundingRefusal::message() const {
    if (line <= 0) return reason;
    return "line " + std::to_string(line) + ": " + reason;
}

}  // namespace ventolux
