#include "printable_text.hpp"

#include <cstddef>

namespace ventolux {

namespace {

void appendHex(std::string& out, unsigned char byte) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out += "\\x";
    out += HEX[byte >> 4];
    out += HEX[byte & 0xF];
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence of a character from U+00A0 up at
// the start of `text`, or 0 when there is none (a C1 control, an overlong or
// truncated sequence, a surrogate, a value beyond U+10FFFF).
std::size_t printableSequenceLength(std::string_view text) {
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead == 0xC2) {
        length = 2;
        secondMin = 0xA0;  // C2 80 to C2 9F are the C1 controls
    } else if (lead >= 0xC3 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondMin = 0xA0;  // overlong below
        if (lead == 0xED) secondMax = 0x9F;  // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondMin = 0x90;  // overlong below
        if (lead == 0xF4) secondMax = 0x8F;  // beyond U+10FFFF above
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < secondMin || at(1) > secondMax) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(i))) return 0;
    }
    return length;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            if (byte == '\\') out += '\\';
            out += static_cast<char>(byte);
            ++i;
        } else if (byte == '\t') {
            out += "\\t";
            ++i;
        } else if (byte == '\n') {
            out += "\\n";
            ++i;
        } else if (byte == '\r') {
            out += "\\r";
            ++i;
        } else if (const std::size_t length = byte >= 0x80 ? printableSequenceLength(text.substr(i)) : 0) {
            out += text.substr(i, length);
            i += length;
        } else {
            appendHex(out, byte);
            ++i;
        }
    }
    return out;
}

}  // namespace ventolux
