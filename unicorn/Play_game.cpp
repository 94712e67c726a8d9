/*
 * Drops random items along a line for as long as the scene runs. Start picks the list once from
 * the regime of Shove_Move, so a later change of regime has no effect here, and Spawn then loops
 * on its own copy.
 */
#include "unicorn/Play_game.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "unicorn/Shove_Move.h"

namespace kp {

const ClassInfo& Play_game::StaticClass() {
    static const ClassInfo info("Play_game");
    return info;
}

void Play_game::Start() {
    const Shove_Move* game = Shove_Move::Instance.get().get();
    if (!game) Debug::Log("Play_game: no live Shove_Move; the water items fall");
    const bool apples = game && game->My_Regime == Shove_Move::Type_Game::Apple_Regime;
    std::vector<TemplateRef> list = apples ? Apples : Waters;
    // Empty entries go from the copy, not from the field, so Spawn can use each draw without a
    // null test.
    std::erase(list, nullptr);
    if (list.empty()) {
        Debug::Log("Play_game: no item to spawn on " + gameObject()->Path());
        return;
    }
    StartCoroutine(Spawn(std::move(list)));
}

// Runs until the scene ends.
Routine Play_game::Spawn(std::vector<TemplateRef> list) {
    for (;;) {
        // The wait comes first, so nothing falls at the very start, and its length is drawn anew
        // for each item.
        co_await Wait(Random::Range(kMinWait, kMaxWait));
        const TemplateRef& item = list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
        const float left = Left ? Left->transform()->position().x : 0.f;
        // Without Right the line shrinks to the single x of Left, and without both to x 0.
        const float right = Right ? Right->transform()->position().x : left;
        const float x = Random::Range(left, right);
        // Where it falls, for a look at a play and for the scripts that catch it.
        char line[96];
        std::snprintf(line, sizeof line, "Play_game: %s at x %.2f", item->name().c_str(), static_cast<double>(x));
        Debug::Log(line);
        Instantiate(item, {x, transform()->position().y, 0.f}, Quaternion::Identity());
    }
}

}  // namespace kp
