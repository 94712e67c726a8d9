// core: checking and repairing UTF-8 text that comes from outside (scripts, stored values,
// remote bodies, log lines), so that nothing downstream has to throw on a stray byte.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kp {

class Utf8 {
public:
    static bool IsValid(std::string_view text);
    // Each ill-formed sequence (a stray byte, a cut-off sequence, an overlong form, a surrogate)
    // becomes U+FFFD, as decoders replace the longest bad prefix; valid text comes back unchanged.
    static std::string Repaired(std::string_view text);
    // The first bytes of text, at most maxBytes, never cutting a well-formed character in two.
    static std::string_view Prefix(std::string_view text, std::size_t maxBytes);
};

}  // namespace kp
