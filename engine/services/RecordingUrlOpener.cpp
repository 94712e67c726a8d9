/*
 * Stores each address passed to Launch() in order instead of opening it.
 */
#include "engine/services/RecordingUrlOpener.h"

namespace kp {

const std::vector<std::string>& RecordingUrlOpener::Opened() const { return opened_; }
void RecordingUrlOpener::Launch(const std::string& url) { opened_.push_back(url); }

}  // namespace kp
