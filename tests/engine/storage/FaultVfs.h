// A SQLite VFS over the default one that fails the k-th file operation of one kind, as SQLite's own
// fault tests do. Single-threaded: the plan is global.
#pragma once

namespace kp::test {

class FaultVfs {
public:
    enum class Op { Open, Read, Write };  // Write counts writes, truncations and syncs
    struct Plan {
        Op op = Op::Write;
        int failAt = 0;           // 1-based count of operations of kind op; 0 never fails
        bool persistent = false;  // every later operation of that kind fails too
        int code = 0;             // the SQLite error code returned
    };

    // Registers the VFS on first use; pass the name to SettingsStore::OpenOptions.
    static const char* Name();
    static void Arm(const Plan& plan);
    static void Disarm();
    // Whether an operation failed since Arm.
    static bool Fired();
};

}  // namespace kp::test
