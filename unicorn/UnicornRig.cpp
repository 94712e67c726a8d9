/*
 * Builds the unicorn's skeletons in code: bones first, then slots with their pictures, then the
 * animations that key those bones. The local Rig class wraps one SkeletonData and does the
 * repeated work of scaling pictures and filling slots with wardrobe items. The name lists supply
 * both the attachment names and, behind an optional prefix, the picture names, so one item name
 * fits either size of unicorn. Within a skeleton the order of the slots is the drawing order, back
 * to front, so moving a line changes what covers what.
 */
#include "unicorn/UnicornRig.h"

namespace kp {
namespace {

// Numbers run from 0: Numbered("uni_horn_") gives "uni_horn_0" to "uni_horn_5" with the default
// count of 6.
std::vector<std::string> Numbered(const std::string& prefix, int count = UnicornRig::kItems) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(prefix + std::to_string(k));
    return out;
}

// Skeleton data whose attachments draw the pictures named `pictures` + their own names.
class Rig {
public:
    Rig(const std::string& name, std::string pictures)
        : data_(std::make_shared<SkeletonData>(name)), pictures_(std::move(pictures)) {}
    // The constness covers only the pointer: a const Rig still hands out data that can be changed,
    // which its own const methods rely on.
    SkeletonData& operator*() const { return *data_; }
    SkeletonData* operator->() const { return data_.get(); }
    SkeletonDataPtr data() const { return data_; }

    // A picture of `w` x `h` reference pixels, placed on its bone.
    AttachmentData Picture(const std::string& sprite, float w, float h, Vector2 offset, float rotation = 0.f) const {
        // Pixels become world units here: a 120 by 160 picture is 1.2 by 1.6 units. The prefix
        // goes into the picture's name only.
        return {pictures_ + sprite, offset, {w / UnicornRig::kPixelsPerUnit, h / UnicornRig::kPixelsPerUnit}, rotation};
    }
    // Every item of a list on one slot, the first as the setup attachment.
    void Items(const char* slot, int bone, const std::vector<std::string>& names, float w, float h, Vector2 offset,
               float rotation = 0.f) const {
        // The list must not be empty, as its first name is taken without a check.
        data_->AddSlot(slot, bone, names.front());
        // The attachment keeps the plain item name while its picture takes the prefix: with
        // "run_", "uni_tail_0" draws "run_uni_tail_0". The items of one slot share size, offset
        // and turn, so changing the item does not shift it.
        for (const std::string& n : names) data_->AddAttachment(slot, n, Picture(n, w, h, offset, rotation));
    }
    void Fixed(const char* slot, int bone, const std::string& sprite, float w, float h, Vector2 offset,
               float rotation = 0.f) const {
        data_->AddSlot(slot, bone, sprite);
        data_->AddAttachment(slot, sprite, Picture(sprite, w, h, offset, rotation));
    }

private:
    SkeletonDataPtr data_;
    std::string pictures_;
};

}  // namespace

std::vector<std::string> UnicornRig::Horns() { return Numbered("uni_horn_"); }
std::vector<std::string> UnicornRig::Hairs() { return Numbered("uni_hair_"); }
std::vector<std::string> UnicornRig::Heads() { return Numbered("uni_piece_"); }
std::vector<std::string> UnicornRig::Nails() { return Numbered("uni_hoof_"); }
std::vector<std::string> UnicornRig::Tails() { return Numbered("uni_tail_"); }
std::vector<std::string> UnicornRig::BigHorns() { return Numbered("big_horn_"); }
std::vector<std::string> UnicornRig::BigHairs() { return Numbered("big_hair_"); }
std::vector<std::string> UnicornRig::BigHeads() { return Numbered("big_piece_"); }
std::vector<std::string> UnicornRig::BigHeads2() { return Numbered("big_bow_"); }
std::vector<std::string> UnicornRig::WingPictures() { return {"uni_wing_3", "uni_wing_4", "uni_wing_5"}; }

SkeletonDataPtr UnicornRig::Body(const std::string& pictures) {
    Rig d("unicorn_body", pictures);
    const int root = d->AddBone("root");
    const int torso = d->AddBone("torso", root, {0.f, 1.55f});
    // Offsets count from the parent bone: the tail sits at (-1.15, 1.85) from the root, and it
    // rises with the torso as the body breathes.
    const int tail = d->AddBone("tail", torso, {-1.15f, 0.3f});
    const int neck = d->AddBone("neck", torso, {0.95f, 0.45f});
    // The horn and the legs hang from the root, not the torso, so breathing does not lift them.
    const int horn = d->AddBone("horn", root, {1.22f, 3.5f});
    // Near and far legs at the shoulders and hips; the far ones are drawn behind the body.
    const int frontNear = d->AddBone("leg_front", root, {1.0f, 0.95f});
    const int backNear = d->AddBone("leg_back", root, {-0.6f, 0.95f});
    const int frontFar = d->AddBone("leg_front_far", root, {0.7f, 1.0f});
    const int backFar = d->AddBone("leg_back_far", root, {-0.9f, 1.0f});
    const std::vector<std::string> hooves = Nails();
    // Each hoof is placed on the same bone as its leg, so the two swing together; the shared
    // offsets keep the four legs alike.
    const Vector2 legPicture{0.f, -0.35f}, hoofPicture{0.f, -0.84f};

    d.Items("d1", tail, Tails(), 120, 160, {-0.35f, -0.5f});
    d.Fixed("leg3", frontFar, "uni_leg_far", 42, 100, legPicture);
    d.Items("n3", frontFar, hooves, 50, 30, hoofPicture);
    d.Fixed("leg4", backFar, "uni_leg_far", 42, 100, legPicture);
    d.Items("n4", backFar, hooves, 50, 30, hoofPicture);
    d.Fixed("body", torso, "uni_body", 250, 135, {0.f, 0.f});
    // Added after the body and so drawn over it, as are the near legs and the horn below.
    d.Fixed("neck", neck, "uni_neck", 90, 150, {0.15f, 0.55f}, -25.f);
    d.Fixed("leg1", frontNear, "uni_leg", 42, 100, legPicture);
    d.Items("n1", frontNear, hooves, 50, 30, hoofPicture);
    d.Fixed("leg2", backNear, "uni_leg", 42, 100, legPicture);
    d.Items("n2", backNear, hooves, 50, 30, hoofPicture);
    d.Items("h1", horn, Horns(), 42, 90, {0.05f, 0.4f}, -20.f);

    // Breathing: the body rises and settles, the tail swishes.
    d->AddAnimation("idle", 2.4f)
        .Key(torso, {0.f})
        .Key(torso, {1.2f, 0.f, 0.04f})
        .Key(torso, {2.4f})
        .Key(tail, {0.f})
        .Key(tail, {1.2f, 0.f, 0.f, 8.f})
        .Key(tail, {2.4f});
    return d.data();
}

SkeletonDataPtr UnicornRig::Head(const std::string& pictures) {
    Rig d("unicorn_head", pictures);
    const int root = d->AddBone("root");
    const int mane = d->AddBone("mane", root, {-0.2f, 0.2f});
    // The hair comes before the face and is drawn behind it; the head piece follows and lies on
    // top.
    d.Items("t1", mane, Hairs(), 150, 190, {-0.35f, -0.75f});
    d.Fixed("face", root, "uni_face", 145, 120, {0.1f, 0.f});
    d.Items("b1", root, Heads(), 75, 75, {-0.32f, 0.58f});
    // A key holds a time, then x, y and a turn; values left out are 0. The last key repeats the
    // first, so the loop closes without a jump.
    d->AddAnimation("idle", 2.4f).Key(mane, {0.f}).Key(mane, {1.2f, 0.f, 0.f, -4.f}).Key(mane, {2.4f});
    return d.data();
}

SkeletonDataPtr UnicornRig::Wing(const std::string& pictures) {
    Rig d("unicorn_wing", pictures);
    const int root = d->AddBone("root");
    const int wing = d->AddBone("wing", root);
    // The slot and its first attachment share the name "w1". Here the attachment names differ from
    // the picture names, so a skin change asks for "w1" or "w2", not for "uni_wing_1".
    d->AddSlot("w1", wing, "w1");
    d->AddAttachment("w1", "w1", d.Picture("uni_wing_1", 200, 150, {-0.55f, 0.6f}));
    // Same size and offset as the first wing, so swapping them leaves the wing's root in place.
    d->AddAttachment("w1", "w2", d.Picture("uni_wing_2", 200, 150, {-0.55f, 0.6f}));
    d->AddAnimation("idle", 1.6f).Key(wing, {0.f}).Key(wing, {0.8f, 0.f, 0.f, 10.f}).Key(wing, {1.6f});
    return d.data();
}

SkeletonDataPtr UnicornRig::WingOf(const std::string& picture, const std::string& pictures) {
    // The picture's name makes the skeleton's name distinct, such as "unicorn_uni_wing_3".
    Rig d("unicorn_" + picture, pictures);
    const int root = d->AddBone("root");
    const int wing = d->AddBone("wing", root);
    d.Fixed("w", wing, picture, 200, 150, {-0.55f, 0.6f});
    d->AddAnimation("idle", 1.6f).Key(wing, {0.f}).Key(wing, {0.8f, 0.f, 0.f, 10.f}).Key(wing, {1.6f});
    return d.data();
}

SkeletonDataPtr UnicornRig::FeedingHead() {
    Rig d("unicorn_feeding_head", "");
    const int root = d->AddBone("root");
    const int head = d->AddBone("head", root);
    // The jaw is a child of the head: it follows the idle rise and adds its own drop when eating.
    const int jaw = d->AddBone("jaw", head, {0.85f, -0.8f});
    // The slot names contain spaces and are looked up as written, so they must match the callers'
    // text exactly.
    d.Items("t 1", head, BigHairs(), 290, 360, {-0.95f, -0.35f});
    d.Items("b 1 2", head, BigHeads2(), 80, 80, {-1.55f, -0.35f});
    // Drawn before the face, so the face covers the jaw where they overlap.
    d.Fixed("jaw", jaw, "big_jaw", 150, 75, {0.05f, -0.05f});
    d.Fixed("face", head, "big_face", 330, 290, {0.15f, 0.f});
    d.Items("s 2", head, BigHorns(), 90, 190, {0.55f, 1.6f}, -20.f);
    d.Items("b1 1", head, BigHeads(), 150, 150, {-0.75f, 1.25f});
    d->AddAnimation("idle", 2.4f).Key(head, {0.f}).Key(head, {1.2f, 0.f, 0.05f}).Key(head, {2.4f});
    // Three chews: the jaw drops and closes.
    SkeletonAnimationData& eat = d->AddAnimation("Eat", 0.9f);
    // Each chew takes 0.3 seconds: closed at 0, 0.3 and 0.6, open at 0.15, 0.45 and 0.75. The
    // closed key that starts one chew also ends the one before.
    for (int k = 0; k < 3; ++k) {
        const float t = 0.3f * static_cast<float>(k);
        eat.Key(jaw, {t}).Key(jaw, {t + 0.15f, 0.f, -0.14f, 6.f});
    }
    // The third chew has no successor to close it, so this key brings the jaw back by the end of
    // the animation.
    eat.Key(jaw, {0.9f});
    return d.data();
}

}  // namespace kp
