// core: the published operations of a behaviour class, by name. Content binds buttons and
// animation events through this table, the scenario runner calls operations through it, and
// delayed calls by name look it up. One table per class, next to the class.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kp {

class Behaviour;
class GameObject;
class Routine;
void StartRoutineOn(Behaviour& b, Routine&& r);

enum class ArgKind { Int, Float, Bool, Text, Object };
using Arg = std::variant<int, float, bool, std::string, GameObject*>;
std::string_view ArgKindName(ArgKind k);

struct Operation {
    std::string name;
    std::vector<ArgKind> args;
    // Returns false (and logs) when the arguments do not fit.
    std::function<bool(Behaviour&, const std::vector<Arg>&)> invoke;
};

class ClassInfo {
public:
    ClassInfo(std::string name, std::vector<Operation> ops = {}) : name_(std::move(name)), ops_(std::move(ops)) {}
    const std::string& name() const { return name_; }
    const std::vector<Operation>& operations() const { return ops_; }
    const Operation* Find(std::string_view op) const;
    // Operations may share a name when their argument counts differ (overloads): the one taking
    // `argCount` arguments, else the first of that name.
    const Operation* Find(std::string_view op, std::size_t argCount) const;

private:
    std::string name_;
    std::vector<Operation> ops_;
};

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static bool Get(const Arg& a, int& out);
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static bool Get(const Arg& a, float& out);
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const Arg& a, bool& out);
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    static bool Get(const Arg& a, std::string& out);
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static bool Get(const Arg& a, GameObject*& out);
};
bool ReportArgMismatch(std::string_view op, std::size_t expected, std::size_t got);

template <class C, class R, class... A, std::size_t... I>
bool Call(Behaviour& b, R (C::*fn)(A...), const std::vector<Arg>& args, std::string_view name,
          std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) return ReportArgMismatch(name, sizeof...(A), args.size());
    std::tuple<std::remove_cvref_t<A>...> values;
    bool ok = (ArgTraits<std::remove_cvref_t<A>>::Get(args[I], std::get<I>(values)) && ... && true);
    if (!ok) return ReportArgMismatch(name, sizeof...(A), args.size());
    C& self = static_cast<C&>(b);
    if constexpr (std::is_same_v<R, Routine>) {
        StartRoutineOn(b, (self.*fn)(std::get<I>(values)...));
    } else {
        (void)(self.*fn)(std::get<I>(values)...);
    }
    return true;
}
}  // namespace detail

// Op("Btn_Number", &Game_Manager::Btn_Number): argument kinds come from the signature; an
// operation returning a Routine is started as a timed routine on the behaviour.
template <class C, class R, class... A>
Operation Op(std::string name, R (C::*fn)(A...)) {
    Operation op;
    op.name = name;
    op.args = {detail::ArgTraits<std::remove_cvref_t<A>>::kind...};
    op.invoke = [fn, name](Behaviour& b, const std::vector<Arg>& args) {
        return detail::Call(b, fn, args, name, std::index_sequence_for<A...>{});
    };
    return op;
}

}  // namespace kp

// KP_OP(Game_Manager, Btn_Number) is Op("Btn_Number", &Game_Manager::Btn_Number): the table
// spells each operation's name once. An overloaded member needs Op with the member's type.
#define KP_OP(Class, Member) ::kp::Op(#Member, &Class::Member)

// Declares the class's table: put KP_CLASS(Name) in the class body and define
// `const kp::ClassInfo& Name::StaticClass()` in its source file.
#define KP_CLASS(Name)                                                      \
public:                                                                     \
    static const ::kp::ClassInfo& StaticClass();                            \
    const ::kp::ClassInfo& Class() const override { return StaticClass(); } \
                                                                            \
private:
