#pragma once
// A disk that fails the way real ones do, under SQLite: while one lives it
// is the process's default SQLite file layer, over the machine's own, so
// the save store and the outside services meet the failures in their real
// code paths. Switched by the test at any moment:
//   Healthy   everything passes through;
//   Full      a write that would make a file longer fails with "no space
//             left on the device", and so does the shared memory SQLite
//             maps beside a database when it would have to grow; what a
//             file already holds can be written again, as on a real full disk;
//   ReadOnly  a read-only folder: nothing can be made, a file opened for
//             writing is opened for reading only, writes, deletes and
//             shared memory that does not exist yet fail with "read-only";
//   Broken    the disk reports an error on every read.
// A read-only folder or a full disk cannot be made for a test that may run
// as root in a container: root writes through permissions, and mounting a
// small or read-only file system needs rights CI may lack.
// Only SQLite's files are reached; renames and other files are not.
namespace gp::test {

class FaultyDisk final {
public:
    enum class State { Healthy, Full, ReadOnly, Broken };

    explicit FaultyDisk(State state = State::Healthy);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Set(State state);
    State state() const;
};

}  // namespace gp::test
