// A SQLite VFS over the default one that fails the k-th file operation of one kind, as SQLite's own
// fault tests do. Single-threaded: the plan is global.
#pragma once

namespace kp::test {

class FaultVfs {
public:
    // Write: writes and truncations of the log and journal files; Sync: every sync; Checkpoint:
    // writes and truncations of the database file itself, which in WAL mode only a checkpoint
    // (or a fresh file's first pages) makes.
    enum class Op { Open, Read, Write, Sync, Checkpoint };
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
