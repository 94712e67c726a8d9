// Checks a frame of a scene against the baked atlas: every picture drawn exists and is drawn
// at its baked size (the software renderer then copies it unscaled).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteLibrary.h"

namespace kp::test {

// The pictures of the frame drawn now that are missing or drawn at another size ("name WxH
// drawn at wxh"), each once. `ignore` lists pictures allowed to scale (none, usually).
inline std::set<std::string> PicturesOffTheirBakedSize(World& world, const SpriteLibrary& atlas) {
    world.Get<RenderModule>().Render();
    std::set<std::string> off;
    for (const DrawItem& item : world.Get<RenderModule>().lastList().items()) {
        if (item.kind != DrawKind::Sprite || item.sprite.empty()) continue;
        const SpriteLibrary::Picture* p = atlas.Find(item.sprite);
        if (!p) {
            off.insert(item.sprite + " missing");
            continue;
        }
        if (std::fabs(item.rect.width - float(p->w)) > 0.05f || std::fabs(item.rect.height - float(p->h)) > 0.05f)
            off.insert(item.sprite + " " + std::to_string(p->w) + "x" + std::to_string(p->h) + " drawn at " +
                       std::to_string(item.rect.width) + "x" + std::to_string(item.rect.height));
    }
    return off;
}

// The pictures of the frame, each once.
inline std::set<std::string> PicturesDrawn(World& world) {
    std::set<std::string> out;
    for (const DrawItem& item : world.Get<RenderModule>().lastList().items())
        if (item.kind == DrawKind::Sprite) out.insert(item.sprite);
    return out;
}

}  // namespace kp::test
