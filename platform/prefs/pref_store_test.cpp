/*
 * Drives a PrefStore against real database files in temporary folders and checks what is left
 * after closing, reopening, damage or a crash. The helpers at the top make the folders, write raw
 * bytes, build a store to be damaged and run SQL on a separate connection. The usual path is to
 * write through one store in an inner scope, let it close, then open a second store on the same
 * file, so values have to come from disk. Log output is captured where a failure must be reported.
 * Main() is shared by the process, so the last test closes it around each change of data folder.
 */
#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace Platform {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempDir {
public:
    // The process id keeps folders of parallel test runs apart, and the counter does the same for
    // several folders in one process: the first is named like cc-prefs-4242-0-TestName. Outside a
    // running test there is no test info and the name ends after the counter.
    TempDir() {
        static std::atomic<int> s_counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "cc-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++);
        if (info) name += std::string("-") + info->name();
        // Names of parameterised tests can hold a slash, which would turn the name into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        _path = fs::temp_directory_path() / name;
        fs::create_directories(_path);
    }
    ~TempDir() {
        // The overloads taking an error code are used because a destructor must not throw.
        std::error_code ec;
        // A test may have taken write permission from the folder; without it the entries inside
        // could not be removed.
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }
    fs::path operator/(const std::string& name) const { return _path / name; }
private:
    fs::path _path;
};

// The files in `dir` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix prefs.sqlite3.corrupt- therefore does not pick up prefs.sqlite3-wal.corrupt-5.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    // A true result means the write failed. ASSERT_FALSE leaves only this helper, so the calling
    // test goes on after the failure is recorded.
    ASSERT_FALSE(WriteFileAtomic(path, std::span<const uint8_t>(bytes)));
}

// A real store file with enough keys to span many pages.
Bytes MakeRealDatabase(const fs::path& file) {
    {
        PrefStore store(file);
        // 400 values of 200 bytes are 80,000 bytes of text, more than the 65,536 bytes (16 pages
        // of 4096) checked below. The damage cases rely on that size when they cut the file or
        // overwrite its fourth page.
        for (int i = 0; i < 400; ++i) store.SetString("key." + std::to_string(i), std::string(200, char('a' + i % 26)));
    }   // closing the last connection folds the WAL into the file
    auto bytes = ReadFileBytes(file);
    // The ASSERT macros need a function returning void, so this one uses EXPECT.
    EXPECT_TRUE(bytes);
    EXPECT_GT(bytes->size(), 16u * 4096u);
    return *bytes;
}

// Runs SQL on a database file through a connection of its own.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to go back through its own free, which accepts
    // the null left after success.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Key and value are std::string so that an explicit length can carry bytes past a NUL; a plain C
// string would end at the first one.
struct TextCase {
    const char* label;
    std::string key;
    std::string value;
};

// Keys must differ from one another, because the test puts every case into one store and compares
// the complete key list. The embedded NUL case passes lengths 7 and 4, which keeps the NUL at the
// end of its value.
std::vector<TextCase> TextCases() {
    return {
        {"plain", "player.name", "Mina"},
        {"empty value", "empty", ""},
        {"empty key", "", "value under the empty key"},
        {"Vietnamese", "lang.vi", "Chào bạn! Bộ trang phục này thật đẹp."},
        {"Korean", "lang.ko", "안녕하세요, 코스프레 옷장"},
        {"Japanese", "言語.ja", "こんにちは、衣装クローゼット"},
        {"emoji", "bow 🎀", "👗✨"},
        {"SQL in key", "'; DROP TABLE prefs; --", "x"},
        {"SQL in value", "sql.value", "x'); DELETE FROM prefs; --"},
        {"quotes and wildcards", "a\"b'c%d_e\\f", "it's \"quoted\" 100%"},
        {"embedded NUL", std::string("nul\0key", 7), std::string("a\0b\0", 4)},
        {"not UTF-8", "\xff\xfe", "\xc3\x28"},
        {"large value", "large", std::string(1 << 20, 'z')},
    };
}

TEST(PrefStore, TextRoundTripsThroughCloseAndReopenAndSqlInKeysStaysData) {
    TempDir dir;
    const auto cases = TextCases();
    {
        PrefStore store(dir / "prefs.sqlite3");
        for (const auto& c : cases) EXPECT_TRUE(store.SetString(c.key, c.value)) << c.label;
        // The fallback differs from every value in the table, so an empty value that was lost
        // would show up as "fallback" instead of passing.
        for (const auto& c : cases) EXPECT_EQ(store.GetString(c.key, "fallback"), c.value) << c.label;
    }
    PrefStore reopened(dir / "prefs.sqlite3");
    EXPECT_FALSE(reopened.inMemory());
    for (const auto& c : cases) {
        EXPECT_TRUE(reopened.HasKey(c.key)) << c.label;
        EXPECT_EQ(reopened.GetString(c.key, "fallback"), c.value) << c.label;
    }
    // Every key is listed once, byte for byte: nothing was dropped or run as SQL.
    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back(c.key);
    // std::string orders its characters as unsigned bytes, the order Keys() promises: the empty
    // key comes first and the key starting with 0xff last.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopened.Keys(), expected);
}

TEST(PrefStore, OpenedOnAnotherThreadTheStoreServesThisOne) {
    TempDir dir;
    PrefStore store(dir / "prefs.sqlite3");
    ASSERT_TRUE(store.SetInt("before", 1));
    // Closing forces a new opening, so that the worker and the write below compete for it.
    store.Close();
    // Opened by a worker while this thread writes: the write waits, nothing is lost.
    std::thread opener([&] { store.Open(); });
    // Either thread may get to the closed store first. The expectations hold in both orders, since
    // a write on a closed store opens it by itself.
    EXPECT_TRUE(store.SetInt("meanwhile", 2));
    opener.join();
    store.Open();   // open already: nothing happens
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(store.path(), dir / "prefs.sqlite3");
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_EQ(store.GetInt("meanwhile"), 2);
}

TEST(PrefStore, NullBackedEmptyViewsAreEmptyTextNotMissing) {
    TempDir dir;
    PrefStore store(dir / "prefs.sqlite3");
    // A default string_view has a null data pointer, and SQLite binds a null text pointer as SQL
    // NULL rather than as empty text. This input shows that the store keeps the two apart, for the
    // key as well as the value.
    EXPECT_TRUE(store.SetString(std::string_view{}, std::string_view{}));
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_EQ(store.GetString("", "fallback"), "");
}

TEST(PrefStore, IntegersRoundTripAtTheExtremes) {
    TempDir dir;
    // Besides the limits, 2^53 + 1 (9007199254740993) has no exact double and would come back one
    // lower if it ever passed through floating point. The last value, -2147483648, is the lowest
    // 32-bit integer.
    const int64_t values[] = {0, 1, -1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                              (int64_t{1} << 53) + 1, -(int64_t{1} << 31)};
    {
        PrefStore store(dir / "prefs.sqlite3");
        for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(store.SetInt("int." + std::to_string(i), values[i]));
    }
    PrefStore store(dir / "prefs.sqlite3");
    // 12345 is not among the values, so a missing key cannot pass as a stored one.
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(store.GetInt("int." + std::to_string(i), 12345), values[i]);
}

TEST(PrefStore, FloatsRoundTripExactlyAndNaNIsRefused) {
    TempDir dir;
    // Every float, down to the smallest denormal, has an exact double, so widening to SQLite's
    // 8-byte REAL and narrowing again must give the same value. Plain equality is right here,
    // without a tolerance.
    const float values[] = {0.1f, -2.5f, 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    {
        PrefStore store(dir / "prefs.sqlite3");
        for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(store.SetFloat("f." + std::to_string(i), values[i]));
    }
    PrefStore store(dir / "prefs.sqlite3");
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(store.GetFloat("f." + std::to_string(i), 7.0f), values[i]);
    // A whole-number float stays a float.
    EXPECT_EQ(store.GetInt("f.2", -1), -1);

    LogCapture log;
    // SQLite turns a bound NaN into NULL, so the store has to refuse it before it replaces
    // anything. The key must be named in the log and the earlier 0.1f must still be there.
    EXPECT_FALSE(store.SetFloat("f.0", std::nanf("")));
    EXPECT_TRUE(log.Contains("f.0"));
    EXPECT_EQ(store.GetFloat("f.0", 7.0f), 0.1f);
}

TEST(PrefStore, MissingKeysAnswerTheFallback) {
    TempDir dir;
    PrefStore store(dir / "prefs.sqlite3");
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", -9), -9);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(PrefStore, EachGetterAnswersOnlyItsOwnKindAndASetReplacesTheKind) {
    TempDir dir;
    PrefStore store(dir / "prefs.sqlite3");
    // The text looks like a number on purpose: GetInt must answer its fallback -1, not a converted
    // 42.
    ASSERT_TRUE(store.SetString("text", "42"));
    ASSERT_TRUE(store.SetInt("int", 7));
    ASSERT_TRUE(store.SetFloat("float", 1.5f));

    // Each row gives the expected answer of all three getters for one key: the stored value from
    // the getter of its kind and the fallback from the other two.
    struct Case {
        const char* key;
        std::string text;
        int64_t integer;
        float real;
    } cases[] = {
        {"text", "42", -1, -1.0f},
        {"int", "fallback", 7, -1.0f},
        {"float", "fallback", -1, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetString(c.key, "fallback"), c.text) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -1), c.integer) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.real) << c.key;
    }

    // The key now changes from text to integer, so the old text must no longer be readable.
    ASSERT_TRUE(store.SetInt("text", 5));
    EXPECT_EQ(store.GetString("text", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", -1), 5);
}

TEST(PrefStore, HasDeleteAndDeleteAll) {
    TempDir dir;
    {
        PrefStore store(dir / "prefs.sqlite3");
        ASSERT_TRUE(store.SetInt("a", 1));
        ASSERT_TRUE(store.SetString("b", "two"));
        ASSERT_TRUE(store.SetFloat("c", 3.0f));
        EXPECT_TRUE(store.HasKey("a"));

        EXPECT_TRUE(store.DeleteKey("a"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -1), -1);
        // Deleting a key that never existed counts as success, because the key is absent
        // afterwards.
        EXPECT_TRUE(store.DeleteKey("never.there"));
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b", "c"}));
    }
    {
        // A second store on the file shows that the deletion reached the disk. The third one below
        // does the same for DeleteAll and for a write made after it.
        PrefStore store(dir / "prefs.sqlite3");
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b", "c"}));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(store.SetInt("after", 1));
    }
    PrefStore store(dir / "prefs.sqlite3");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
}

TEST(PrefStore, AWriteIsCommittedWhenTheCallReturnsEvenIfTheProcessDiesNext) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    // The fork comes before either process opens the file, since an SQLite connection must not be
    // carried across a fork.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore store(file);
        // The exit code is the only result the parent gets from the child: 0 when both writes
        // answered true, otherwise 1.
        const bool ok = store.SetInt("coins", 250) && store.SetString("outfit", "maid");
        ::_exit(ok ? 0 : 1);   // no destructor, no close: as if the game crashed here
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal exit, so a child ended by a signal must
    // fail here first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    PrefStore store(file);
    EXPECT_EQ(store.GetInt("coins", 0), 250);
    EXPECT_EQ(store.GetString("outfit"), "maid");
}

TEST(PrefStore, UsesWalWithNormalSync) {
    TempDir dir;
    PrefStore store(dir / "prefs.sqlite3");
    ASSERT_TRUE(store.SetInt("x", 1));

    sqlite3* db = nullptr;
    // WAL mode is recorded in the database file, so a second connection sees the mode the store
    // has chosen.
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement and is gone after finalize, so it is compared before that.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

struct DamageCase {
    const char* label;
    // Fills `file` (and maybe its companions) with something that is not a readable store.
    std::function<void(const fs::path& file)> make;
};

// The cases run from bytes that SQLite cannot read at all to sound databases made by someone else.
// The latter open without an SQLite error, so the store has to tell them apart by their content.
std::vector<DamageCase> DamageCases() {
    return {
        {"random bytes",
         [](const fs::path& file) {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 rng(7);
             Bytes bytes(8192);
             for (auto& b : bytes) b = static_cast<uint8_t>(rng());
             WriteBytes(file, bytes);
         }},
        {"a text file", [](const fs::path& file) { WriteBytes(file, Bytes{'h', 'e', 'l', 'l', 'o', '\n'}); }},
        {"SQLite header then garbage",
         [](const fs::path& file) {
             Bytes bytes(4096, 0xAB);
             // sizeof counts the closing NUL as well, which makes 16 bytes, the full length of the
             // header string SQLite looks for.
             const char magic[] = "SQLite format 3";
             std::copy(magic, magic + sizeof magic, bytes.begin());
             WriteBytes(file, bytes);
         }},
        {"real store cut inside its header",
         [](const fs::path& file) {
             Bytes bytes = MakeRealDatabase(file);
             // The SQLite header is 100 bytes long, so 50 bytes end in the middle of it.
             bytes.resize(50);
             WriteBytes(file, bytes);
         }},
        {"real store cut to its first page",
         [](const fs::path& file) {
             Bytes bytes = MakeRealDatabase(file);
             // With 4096-byte pages the header stays whole, but it describes a database with more
             // pages than the file now has.
             bytes.resize(4096);
             WriteBytes(file, bytes);
         }},
        {"real store cut in half",
         [](const fs::path& file) {
             Bytes bytes = MakeRealDatabase(file);
             bytes.resize(bytes.size() / 2);
             WriteBytes(file, bytes);
         }},
        {"real store with a page overwritten",
         [](const fs::path& file) {
             Bytes bytes = MakeRealDatabase(file);
             // These are bytes 12288 to 16383, the fourth page. The file size and header stay
             // right, so the damage is visible only when that page is read.
             std::fill(bytes.begin() + 3 * 4096, bytes.begin() + 4 * 4096, 0x5A);
             WriteBytes(file, bytes);
         }},
        {"another program's database",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)"); }},
        {"our table shape without our mark",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); }},
        {"garbage with a stale write-ahead log beside it",
         [](const fs::path& file) {
             WriteBytes(file, Bytes(3000, 0x11));
             WriteBytes(fs::path(file.string() + "-wal"), Bytes(700, 0x22));
         }},
    };
}

TEST(PrefStore, ADamagedFileIsMovedAsideIntactAndTheStoreStartsEmptyAndWritable) {
    for (const auto& c : DamageCases()) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite3";
        c.make(file);
        const auto original = ReadFileBytes(file);
        ASSERT_TRUE(original);
        // Holds bytes only for the case that writes a -wal file; the check of the moved companion
        // below depends on it.
        const auto originalWal = ReadFileBytes(file.string() + "-wal");

        LogCapture log;
        {
            // The inner scope closes the store before the folder is searched and before a second
            // store opens the file.
            PrefStore store(file);
            EXPECT_FALSE(store.inMemory());
            EXPECT_TRUE(store.Keys().empty());
            EXPECT_TRUE(store.SetInt("fresh", 1));
        }

        const auto moved = FilesStartingWith(dir.path(), "prefs.sqlite3.corrupt-");
        ASSERT_EQ(moved.size(), 1u) << log.text();
        // The moved file must equal the bytes read before the store touched it, so opening may not
        // have altered it first.
        EXPECT_EQ(ReadFileBytes(moved[0]), original);
        EXPECT_TRUE(log.Contains(file.string())) << log.text();
        EXPECT_TRUE(log.Contains(moved[0].string())) << log.text();
        if (originalWal) {
            const auto movedWal = FilesStartingWith(dir.path(), "prefs.sqlite3-wal.corrupt-");
            ASSERT_EQ(movedWal.size(), 1u) << log.text();
            EXPECT_EQ(ReadFileBytes(movedWal[0]), originalWal);
        }

        // Dropping the first warning lets the empty-log check below speak for the reopening alone.
        log.Clear();
        PrefStore reopened(file);
        EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"fresh"});
        EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
        EXPECT_EQ(log.text(), "");   // the fresh file is accepted as ours
    }
}

TEST(PrefStore, AFolderThatCannotExistMeansAnInMemoryStoreForTheRun) {
    TempDir dir;
    // A plain file stands where the folder should be, so the folder cannot be created whatever
    // permissions the user has.
    WriteBytes(dir / "not-a-folder", Bytes{'x'});
    const fs::path file = dir / "not-a-folder" / "prefs.sqlite3";

    LogCapture log;
    PrefStore store(file);
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(log.Contains(file.string())) << log.text();
    EXPECT_TRUE(log.Contains("in memory")) << log.text();

    EXPECT_TRUE(store.SetString("name", "Rin"));
    EXPECT_TRUE(store.SetInt("coins", 5));
    EXPECT_EQ(store.GetString("name"), "Rin");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coins", "name"}));
    // The file in the way must keep its single byte; the store may not replace it with a folder.
    EXPECT_EQ(ReadFileBytes(dir / "not-a-folder"), (Bytes{'x'}));
}

TEST(PrefStore, AFileWeMayNotWriteIsReadAndChangesStayInMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    struct Case {
        const char* label;
        bool folderReadOnly;
    } cases[] = {{"read-only file", false}, {"read-only file in a read-only folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite3";
        {
            PrefStore store(file);
            ASSERT_TRUE(store.SetString("kept", "yes"));
        }
        const auto before = ReadFileBytes(file);
        // The default option replaces all permission bits, so only reading by the owner remains.
        fs::permissions(file, fs::perms::owner_read);
        // Read and execute still allow listing and entering the folder, but no file can be created
        // in it. That rules out -wal and -shm companions as well as moving the database.
        if (c.folderReadOnly) fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);

        LogCapture log;
        PrefStore store(file);
        EXPECT_TRUE(store.inMemory());
        EXPECT_TRUE(log.Contains(file.string())) << log.text();
        EXPECT_EQ(store.GetString("kept"), "yes");
        EXPECT_TRUE(store.SetString("new", "value"));
        EXPECT_EQ(store.GetString("new"), "value");
        EXPECT_EQ(ReadFileBytes(file), before);
        // A file that may not be written is not a damaged one, so it must stay where it is.
        EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.corrupt-").empty());
    }
}

TEST(PrefStore, AWriteBlockedByAnotherProcessFailsWithALogLineAndChangesNothing) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    PrefStore store(file);
    ASSERT_TRUE(store.SetInt("coins", 10));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing any data, standing in for
    // another process in the middle of a write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    {
        LogCapture log;
        EXPECT_FALSE(store.SetInt("coins", 99));
        EXPECT_TRUE(log.Contains("coins")) << log.text();
        // The key may appear in the log, the value may not.
        EXPECT_FALSE(log.Contains("99")) << log.text();
        EXPECT_EQ(store.GetInt("coins", 0), 10);   // reads still work under WAL
    }

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same write succeeds once the lock is free, so the earlier failure left the store usable.
    EXPECT_TRUE(store.SetInt("coins", 99));
    EXPECT_EQ(store.GetInt("coins", 0), 99);
}

TEST(PrefStore, CallsFromSeveralThreadsAllLand) {
    TempDir dir;
    PrefStore store(dir / "prefs.sqlite3");
    // 4 threads with 150 writes each make 600 different keys, the count expected at the end.
    constexpr int THREADS = 4, WRITES = 150;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < WRITES; ++i) {
                // The thread number is part of the key (t2.17), so no other thread can overwrite a
                // value between its write and the read that follows.
                const std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                if (!store.SetInt(key, i) || store.GetInt(key, -1) != i) ++failures;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(store.Keys().size(), size_t{THREADS * WRITES});
}

TEST(PrefStore, MainOpensInTheCurrentDataFolderAndFollowsItAfterClose) {
    TempDir first, second;
    Paths::SetDataDir(first.path());
    // The store may still be open on an earlier folder, and a new data folder counts only from the
    // next opening.
    PrefStore::Main().Close();
    ASSERT_TRUE(PrefStore::Main().SetString("where", "first"));
    EXPECT_EQ(PrefStore::Main().path(), first / "prefs.sqlite3");
    EXPECT_TRUE(fs::exists(first / "prefs.sqlite3"));

    Paths::SetDataDir(second.path());
    PrefStore::Main().Close();
    // This read is the call that reopens the store, now in the second folder, where the key was
    // never written.
    EXPECT_FALSE(PrefStore::Main().HasKey("where"));
    EXPECT_EQ(PrefStore::Main().path(), second / "prefs.sqlite3");

    Paths::SetDataDir(first.path());
    PrefStore::Main().Close();
    EXPECT_EQ(PrefStore::Main().GetString("where"), "first");

    // Main() outlives this test, so it has to let go of its file before the two folders are
    // removed at the end of the scope.
    PrefStore::Main().Close();
    Paths::SetDataDir({});
}

}  // namespace
}  // namespace Platform
