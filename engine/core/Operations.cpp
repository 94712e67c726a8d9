/*
 * Looks operations up by name and converts loosely typed arguments to the types a method takes.
 * Call in the header runs one Get per argument and invokes the method only if all succeed; a
 * failed Get leaves its output untouched.
 */
#include "engine/core/Operations.h"

#include <cmath>

#include "engine/core/Log.h"

namespace kp {

std::string_view ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "object";
    }
    return "?";
}

const Operation* ClassInfo::Find(std::string_view op) const {
    for (const Operation& o : ops_)
        if (o.name == op) return &o;
    return nullptr;
}

const Operation* ClassInfo::Find(std::string_view op, std::size_t argCount) const {
    for (const Operation& o : ops_)
        if (o.name == op && o.args.size() == argCount) return &o;
    // Falling back to the name alone gives the caller an operation whose invoke then logs the
    // count mismatch, so null means the name is unknown.
    return Find(op);
}

namespace detail {
bool ArgTraits<int>::Get(const Arg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) {
        out = *i;
        return true;
    }
    if (auto* f = std::get_if<float>(&a)) {
        // Accepts whole numbers only: 3.0 becomes 3, while 3.5, NaN and infinities are refused.
        // The bound is the largest float below 2^31, so the cast can't overflow.
        if (!std::isfinite(*f) || *f != std::trunc(*f) || std::fabs(*f) > 2147483520.f) return false;
        out = static_cast<int>(*f);
        return true;
    }
    return false;
}
bool ArgTraits<float>::Get(const Arg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) {
        out = *f;
        return true;
    }
    if (auto* i = std::get_if<int>(&a)) {
        // Integers beyond 2^24 may round to a neighbouring float.
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}
bool ArgTraits<bool>::Get(const Arg& a, bool& out) {
    if (auto* b = std::get_if<bool>(&a)) {
        out = *b;
        return true;
    }
    return false;
}
bool ArgTraits<std::string>::Get(const Arg& a, std::string& out) {
    if (auto* s = std::get_if<std::string>(&a)) {
        out = *s;
        return true;
    }
    // Integers also serve as text, 7 becoming "7"; floats and bools do not.
    if (auto* i = std::get_if<int>(&a)) {
        out = std::to_string(*i);
        return true;
    }
    return false;
}
bool ArgTraits<GameObject*>::Get(const Arg& a, GameObject*& out) {
    if (auto* g = std::get_if<GameObject*>(&a)) {
        out = *g;
        return true;
    }
    return false;
}
// Returns false so that Call can report and fail in one statement. Equal counts in the message
// mean that an argument's kind was wrong.
bool ReportArgMismatch(std::string_view op, std::size_t expected, std::size_t got) {
    Debug::Log("operation " + std::string(op) + ": arguments do not fit (expected " + std::to_string(expected) +
               ", got " + std::to_string(got) + ")");
    return false;
}
}  // namespace detail

}  // namespace kp
