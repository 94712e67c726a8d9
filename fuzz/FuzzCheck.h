// What every fuzz target shares: a check that stops the run with the reason (libFuzzer keeps the
// input that made it fail), and a quiet debug log.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

#define KP_FUZZ_CHECK(condition)                                                                     \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

// Readers log every bad input; a fuzzer feeds millions.
#define KP_FUZZ_QUIET_LOG                                \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        kp::Debug::SetQuiet(true);                       \
        return 0;                                        \
    }
