// unicorn: the skin slot update of the stable's skeletons: set a slot's setup attachment in the
// shared skeleton data, then re-initialise the display so that the change shows.
#pragma once
#include <string>
#include <vector>

namespace kp {

class SkeletonAnimation;

class SkinSlot {
public:
    // False (logged, `who` naming the caller) without a skeleton or when the slot is missing.
    static bool Update(SkeletonAnimation* ske, const std::string& slot, const std::string& attachment, const char* who);
    // Entry `index` of `list`, empty (logged) outside it.
    static const std::string* At(const std::vector<std::string>& list, int index, const char* what);
};

}  // namespace kp
