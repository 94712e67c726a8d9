// services: opens addresses with the desktop's handler (xdg-open), without a shell and without waiting.
#pragma once
#include <string>

#include "engine/services/UrlOpener.h"

namespace kp {

class SystemUrlOpener final : public UrlOpener {
public:
    // program is looked up on PATH; tests pass a script of their own.
    explicit SystemUrlOpener(std::string program = "xdg-open");

protected:
    void Launch(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace kp
