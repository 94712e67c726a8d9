/*
 * Lets a button bind click_moregame by name and passes the address it carries, unchanged, to the
 * application's URL opener.
 */
#include "shell/more_game.h"

#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"

namespace kp {

const ClassInfo& more_game::StaticClass() {
    static const ClassInfo info("more_game", {KP_OP(more_game, click_moregame)});
    return info;
}

void more_game::click_moregame(const std::string& url) { Services::Urls().Open(url); }

}  // namespace kp
