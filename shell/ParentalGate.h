// shell: the parental gate in front of whatever leaves the app or costs money or attention
// (store pages, web addresses, rating, the parents' area, leaving a kiosk). A reading adult
// presses the three numbers written in words, in a new random order each time; a child who
// cannot read presses a wrong key sooner or later, and a wrong key closes the gate. Cancel
// (and the back key) close it too, back to where the child was.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/RunStatic.h"

namespace kp {

class Button;

class ParentalGate : public Behaviour {
    KP_CLASS(ParentalGate)
public:
    static RunStatic<Ref<ParentalGate>> Instance;
    static constexpr int kDigits = 3;

    Ref<GameObject> panel;     // shown while the gate asks
    Ref<GameObject> question;  // its Text reads the numbers to press, in words

    // Runs `pass` once the gate is passed; nothing on a wrong key or a cancel. Without a gate
    // in this run nothing runs (the safe side). `what` names the action in the debug log.
    static void Ask(const std::string& what, std::function<void()> pass);
    // Puts the gate in front of a button: its calls run only after the gate is passed.
    static void PutInFront(Button& button, const std::string& what);

    bool open() const { return open_; }
    // The numbers the open gate wants, in order (for the scenario runner).
    const std::array<int, kDigits>& answer() const { return answer_; }
    // The words the question shows for an answer: "three, seven, one".
    static std::string Words(const std::array<int, kDigits>& digits);

    // A keypad key, 1 to 9.
    void Press_digit(int digit);
    void Cancel();

    void Awake() override;
    void OnDestroy() override;

private:
    void Open(const std::string& what, std::function<void()> pass);
    void Close(const char* why);

    bool open_ = false;
    int pressed_ = 0;
    std::array<int, kDigits> answer_{};
    std::function<void()> pass_;
    std::string what_;
};

}  // namespace kp
