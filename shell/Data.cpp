#include "shell/Data.h"

namespace kp {

RunStatic<bool> Data::Ok{true};

}  // namespace kp
