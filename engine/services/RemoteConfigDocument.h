// services: the remote configuration's document, a JSON object whose number members are the
// values. Any body is read without throwing: bytes that are not UTF-8 are replaced first, so a
// stray byte in a text member costs that member, not the numbers beside it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/RemoteValueStore.h"

namespace kp {

struct RemoteConfigDocument {
    std::optional<RemoteValues> values;  // nullopt when the body is not a JSON object
    std::vector<std::string> notes;      // one log line per member left out

    static RemoteConfigDocument Parse(std::string_view body);
};

}  // namespace kp
