// unicorn: the unicorn's skeletons and the attachments of every wardrobe item: the stable's
// body, head and wings, and the feeding view's large head. The stable, its feeding view and
// the runner build their unicorns from here, so an item looks the same everywhere.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace kp {

class UnicornRig {
public:
    static constexpr int kItems = 6;  // items in each wardrobe category
    // Units of a skeleton are world units: 100 reference pixels.
    static constexpr float kPixelsPerUnit = 100.f;

    // Attachment names by item (style value), each the name of its baked picture.
    static std::vector<std::string> Horns();
    static std::vector<std::string> Hairs();
    static std::vector<std::string> Heads();
    static std::vector<std::string> Nails();
    static std::vector<std::string> Tails();
    // The feeding head's horn, hair and the two parts of its head piece.
    static std::vector<std::string> BigHorns();
    static std::vector<std::string> BigHairs();
    static std::vector<std::string> BigHeads();
    static std::vector<std::string> BigHeads2();
    // Wing items 4 to 6: the pictures of Wing_anim entries 1 to 3.
    static std::vector<std::string> WingPictures();

    // Fresh data on each call: a skin slot update changes the data its displays share.
    // `pictures` names the baked size: the attachments draw the pictures `pictures` + their
    // own names ("run_uni_body" for the runner's smaller unicorn), at the size of the unicorn's
    // object; attachment names stay the item names whatever the size.
    // Slots "h1" (horn), "n1".."n4" (hooves), "d1" (tail); animation "idle".
    static SkeletonDataPtr Body(const std::string& pictures = "");
    // Slots "t1" (hair) and "b1" (head piece); animation "idle".
    static SkeletonDataPtr Head(const std::string& pictures = "");
    // Slot "w1" with the attachments "w1" and "w2"; animation "idle".
    static SkeletonDataPtr Wing(const std::string& pictures = "");
    // One flapping wing picture on slot "w" (Wing_anim entries 1 to 3).
    static SkeletonDataPtr WingOf(const std::string& picture, const std::string& pictures = "");
    // Slots "s 2", "t 1", "b1 1", "b 1 2"; animations "idle" and "Eat".
    static SkeletonDataPtr FeedingHead();

    // Where the parts sit, in the unicorn object's units: the head and the wings' objects.
    static constexpr float kHeadX = 1.35f, kHeadY = 3.05f;
    static constexpr float kWingX = -0.2f, kWingY = 2.05f;
    // The feeding head's mouth, in its own units, and the size of its area.
    static constexpr float kMouthX = 1.35f, kMouthY = -0.75f, kMouthW = 1.3f, kMouthH = 1.0f;
};

}  // namespace kp
