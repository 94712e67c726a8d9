// core: statics of behaviour classes that belong to one run of the app. Every World
// construction (a new run) puts them back to their initial values.
#pragma once
#include <functional>
#include <utility>

namespace kp {

class RunStatics {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

template <class T>
class RunStatic {
public:
    RunStatic() : RunStatic(T{}) {}
    explicit RunStatic(T initial) : value_(initial), initial_(std::move(initial)) {
        RunStatics::Register([this] { value_ = initial_; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;

    RunStatic& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    // For statics holding references: Instance->field.
    T& operator->() { return value_; }
    T& operator*() { return value_; }

private:
    T value_;
    T initial_;
};

}  // namespace kp
