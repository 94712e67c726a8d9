/*
 * Holds back an action until three drawn digits are pressed in order. Ask finds the live gate and
 * hands the action to Open, which stores it, draws the digits and shows the panel. Press_digit
 * then either advances, closes on a mismatch or runs the stored action; Close drops it unrun. Only
 * one request is held at a time, so opening again replaces the previous action and restarts the
 * count.
 */
#include "shell/ParentalGate.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kp {

RunStatic<Ref<ParentalGate>> ParentalGate::Instance;

const ClassInfo& ParentalGate::StaticClass() {
    static const ClassInfo info("ParentalGate", {KP_OP(ParentalGate, Press_digit), KP_OP(ParentalGate, Cancel)});
    return info;
}

void ParentalGate::Awake() {
    // The first live gate keeps Instance; a later copy neither replaces it nor, in OnDestroy,
    // clears it.
    if (ParentalGate* live = Instance.get().get(); live && live != this) return;
    Instance = Ref<ParentalGate>(this);
}

void ParentalGate::OnDestroy() {
    if (Instance.get().get() == this) Instance = Ref<ParentalGate>();
}

std::string ParentalGate::Words(const std::array<int, kDigits>& digits) {
    static const char* const kNames[] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "nine"};
    std::string out;
    for (int d : digits) {
        if (!out.empty()) out += ", ";
        out += d >= 0 && d <= 9 ? kNames[d] : "?";
    }
    return out;
}

void ParentalGate::Ask(const std::string& what, std::function<void()> pass) {
    ParentalGate* gate = Instance.get().get();
    if (!gate) {
        Debug::Log("gate: no parental gate in this run, " + what + " refused");
        return;
    }
    gate->Open(what, std::move(pass));
}

void ParentalGate::PutInFront(Button& button, const std::string& what) {
    // The button's own calls move behind the gate; the button then only asks.
    auto behind = std::make_shared<UIEvent>();
    // The calls are copied before the button's bindings are removed. Both lambdas share ownership
    // of the copy, so it lives as long as the button or a waiting gate needs it.
    for (const UIEvent::Binding& b : button.onClick.bindings()) behind->Add(b.target.get(), b.operation, b.args);
    button.onClick.RemoveAllBindings();
    button.onClick.AddListener([behind, what] { Ask(what, [behind] { behind->Invoke(); }); });
}

void ParentalGate::Open(const std::string& what, std::function<void()> pass) {
    // Three different numbers from 1 to 9, drawn again on every opening.
    std::array<int, 9> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < kDigits; ++i) {
        // Drawing from i upwards keeps the digits distinct: if i = 0 draws j = 6, 7 moves to the
        // front, and the next draw starts at index 1, where 7 no longer is.
        const int j = Random::Range(i, static_cast<int>(pool.size()));
        std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
        answer_[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(i)];
    }
    pressed_ = 0;
    pass_ = std::move(pass);
    what_ = what;
    open_ = true;
    if (question)
        if (Text* text = question->GetComponent<Text>()) text->text = "For grown-ups: press " + Words(answer_);
    if (panel) panel->SetActive(true);
    Debug::Log("gate: asks before " + what);
}

void ParentalGate::Close(const char* why) {
    open_ = false;
    pass_ = nullptr;
    if (panel) panel->SetActive(false);
    Debug::Log(std::string("gate: ") + why + ", " + what_ + " not opened");
}

void ParentalGate::Press_digit(int digit) {
    if (!open_) return;
    // pressed_ indexes the digit expected next and stays below kDigits while the gate is open.
    // With 7, 2, 5 wanted, pressing 7 then 5 closes the gate at the second key.
    if (digit != answer_[static_cast<std::size_t>(pressed_)]) return Close("wrong key");
    if (++pressed_ < kDigits) return;
    // Passed: the gate goes before the action runs, which may open another screen or the gate again.
    std::function<void()> pass = std::move(pass_);
    // The action was moved to a local first, so if it calls Ask, the new request's state is not
    // overwritten by this cleanup.
    open_ = false;
    pass_ = nullptr;
    if (panel) panel->SetActive(false);
    Debug::Log("gate: passed, " + what_);
    if (pass) pass();
}

void ParentalGate::Cancel() {
    if (open_) Close("cancelled");
}

}  // namespace kp
