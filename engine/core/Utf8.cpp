#include "engine/core/Utf8.h"

namespace kp {
namespace {

// Length of the well-formed sequence starting at `at`, or 0 when it is ill-formed; `bad` is then
// the length of its longest prefix that could have started a valid sequence (at least 1).
std::size_t SequenceAt(std::string_view text, std::size_t at, std::size_t& bad) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return 0;
        const unsigned char c = byte(at + i);
        const unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi) return 0;
        bad = i + 1;
    }
    return length;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t at = 0, bad = 0; at < text.size();) {
        const std::size_t length = SequenceAt(text, at, bad);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Utf8::Repaired(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0, bad = 0; at < text.size();) {
        const std::size_t length = SequenceAt(text, at, bad);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            at += bad;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    for (std::size_t at = 0, bad = 0; at < text.size();) {
        const std::size_t length = SequenceAt(text, at, bad);
        const std::size_t step = length == 0 ? bad : length;
        if (at + step > maxBytes) break;
        at += step;
        end = at;
    }
    return text.substr(0, end);
}

}  // namespace kp
