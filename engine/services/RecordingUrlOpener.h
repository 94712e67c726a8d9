// services: test double of the address opener; keeps the addresses that passed the check.
#pragma once
#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace kp {

class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& Opened() const;

protected:
    void Launch(const std::string& url) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace kp
