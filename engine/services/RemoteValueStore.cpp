/*
 * Keeps fetched values apart until Activate replaces the whole current map, so a key absent from
 * the newer fetch reads as 0 again.
 */
#include "engine/services/RemoteValueStore.h"

#include <utility>

namespace kp {

void RemoteValueStore::SetFetched(RemoteValues values) { fetched_ = std::move(values); }

bool RemoteValueStore::Activate() {
    if (!fetched_) return false;
    current_ = std::move(*fetched_);
    // Moving from an optional leaves it engaged; without the reset a second Activate would return
    // true and install a moved-from map.
    fetched_.reset();
    return true;
}

double RemoteValueStore::Get(const std::string& key) const {
    auto found = current_.find(key);
    return found == current_.end() ? 0.0 : found->second;
}

}  // namespace kp
