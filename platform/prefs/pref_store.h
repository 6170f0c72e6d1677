#pragma once
// Key-value preference store in one SQLite database file: text, 64-bit integer and float
// values by text key. The game's store is PrefStore::Main(), the file "prefs.sqlite3" in the
// data folder.
//
// Values and kinds
//   - A key holds one value of one kind (text, integer or float). A Set replaces the value and
//     the kind. Each Get answers its own kind only: reading a text key with GetInt (or an
//     integer key with GetFloat, and so on) answers the fallback, as does a missing key.
//   - Keys and text values are byte strings (UTF-8 expected, not checked); empty text and
//     embedded NUL bytes are kept as given. All SQL uses bound parameters.
//   - Floats are stored as SQLite REAL and read back exactly. NaN cannot be stored (the write
//     answers false); infinities can.
//
// Durability
//   - Every write is its own committed transaction before the call returns; nothing is left
//     pending at exit.
//   - The database runs in WAL mode with synchronous=NORMAL: each commit is atomic and survives
//     a crash of the game; a power cut may lose the last few commits but never corrupts the
//     file. Where WAL is not available (a file system without shared memory) the store uses a
//     rollback journal with synchronous=FULL, which gives the same guarantees more slowly.
//
// Failures never stop the game
//   - A file that is not a readable store (garbage or truncated bytes, not a database, another
//     program's schema) is moved aside as "<file>.corrupt-<unix seconds>" with a warning that
//     names both paths (its -wal/-shm companions likewise), and the store starts empty in a
//     fresh file. The damaged file is never overwritten or deleted.
//   - When the file cannot be opened for other reasons (no permission, a missing folder that
//     cannot be created, the file stays locked by another process) an error is logged and
//     the store keeps its values in memory for this run (inMemory() answers true); a file that
//     can be read but not written is first copied into memory so its values still show.
//     Close() and a later call retry the file.
//   - A write that fails logs one line (naming the key and the file, never the value) and
//     answers false; the stored value is then unchanged. A write waits at most half a second
//     for another process holding the file's write lock. A read that fails logs and answers
//     the fallback.
//
// Threads: meant for the main thread; every call takes an internal lock, so a call from
// another thread is safe but waits.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PrefStore {
public:
    // Opens (or creates) the database at `file`; the folder is created when missing.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The game's store on Paths::DataDir() / "prefs.sqlite3", opened on first use. The object
    // lives for the whole process; after Close() the next call reopens it in the data folder
    // current at that moment (so a changed --data-dir, or a test's temp folder, takes effect).
    static PrefStore& Main();

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool SetString(std::string_view key, std::string_view value);
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    bool SetInt(std::string_view key, int64_t value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    // True when the key is gone afterwards (also when it never existed).
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key, sorted by bytes. For debugging and tools.
    std::vector<std::string> Keys() const;

    // Closes the database file. The next call on this store opens it again (Main(): in the
    // current data folder). Nothing is lost: every write was already committed.
    void Close();
    // Opens the database file now unless it is open, as the first call would: a start-up
    // can do it on a worker thread while the main thread goes on (calls meanwhile wait).
    void Open();

    // The database file this store uses (for Main(), the one of its last opening; empty before
    // its first use).
    std::filesystem::path path() const;
    // True while the values live in memory only because the file could not be opened.
    bool inMemory() const;

private:
    struct Impl;
    struct MainTag {};
    explicit PrefStore(MainTag);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
