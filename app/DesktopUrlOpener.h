// app: opens checked addresses with the desktop's handler through SDL.
#pragma once
#include "engine/services/UrlOpener.h"

namespace kp {

class DesktopUrlOpener final : public UrlOpener {
protected:
    void Launch(const std::string& url) override;
};

}  // namespace kp
