// services: fetched and current remote values, shared by the real client and its double.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace kp {

using RemoteValues = std::map<std::string, double>;

class RemoteValueStore {
public:
    void SetFetched(RemoteValues values);
    bool Activate();
    double Get(const std::string& key) const;

private:
    std::optional<RemoteValues> fetched_;
    RemoteValues current_;
};

}  // namespace kp
