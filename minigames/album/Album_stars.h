// album: the stars earned on each picture of the tracing album (0 to 3, by the picture's place
// in the album), kept as JSON under their own key.
#pragma once
#include <vector>

namespace kp {

class RecordFields;

struct Album_stars {
    static constexpr const char* kKey = "album_stars";
    static constexpr int kMost = 3;

    std::vector<int> stars;

    void Fields(RecordFields& fields);

    // The stored record, read entry by entry; a damaged text is kept aside by the reader.
    static Album_stars Load();
    void Store() const;
    // 0 for a picture never traced, an index out of range, or a stored value that is no star count.
    int Of(int picture) const;
    // Keeps the better of the stored and the new count; false when nothing changed.
    bool Earn(int picture, int count);
};

}  // namespace kp
