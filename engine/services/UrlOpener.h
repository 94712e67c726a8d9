// services: opening an address with the system (browser or store). Every opener applies the
// same check first, so no implementation sees a refused address.
#pragma once
#include <string>
#include <string_view>

namespace kp {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Passes an openable address (IsOpenableAddress) on; logs and ignores anything else.
    // Returns whether it was passed on.
    bool Open(std::string_view url);

protected:
    virtual void Launch(const std::string& url) = 0;
};

}  // namespace kp
