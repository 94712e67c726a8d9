/*
 * Joins the sound groups supplied by the scene list's entries, in list order, once on the first
 * call; later calls return the same vector.
 */
#include "content/SoundGroups.h"

#include "content/Minigames.h"

namespace kp::content {

const std::vector<SoundBank::Group>& SoundGroups() {
    static const std::vector<SoundBank::Group> groups = [] {
        std::vector<SoundBank::Group> all;
        for (const SceneEntry& e : Minigames())
            if (e.sounds)
                for (SoundBank::Group& g : e.sounds()) all.push_back(std::move(g));
        return all;
    }();
    return groups;
}

}  // namespace kp::content
