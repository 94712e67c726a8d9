/*
 * Keeps one star count per picture in a vector that is read from and written to JSON as a whole. A
 * caller loads its own record, then asks Of or calls Earn on it. Earn changes that copy in memory
 * only, so Store must follow when it returns true.
 */
#include "minigames/album/Album_stars.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/RecordFields.h"

namespace kp {
namespace {
// Far more pictures than the album has: a record claiming more is damaged, not bigger.
constexpr int kMaxPictures = 1000;
}  // namespace

void Album_stars::Fields(RecordFields& fields) { fields.Field("stars", stars); }

Album_stars Album_stars::Load() {
    Album_stars record;
    JsonRecord::Load(kKey, record);
    if (record.stars.size() > std::size_t(kMaxPictures)) record.stars.resize(std::size_t(kMaxPictures));
    return record;
}

void Album_stars::Store() const { JsonRecord::Store(kKey, *this); }

int Album_stars::Of(int picture) const {
    if (picture < 0 || std::size_t(picture) >= stars.size()) return 0;
    const int n = stars[std::size_t(picture)];
    return n >= 0 && n <= kMost ? n : 0;
}

bool Album_stars::Earn(int picture, int count) {
    if (picture < 0 || picture >= kMaxPictures) {
        Debug::Log("Album_stars: there is no picture " + std::to_string(picture));
        return false;
    }
    count = std::clamp(count, 0, kMost);
    if (count <= Of(picture)) return false;
    // The places skipped over are filled with 0: a first result of 2 for picture 5 on an empty
    // record gives 0, 0, 0, 0, 0, 2.
    if (stars.size() <= std::size_t(picture)) stars.resize(std::size_t(picture) + 1, 0);
    stars[std::size_t(picture)] = count;
    return true;
}

}  // namespace kp
