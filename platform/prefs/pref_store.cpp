#include "platform/prefs/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Platform {
namespace fs = std::filesystem;
namespace {

// Marks the database file as ours ("CCPF"), so another program's database is recognised.
constexpr int APPLICATION_ID = 0x43435046;
constexpr int SCHEMA_VERSION = 1;
// How long a call waits for another process (a second game instance) holding the file's lock.
constexpr int BUSY_TIMEOUT_MS = 500;

// No declared type on `value`: SQLite keeps each value's storage class as bound, and that class
// is the key's kind. Only this file binds values (integer, real or text). A CHECK on the kind
// is left out on purpose: with one, SQLite allocates and frees a scratch page cache on every
// upsert, which made writes about a third slower.
constexpr const char* CREATE_SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

constexpr const char* SQL_GET = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* SQL_HAS = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* SQL_UPSERT =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* SQL_DELETE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SQL_DELETE_ALL = "DELETE FROM prefs";
constexpr const char* SQL_KEYS = "SELECT key FROM prefs ORDER BY key";

// The sibling files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A key as it may appear in a log line: control bytes replaced, long keys cut.
std::string Printable(std::string_view key) {
    constexpr size_t MAX_SHOWN = 64;
    std::string out;
    for (char c : key.substr(0, MAX_SHOWN)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    if (key.size() > MAX_SHOWN) out += "...";
    return out;
}

// sqlite3_bind_text with a null pointer binds NULL; an empty view may carry one.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }

    // `cached`: kept for the life of the connection, which lets SQLite place it accordingly.
    int Prepare(sqlite3* db, const char* sql, bool cached = true) {
        Finalize();
        return sqlite3_prepare_v3(db, sql, -1, cached ? SQLITE_PREPARE_PERSISTENT : 0, &_stmt, nullptr);
    }
    void Finalize() {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Resets a cached statement when a call is done with it, whatever the outcome.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* s) : _s(s) {}
    ~ResetOnExit() { sqlite3_reset(_s); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
private:
    sqlite3_stmt* _s;
};

enum class OpenResult { Ok, Damaged, Unavailable, ReadOnly };

int QueryInt(sqlite3* db, const char* sql, int64_t* out) {
    Statement s;
    int rc = s.Prepare(db, sql, false);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) *out = sqlite3_column_int64(s.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryText(sqlite3* db, const char* sql, std::string* out) {
    Statement s;
    int rc = s.Prepare(db, sql, false);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        *out = text ? text : "";
    }
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Inspection {
    OpenResult result = OpenResult::Ok;
    int rc = SQLITE_OK;   // the failing SQLite code when result is Unavailable
    bool fresh = false;   // an empty database, not yet set up
    std::string why;
};

// Decides whether an open connection holds one of our stores, an empty database, or something
// else. A damaged file often opens fine and fails only when pages are read, so every page is
// checked now (the store is small) rather than meeting the damage in the middle of a run.
Inspection Inspect(sqlite3* db) {
    Inspection out;
    auto failed = [&](int rc) {
        out.rc = rc;
        out.why = sqlite3_errmsg(db);
        out.result = IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
        return out;
    };
    std::string check;
    if (int rc = QueryText(db, "PRAGMA quick_check(1)", &check); rc != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        out.why = "integrity check: " + check;
        out.result = OpenResult::Damaged;
        return out;
    }
    int64_t appId = 0, version = 0, objects = 0, tables = 0;
    int rc;
    if ((rc = QueryInt(db, "PRAGMA application_id", &appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", &version)) != SQLITE_OK ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &tables)) !=
            SQLITE_OK)
        return failed(rc);
    out.fresh = objects == 0 && appId == 0;
    if (out.fresh) return out;
    if (appId != APPLICATION_ID || tables != 1) {
        out.why = "not a preference store of this game";
        out.result = OpenResult::Damaged;
    } else if (version > SCHEMA_VERSION) {
        out.why = "written by a newer version (schema " + std::to_string(version) + ")";
        out.result = OpenResult::Damaged;
    }
    return out;
}

// Failures that come from permissions rather than from the file or the system being busy.
bool IsPermission(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY || primary == SQLITE_AUTH;
}

std::string UriPath(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

}  // namespace

struct PrefStore::Impl {
    explicit Impl(std::function<fs::path()> locate) : _locate(std::move(locate)) {}
    ~Impl() { CloseLocked(); }

    std::mutex _mutex;
    std::function<fs::path()> _locate;   // the file to open at the next opening
    fs::path _path;
    sqlite3* _db = nullptr;
    bool _opened = false;   // an opening was attempted since the last Close
    bool _memory = false;
    int _lastRc = SQLITE_OK;   // the SQLite code of the last failed opening step

    Statement _get, _has, _upsert, _delete, _deleteAll, _keys;

    // --- opening and closing ---------------------------------------------------------------

    bool EnsureOpen() {
        if (!_opened) OpenLocked();
        return _db != nullptr;
    }

    void OpenLocked() {
        CloseLocked();
        _opened = true;
        _path = _locate();
        std::string why;
        switch (OpenFile(&why)) {
            case OpenResult::Ok:
                return;
            case OpenResult::ReadOnly: {
                Log::Error("prefs: " + _path.string() + " is read-only; changes are kept in memory for this run");
                sqlite3* file = std::exchange(_db, nullptr);
                OpenMemory(file);
                sqlite3_close_v2(file);
                return;
            }
            case OpenResult::Unavailable: {
                CloseDb();
                sqlite3* snapshot = IsPermission(_lastRc) ? OpenSnapshot() : nullptr;
                Log::Error("prefs: cannot open " + _path.string() + " (" + why +
                           "); preferences are kept in memory for this run" +
                           (snapshot ? ", starting from the values saved in the file" : ""));
                OpenMemory(snapshot);
                sqlite3_close_v2(snapshot);
                return;
            }
            case OpenResult::Damaged:
                CloseDb();
                if (!SetAsideDamagedFile(why)) {
                    OpenMemory(nullptr);
                    return;
                }
                if (OpenFile(&why) == OpenResult::Ok) return;
                CloseDb();
                Log::Error("prefs: cannot create a fresh " + _path.string() + " (" + why +
                           "); preferences are kept in memory for this run");
                OpenMemory(nullptr);
                return;
        }
    }

    void CloseLocked() {
        CloseDb();
        _opened = false;
        _memory = false;
    }

    void CloseDb() {
        for (Statement* s : {&_get, &_has, &_upsert, &_delete, &_deleteAll, &_keys}) s->Finalize();
        if (_db && sqlite3_close_v2(_db) != SQLITE_OK)
            Log::Warning("prefs: closing " + _path.string() + " failed: " + sqlite3_errmsg(_db));
        _db = nullptr;
    }

    OpenResult OpenFile(std::string* why) {
        if (_path.has_parent_path()) {
            std::error_code ec;
            fs::create_directories(_path.parent_path(), ec);   // a failure shows up in the open
        }
        int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return Failure(rc, why);
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
        // Until the file is known to be ours, closing must not checkpoint a write-ahead log into
        // it nor delete that log: a damaged file and its log are moved aside exactly as found.
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        const Inspection found = Inspect(_db);
        if (found.result != OpenResult::Ok) {
            *why = found.why;
            _lastRc = found.rc;
            return found.result;
        }
        const bool fresh = found.fresh;
        if (sqlite3_db_readonly(_db, "main") == 1) return OpenResult::ReadOnly;

        // A new, empty file is set up without syncing: a crash before the schema is written
        // leaves a file the next start moves aside and replaces, and there is nothing in it to
        // lose. This spares a first launch half a dozen disk syncs.
        if (fresh && (rc = Exec("PRAGMA synchronous = OFF")) != SQLITE_OK) return Failure(rc, why);
        // WAL: a commit appends to the log and needs no fsync under synchronous=NORMAL, and the
        // log is never torn; a power cut can only drop the newest commits.
        std::string mode;
        if ((rc = QueryText(_db, "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return Failure(rc, why);
        const char* sync = mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
        if (mode != "wal") Log::Info("prefs: WAL is not available for " + _path.string() + "; using journal mode " + mode);
        if (!fresh && (rc = Exec(sync)) != SQLITE_OK) return Failure(rc, why);

        if (fresh) {
            const std::string create = std::string("BEGIN IMMEDIATE; ") + CREATE_SCHEMA + "; PRAGMA application_id = " +
                                       std::to_string(APPLICATION_ID) + "; PRAGMA user_version = " +
                                       std::to_string(SCHEMA_VERSION) + "; COMMIT";
            if ((rc = Exec(create.c_str())) != SQLITE_OK) {
                Failure(rc, why);
                Exec("ROLLBACK");
                return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
            }
            if ((rc = Exec(sync)) != SQLITE_OK) return Failure(rc, why);
        }

        rc = PrepareStatements();
        if (rc != SQLITE_OK) {
            // The table is there but not in our shape.
            const OpenResult result = Failure(rc, why);
            return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : result;
        }
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    // Opens an in-memory store, seeded with the content of `seed` when given. Leaves _db null
    // when even that fails (out of memory); every call then answers its fallback or false.
    void OpenMemory(sqlite3* seed) {
        _memory = true;
        if (sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            CloseDb();
            Log::Error("prefs: cannot open an in-memory store; preferences are not kept this run");
            return;
        }
        if (seed) {
            sqlite3_backup* copy = sqlite3_backup_init(_db, "main", seed, "main");
            if (copy) sqlite3_backup_step(copy, -1);
            if (!copy || sqlite3_backup_finish(copy) != SQLITE_OK)
                Log::Warning("prefs: could not copy " + _path.string() + " into memory: " + sqlite3_errmsg(_db));
        }
        if (Exec(CREATE_SCHEMA) != SQLITE_OK || PrepareStatements() != SQLITE_OK) {
            Log::Error(std::string("prefs: cannot set up an in-memory store: ") + sqlite3_errmsg(_db));
            CloseDb();
        }
    }

    // Moves the damaged file and its companions aside; false (logged) when that was not possible,
    // in which case nothing at the path may be reused.
    bool SetAsideDamagedFile(const std::string& why) {
        const fs::path moved = MoveAside(_path);
        if (moved.empty()) {
            Log::Error("prefs: " + _path.string() + " is not a readable preference store (" + why +
                       ") and could not be moved aside; it is left untouched and preferences are kept in memory "
                       "for this run");
            return false;
        }
        Log::Warning("prefs: " + _path.string() + " is not a readable preference store (" + why + "); moved it to " +
                     moved.string() + " and starting with an empty store");
        bool ok = true;
        for (const char* suffix : COMPANION_SUFFIXES) {
            const fs::path companion = _path.string() + suffix;
            std::error_code ec;
            if (!fs::exists(companion, ec)) continue;
            const fs::path companionMoved = MoveAside(companion);
            if (companionMoved.empty()) {
                // A stale log beside a fresh database could be replayed into it.
                Log::Error("prefs: could not move " + companion.string() +
                           " aside; preferences are kept in memory for this run");
                ok = false;
            } else {
                Log::Warning("prefs: moved " + companion.string() + " to " + companionMoved.string());
            }
        }
        return ok;
    }

    // A read-only view of the file for seeding the in-memory store: a folder without write
    // permission cannot hold the log's companion files, so the file is read as it is on disk.
    // Null when that is not possible or the file is not one of our stores.
    sqlite3* OpenSnapshot() {
        std::error_code ec;
        if (!fs::is_regular_file(_path, ec)) return nullptr;
        sqlite3* db = nullptr;
        const std::string uri = "file:" + UriPath(_path.string()) + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK ||
            Inspect(db).result != OpenResult::Ok) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        return db;
    }

    OpenResult Failure(int rc, std::string* why) {
        _lastRc = rc;
        *why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }

    int PrepareStatements() {
        int rc = SQLITE_OK;
        const std::pair<Statement*, const char*> all[] = {{&_get, SQL_GET},       {&_has, SQL_HAS},
                                                          {&_upsert, SQL_UPSERT}, {&_delete, SQL_DELETE},
                                                          {&_deleteAll, SQL_DELETE_ALL}, {&_keys, SQL_KEYS}};
        for (const auto& [statement, sql] : all)
            if ((rc = statement->Prepare(_db, sql)) != SQLITE_OK) return rc;
        return SQLITE_OK;
    }

    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    // --- reads and writes ------------------------------------------------------------------

    // Runs a statement keyed by `key` (and whatever `bindMore` binds) to completion.
    template <class BindMore>
    bool Change(Statement& statement, std::string_view key, const char* what, BindMore bindMore) {
        std::lock_guard lock(_mutex);
        if (!EnsureOpen()) {
            Log::Error(std::string("prefs: cannot ") + what + " '" + Printable(key) + "': the store is unavailable");
            return false;
        }
        sqlite3_stmt* s = statement.get();
        ResetOnExit reset(s);
        int rc = BindText(s, 1, key);
        if (rc == SQLITE_OK) rc = bindMore(s);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            Log::Error(std::string("prefs: cannot ") + what + " '" + Printable(key) + "' in " + _path.string() + ": " +
                       sqlite3_errmsg(_db));
            return false;
        }
        return true;
    }

    bool ChangeAll(Statement& statement, const char* what) {
        std::lock_guard lock(_mutex);
        if (!EnsureOpen()) {
            Log::Error(std::string("prefs: cannot ") + what + ": the store is unavailable");
            return false;
        }
        ResetOnExit reset(statement.get());
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            Log::Error(std::string("prefs: cannot ") + what + " in " + _path.string() + ": " + sqlite3_errmsg(_db));
            return false;
        }
        return true;
    }

    // Looks `key` up and hands its row to `read`, which answers the value when the kind fits.
    template <class T, class Read>
    T Lookup(Statement& statement, std::string_view key, T fallback, Read read) {
        std::lock_guard lock(_mutex);
        if (!EnsureOpen()) return fallback;
        sqlite3_stmt* s = statement.get();
        ResetOnExit reset(s);
        int rc = BindText(s, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            std::optional<T> value = read(s);
            return value ? std::move(*value) : std::move(fallback);
        }
        if (rc != SQLITE_DONE)
            Log::Error("prefs: cannot read '" + Printable(key) + "' from " + _path.string() + ": " + sqlite3_errmsg(_db));
        return fallback;
    }
};

PrefStore::PrefStore(fs::path file) : _impl(std::make_unique<Impl>([file] { return file; })) {
    std::lock_guard lock(_impl->_mutex);
    _impl->OpenLocked();
}

PrefStore::PrefStore(MainTag) : _impl(std::make_unique<Impl>([] { return Paths::DataDir() / "prefs.sqlite3"; })) {}

PrefStore::~PrefStore() = default;

PrefStore& PrefStore::Main() {
    // Destroyed after main() returns, before the log it may write to (constructed earlier).
    static PrefStore s_main{MainTag{}};
    return s_main;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    return _impl->Lookup(_impl->_get, key, std::string(fallback), [](sqlite3_stmt* s) -> std::optional<std::string> {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int size = sqlite3_column_bytes(s, 0);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return _impl->Change(_impl->_upsert, key, "write", [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

int64_t PrefStore::GetInt(std::string_view key, int64_t fallback) const {
    return _impl->Lookup(_impl->_get, key, fallback, [](sqlite3_stmt* s) -> std::optional<int64_t> {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return std::nullopt;
        return sqlite3_column_int64(s, 0);
    });
}

bool PrefStore::SetInt(std::string_view key, int64_t value) {
    return _impl->Change(_impl->_upsert, key, "write",
                         [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    return _impl->Lookup(_impl->_get, key, fallback, [](sqlite3_stmt* s) -> std::optional<float> {
        if (sqlite3_column_type(s, 0) != SQLITE_FLOAT) return std::nullopt;
        return static_cast<float>(sqlite3_column_double(s, 0));
    });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite would turn NaN into NULL.
        Log::Error("prefs: cannot write '" + Printable(key) + "': the value is not a number");
        return false;
    }
    return _impl->Change(_impl->_upsert, key, "write",
                         [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

bool PrefStore::HasKey(std::string_view key) const {
    return _impl->Lookup(_impl->_has, key, false, [](sqlite3_stmt*) -> std::optional<bool> { return true; });
}

bool PrefStore::DeleteKey(std::string_view key) {
    return _impl->Change(_impl->_delete, key, "delete", [](sqlite3_stmt*) { return SQLITE_OK; });
}

bool PrefStore::DeleteAll() { return _impl->ChangeAll(_impl->_deleteAll, "delete all keys"); }

std::vector<std::string> PrefStore::Keys() const {
    std::lock_guard lock(_impl->_mutex);
    std::vector<std::string> keys;
    if (!_impl->EnsureOpen()) return keys;
    sqlite3_stmt* s = _impl->_keys.get();
    ResetOnExit reset(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int size = sqlite3_column_bytes(s, 0);   // after column_text, which may convert
        keys.push_back(text ? std::string(text, static_cast<size_t>(size)) : std::string());
    }
    if (rc != SQLITE_DONE)
        Log::Error("prefs: cannot list the keys of " + _impl->_path.string() + ": " + sqlite3_errmsg(_impl->_db));
    return keys;
}

void PrefStore::Close() {
    std::lock_guard lock(_impl->_mutex);
    _impl->CloseLocked();
}

void PrefStore::Open() {
    std::lock_guard lock(_impl->_mutex);
    _impl->EnsureOpen();
}

fs::path PrefStore::path() const {
    std::lock_guard lock(_impl->_mutex);
    return _impl->_path;
}

bool PrefStore::inMemory() const {
    std::lock_guard lock(_impl->_mutex);
    return _impl->_opened && _impl->_memory;
}

}  // namespace Platform
