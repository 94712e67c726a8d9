// A record with a field of every kind a record can list, so the record target covers them all.
#pragma once
#include <string>
#include <vector>

#include "engine/storage/RecordFields.h"

namespace kp::fuzz {

struct AllFields {
    int level = 0;
    float speed = 0;
    bool sound = false;
    std::string style;
    std::vector<bool> unlock;
    std::vector<int> scores;
    void Fields(RecordFields& f) {
        f.Field("level", level);
        f.Field("speed", speed);
        f.Field("sound", sound);
        f.Field("style", style);
        f.Field("unlock", unlock);
        f.Field("scores", scores);
    }
};

}  // namespace kp::fuzz
