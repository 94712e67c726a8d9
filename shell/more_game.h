// shell: a more-games button: opens a store page or web address with the system.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Operations.h"

namespace kp {

class more_game : public Behaviour {
    KP_CLASS(more_game)
public:
    // Opens `url`; the address opener refuses anything that is not a web or store address.
    void click_moregame(const std::string& url);
};

}  // namespace kp
