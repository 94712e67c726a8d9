/*
 * Provides a SQLite VFS named kp_fault that hands its work to the default VFS but returns a chosen
 * error code at chosen calls. Open wraps each file in a FaultFile whose method table leads back
 * here, and the calls that can fail ask ShouldFail before touching the real file. The count and
 * the plan sit in g_state, shared by all files opened through this VFS, so Arm must come before
 * the operations that are to be counted. Name registers the VFS and must run before a database is
 * opened with that name.
 */
#include "tests/engine/storage/FaultVfs.h"

#include <sqlite3.h>

namespace kp::test {
namespace {

// seen counts the operations of the planned kind since Arm, and fired stays true once one of them
// was failed. Disarm clears only armed, so fired can still be read afterwards.
struct State {
    FaultVfs::Plan plan;
    bool armed = false;
    int seen = 0;
    bool fired = false;
};
State g_state;

// Counts the call as well as judging it, so an operation must ask exactly once. With failAt 3 the
// matching calls give false, false, true and then false again, or true from there on if persistent
// is set. Calls of another kind do not move the count.
bool ShouldFail(FaultVfs::Op op) {
    if (!g_state.armed || op != g_state.plan.op || g_state.plan.failAt <= 0) return false;
    ++g_state.seen;
    const bool fail =
        g_state.seen == g_state.plan.failAt || (g_state.plan.persistent && g_state.seen > g_state.plan.failAt);
    g_state.fired = g_state.fired || fail;
    return fail;
}

// The real file sits right after our header in the block SQLite allocates (szOsFile covers both).
struct FaultFile {
    // Must stay the first member: SQLite holds a pointer to it, and Real and WriteOp cast that
    // pointer back to the whole FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }
// Any file not opened as a main database counts as Write, which takes in the log, journals and
// temporary files.
FaultVfs::Op WriteOp(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->mainDb ? FaultVfs::Op::Checkpoint : FaultVfs::Op::Write;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (ShouldFail(FaultVfs::Op::Read)) return g_state.plan.code;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The real write is skipped altogether, so a failed call leaves the file as it was, not half
    // written.
    if (ShouldFail(WriteOp(f))) return g_state.plan.code;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (ShouldFail(WriteOp(f))) return g_state.plan.code;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (ShouldFail(FaultVfs::Op::Sync)) return g_state.plan.code;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
// No fault kind covers the plain forwards from here down to Unfetch, so they neither fail by plan
// nor add to the count.
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory methods, which WAL mode uses, and Fetch and
// Unfetch are filled in. They forward without a check, so the default VFS's files must offer them
// too.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    // Cleared before the fault check, because SQLite looks at pMethods to decide whether to call
    // xClose. A planned open failure leaves it null, so Close never runs on a real file that was
    // not opened.
    wrapper->base.pMethods = nullptr;
    // Points just past the header, into the extra bytes that Build asks for in szOsFile.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (ShouldFail(FaultVfs::Op::Open)) return g_state.plan.code;
    const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, wrapper->real, flags, outFlags);
    // SQLite closes a file whose pMethods is set, even after a failed open.
    if (wrapper->real->pMethods) wrapper->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { RealVfs(vfs)->xDlError(RealVfs(vfs), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { RealVfs(vfs)->xDlClose(RealVfs(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return RealVfs(vfs)->xSleep(RealVfs(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

// The static local is built once and keeps its address for the life of the process, which SQLite
// needs because it links the struct into its own list.
sqlite3_vfs* Build() {
    static sqlite3_vfs vfs = [] {
        // A null name asks for the default VFS. It is kept in pAppData, where RealVfs finds it
        // again.
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        // Version 2 is the one that adds xCurrentTimeInt64. The system-call members of version 3
        // stay null, and SQLite does not look at them at this version.
        v.iVersion = 2;
        v.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
        v.mxPathname = real->mxPathname;
        v.zName = "kp_fault";
        v.pAppData = real;
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xDlOpen = DlOpen;
        v.xDlError = DlError;
        v.xDlSym = DlSym;
        v.xDlClose = DlClose;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = GetLastError;
        v.xCurrentTimeInt64 = CurrentTimeInt64;
        return v;
    }();
    return &vfs;
}

}  // namespace

const char* FaultVfs::Name() {
    static const char* name = [] {
        sqlite3_vfs* vfs = Build();
        // Runs once, inside the static's initializer. The 0 leaves the default VFS in place, so
        // only connections that ask for kp_fault by name meet the faults.
        sqlite3_vfs_register(vfs, 0);
        return vfs->zName;
    }();
    return name;
}

// Replaces the whole state, so a count or a fired flag from an earlier run cannot carry over.
void FaultVfs::Arm(const Plan& plan) { g_state = State{plan, true, 0, false}; }
void FaultVfs::Disarm() { g_state.armed = false; }
bool FaultVfs::Fired() { return g_state.fired; }

}  // namespace kp::test
