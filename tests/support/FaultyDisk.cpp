/*
 * Puts a file layer of its own in front of SQLite's default one and makes chosen calls fail
 * according to one process-wide state. The constructor copies the default layer, replaces some of
 * its calls and registers the copy as the new default. Files opened through it carry a method
 * table that checks the state where a failure is wanted and otherwise hands the call to the real
 * file. The state is read at each call, so a switch also reaches files that are already open.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace gp::test {

namespace {

using State = FaultyDisk::State;

State current = State::Healthy;
sqlite3_vfs* base = nullptr;
// SQLite keeps a pointer to a registered layer rather than a copy, so this has to outlive the
// registration and cannot be a local.
sqlite3_vfs faulty{};
// The system's error of the last failure made here, for SQLite's question
// that follows it: the real layer answers with errno, which SQLite's own
// calls in between (a probe for a journal that is not there) may have
// changed, and the store must not lean on that luck in its tests.
int injected = 0;

// A file of ours: the real one follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite knows only a sqlite3_file pointer, and the casts to File
    // rely on both having the same address.
    sqlite3_file header;
    // Points into the same block, so it is never freed on its own.
    sqlite3_file* real;
    const char* name;  // the database's name when this is its main file, else nullptr
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Records the system error in both places and returns the SQLite code, so a caller can fail in one
// statement.
int Fail(int code, int error) {
    errno = injected = error;
    return code;
}

// Gives -1 for a file that cannot be found, which keeps it apart from an empty one of size 0.
int64_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

int Close(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    const int rc = r->pMethods->xClose(r);
    r->pMethods = nullptr;
    return rc;
}

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (current == State::Broken) return Fail(SQLITE_IOERR_READ, EIO);
    sqlite3_file* r = Real(f);
    return r->pMethods->xRead(r, out, amount, offset);
}

int Write(sqlite3_file* f, const void* bytes, int amount, sqlite3_int64 offset) {
    sqlite3_file* r = Real(f);
    if (current == State::ReadOnly) return Fail(SQLITE_IOERR_WRITE, EROFS);
    if (current == State::Broken) return Fail(SQLITE_IOERR_WRITE, EIO);
    // Only growth fails. In a file of 4096 bytes, 4096 bytes written at offset 0 end at 4096 and
    // pass; at offset 4096 they would end at 8192 and are refused. A size that cannot be read
    // counts as full too.
    if (current == State::Full) {
        sqlite3_int64 size = 0;
        if (r->pMethods->xFileSize(r, &size) != SQLITE_OK || offset + amount > size) return Fail(SQLITE_FULL, ENOSPC);
    }
    return r->pMethods->xWrite(r, bytes, amount, offset);
}

// A full disk lets this through, since cutting a file needs no new space.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (current == State::ReadOnly) return Fail(SQLITE_IOERR_TRUNCATE, EROFS);
    sqlite3_file* r = Real(f);
    return r->pMethods->xTruncate(r, size);
}

int Sync(sqlite3_file* f, int flags) {
    if (current == State::Broken) return Fail(SQLITE_IOERR_FSYNC, EIO);
    sqlite3_file* r = Real(f);
    return r->pMethods->xSync(r, flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// The shared memory lives in "<database>-shm", which the real layer makes
// and grows itself.
int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
    const char* name = reinterpret_cast<File*>(f)->name;
    // Files other than a main database have no name here and go straight to the real layer.
    if (name && current != State::Healthy) {
        const int64_t size = SizeOf(std::string(name) + "-shm");
        if (current == State::ReadOnly && size < 0) return Fail(SQLITE_CANTOPEN, ENOENT);
        if (current == State::Broken) return Fail(SQLITE_IOERR_SHMOPEN, EIO);
        // Regions count from 0, so region 1 of 32768 bytes needs a file of 65536. A region that
        // already fits, or a request that does not ask to extend, is passed on.
        if (current == State::Full && extend && size < int64_t(region + 1) * regionSize)
            return Fail(SQLITE_IOERR_SHMSIZE, ENOSPC);
    }
    return Real(f)->pMethods->xShmMap(Real(f), region, regionSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), offset, p); }

// Filled by position, so the order must follow SQLite's struct. The leading 3 is the interface
// version, without which SQLite would not use the shared memory and fetch calls at the end.
const sqlite3_io_methods kMethods = {
    3,        Close,  Read,        Write,      Truncate, Sync,  FileSize,   Lock,    Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,     ShmMap, ShmLock, ShmBarrier,
    ShmUnmap, Fetch,  Unfetch,
};

// Rounds the size of File up to a multiple of 16, so the real file behind it is suitably aligned:
// 24 bytes become (24 + 15) & ~15 = 32.
constexpr size_t kRealAt = (sizeof(File) + 15) & ~size_t(15);

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Cleared before anything can fail: SQLite closes a file after a failed open only when its
    // methods are set.
    file->header.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealAt);
    file->name = (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr;
    // Temporary files come without a name and are left to the real layer in every state.
    if (name && (flags & SQLITE_OPEN_READWRITE)) {
        if (current == State::ReadOnly) {
            // As the real layer does when the folder refuses a file opened
            // for writing: it opens it for reading, or fails when it is not there.
            if (SizeOf(name) < 0) return Fail(SQLITE_CANTOPEN, EROFS);
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK && file->real->pMethods) file->header.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (current == State::ReadOnly) return Fail(SQLITE_IOERR_DELETE, EROFS);
    return base->xDelete(base, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = base->xAccess(base, name, flags, out);
    // Only the question whether the file can be written is overruled; whether it exists is still
    // answered truthfully.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && current == State::ReadOnly) *out = 0;
    return rc;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return base->xFullPathname(base, name, size, out);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    // Handed out once and then cleared, so a later question about a real failure gets the real
    // layer's answer.
    const int error = injected;
    injected = 0;
    return error ? error : base->xGetLastError(base, size, out);
}

}  // namespace

// Only one may live at a time: the state is shared, and a second would find the first as the
// default and take it for the real layer.
FaultyDisk::FaultyDisk(State state) {
    base = sqlite3_vfs_find(nullptr);
    // Copying keeps the calls not replaced below, such as those for time and randomness, working
    // as in the real layer.
    faulty = *base;
    faulty.zName = "glimmerpop-faulty-disk";
    // SQLite allocates this many bytes for each file, so it has to cover our File, its padding and
    // whatever the real layer needs.
    faulty.szOsFile = int(kRealAt) + base->szOsFile;
    faulty.xOpen = Open;
    faulty.xDelete = Delete;
    faulty.xAccess = Access;
    faulty.xFullPathname = FullPathname;
    faulty.xGetLastError = GetLastError;
    faulty.pNext = nullptr;
    current = state;
    injected = 0;
    // The 1 makes it the default, so code that opens a database without naming a layer gets this
    // one.
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    // Set back first, so a file still open through this layer simply passes its calls on from
    // here.
    current = State::Healthy;
    sqlite3_vfs_unregister(&faulty);
}

void FaultyDisk::Set(State state) { current = state; }
FaultyDisk::State FaultyDisk::state() const { return current; }

}  // namespace gp::test
