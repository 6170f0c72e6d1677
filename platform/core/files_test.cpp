/*
 * Checks the file helpers against the real file system: the bytes read back, the error returned
 * and the names left in the folder. Tests work in TempDir folders of their own, and many compare
 * Names with an exact set, so a leftover temporary file fails them just as wrong bytes do.
 * WriteFileAtomic also prepares the files that the read and MoveAside tests start from. One test
 * changes process-wide state, the file-size limit and the SIGXFSZ handler, and puts both back
 * before it checks its results.
 */
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace Platform {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> s_counter{0};
        // The process id keeps test programs running at the same time apart; the counter does so
        // for folders within one process.
        _path = fs::temp_directory_path() /
                ("cc-files-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        fs::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        // One test takes write permission off its folder, and without it remove_all could not
        // delete the entries inside. The error_code overloads keep a failed clean-up from throwing
        // out of the destructor.
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }
    fs::path operator/(const std::string& name) const { return _path / name; }
private:
    fs::path _path;
};

// Every name in the folder, hidden ones included (temporary files start with a dot).
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The span borrows the vector's memory and must not outlive it. A temporary Bytes works as an
// argument because it lives until the full call expression ends.
std::span<const uint8_t> View(const Bytes& b) { return {b.data(), b.size()}; }

TEST(WriteFileAtomic, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    struct Case {
        const char* label;
        Bytes before;   // empty: no file before
        Bytes after;
    } cases[] = {
        {"new file", {}, {'n', 'e', 'w'}},
        {"longer content", {'a'}, Bytes(100000, 'b')},
        {"shorter content", Bytes(5000, 'c'), {'d'}},
        {"binary with NUL bytes", {'x', 'y'}, {0, 1, 0, 255, 0}},
        {"empty content", {'o', 'l', 'd'}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = dir / "block.bin";
        if (!c.before.empty()) {
            // An error_code converts to true when it holds an error, so the FALSE checks mean that
            // the write succeeded.
            ASSERT_FALSE(WriteFileAtomic(file, View(c.before)));
        }

        EXPECT_FALSE(WriteFileAtomic(file, View(c.after)));
        // An optional without a value never equals a Bytes, so a failed read cannot pass for the
        // empty content case.
        EXPECT_EQ(ReadFileBytes(file), c.after);
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"block.bin"});
    }
}

TEST(WriteFileAtomic, TextOverloadWritesTheBytesAsGiven) {
    TempDir dir;
    // The explicit length carries the text past the inner NUL, where a plain C string would stop
    // after 18 characters. The 24 bytes are 23 written characters plus the literal's own closing
    // NUL.
    const std::string text = std::string("line one\r\nline two\0tail", 24);
    ASSERT_FALSE(WriteFileAtomic(dir / "t.txt", std::string_view(text)));
    EXPECT_EQ(ReadFileText(dir / "t.txt"), text);
}

TEST(WriteFileAtomic, IntoAMissingFolderFailsAndCreatesNothing) {
    TempDir dir;
    const fs::path file = dir / "missing" / "block.bin";
    const std::error_code ec = WriteFileAtomic(file, std::string_view("data"));
    EXPECT_TRUE(ec);
    // Creating the temporary file fails with ENOENT, which is returned at once; only EEXIST leads
    // to another attempt.
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(WriteFileAtomic, AWriteThatFailsHalfwayKeepsTheOldFileAndRemovesTheTemporaryOne) {
    TempDir dir;
    const fs::path file = dir / "block.bin";
    const Bytes old = {'o', 'l', 'd'};
    ASSERT_FALSE(WriteFileAtomic(file, View(old)));

    // A file-size limit makes write() fail part way, as a full disk does (for root too).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // write() return EFBIG instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without privileges. Of the
    // 1048576 bytes written below, at most 65536 fit before write() fails.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::error_code ec = WriteFileAtomic(file, View(Bytes(1 << 20, 'n')));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ec, std::errc::file_too_large);
    EXPECT_EQ(ReadFileBytes(file), old);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"block.bin"});
}

TEST(WriteFileAtomic, OverAFolderFailsAndLeavesTheFolderAlone) {
    TempDir dir;
    fs::create_directories(dir / "block.bin" / "inside");
    EXPECT_TRUE(WriteFileAtomic(dir / "block.bin", std::string_view("data")));
    EXPECT_TRUE(fs::is_directory(dir / "block.bin" / "inside"));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"block.bin"});
}

TEST(WriteFileAtomic, InAFolderWithoutWritePermissionFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    TempDir dir;
    const fs::path file = dir / "block.bin";
    ASSERT_FALSE(WriteFileAtomic(file, std::string_view("old")));
    // Read and execute still allow listing the folder and opening the file, but no new entry can
    // be made, so the write already fails at its temporary file.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_EQ(WriteFileAtomic(file, std::string_view("new")), std::errc::permission_denied);
    EXPECT_EQ(ReadFileText(file), "old");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"block.bin"});
}

TEST(WriteFileAtomic, OrThrowNamesThePath) {
    TempDir dir;
    const fs::path file = dir / "missing" / "block.bin";
    const Bytes data = {'x'};
    try {
        WriteFileAtomicOrThrow(file, View(data));
        FAIL() << "no exception";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(ReadFileBytes, AnswersNothingForAMissingFileAndEmptyForAnEmptyOne) {
    TempDir dir;
    EXPECT_FALSE(ReadFileBytes(dir / "missing"));
    EXPECT_FALSE(ReadFileText(dir / "missing"));
    // A default string_view has a null pointer and size 0; the write loop then never runs and an
    // empty file is renamed into place.
    ASSERT_FALSE(WriteFileAtomic(dir / "empty", std::string_view()));
    EXPECT_EQ(ReadFileBytes(dir / "empty"), Bytes{});
}

TEST(ReadFileBytes, RefusesWhatIsNotARegularFileOrIsLargerThanTheBoundAndSaysWhy) {
    TempDir dir;
    ASSERT_FALSE(WriteFileAtomic(dir / "big", std::string_view("0123456789")));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        uint64_t bound;
        const char* reason;
    } cases[] = {
        {"/dev/zero", MAX_READ_BYTES, "not a regular file"},
        {"/dev/null", MAX_READ_BYTES, "not a regular file"},
        {dir / "pipe", MAX_READ_BYTES, "not a regular file"},   // opening must not wait for a writer
        {dir / "big", 9, "more than the limit of 9"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since three cases expect the same reason text. Both reads share
        // it, so a message from either one satisfies the check.
        LogCapture log;
        EXPECT_FALSE(ReadFileBytes(c.path, c.bound)) << c.path;
        EXPECT_FALSE(ReadFileText(c.path, c.bound)) << c.path;
        EXPECT_TRUE(log.Contains(c.path.string()) && log.Contains(c.reason)) << log.text();
    }
    // The bound is inclusive: 10 bytes pass with a limit of 10, while the case above refuses them
    // with 9.
    EXPECT_EQ(ReadFileText(dir / "big", 10), "0123456789");
}

TEST(WriteFileAtomic, ReplacesOnlyARegularFileOrNothingAndNeverWritesThroughALink) {
    TempDir dir;
    ASSERT_FALSE(WriteFileAtomic(dir / "victim", std::string_view("keep")));
    fs::create_symlink(dir / "victim", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const char* name : {"link", "pipe"}) {
        // lstat looks at the link itself, not at the regular file behind it, so the link is
        // refused before a temporary file is made.
        EXPECT_TRUE(WriteFileAtomic(dir / name, std::string_view("new"))) << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_EQ(ReadFileText(dir / "victim"), "keep");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"link", "pipe", "victim"}));

    // A link planted under every temporary name this process could pick next is never
    // followed: the write fails or uses a free name, and the link's target stays as it was.
    TempDir other;
    // These names must match the pattern WriteFileAtomic builds: dot, file name, ".tmp-", process
    // id, counter. If that pattern changes, change it here too, or the links no longer stand in
    // the way. With the counter at 20, for example, its eight attempts would take 20 to 27, and
    // each would meet a link.
    for (int n = 0; n < 256; ++n)
        fs::create_symlink(dir / "victim", other / (".block.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    (void)WriteFileAtomic(other / "block", std::string_view("new"));
    EXPECT_EQ(ReadFileText(dir / "victim"), "keep");
}

TEST(MoveAside, KeepsTheBytesUnderANewNameBesideTheOriginal) {
    TempDir dir;
    const fs::path file = dir / "Game.DataResources";
    const Bytes bytes = {0, 'd', 'a', 't', 'a', 0xff};
    ASSERT_FALSE(WriteFileAtomic(file, View(bytes)));

    const fs::path moved = MoveAside(file);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.parent_path(), dir.path());
    // rfind with position 0 only matches at the start, so this is a prefix check; the rest of the
    // name depends on the clock.
    EXPECT_EQ(moved.filename().string().rfind("Game.DataResources.corrupt-", 0), 0u) << moved;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFileBytes(moved), bytes);
}

TEST(MoveAside, NeverReplacesAnEarlierMovedFile) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    std::set<fs::path> moved;
    for (char c : {'1', '2', '3'}) {
        ASSERT_FALSE(WriteFileAtomic(file, std::string_view(&c, 1)));
        const fs::path target = MoveAside(file);
        ASSERT_FALSE(target.empty());
        // insert reports false for a path already in the set, so a reused name fails here. Moves
        // within one second get the plain name, then "-1", then "-2".
        EXPECT_TRUE(moved.insert(target).second) << target;
    }
    // Each moved file still holds what it held, even when all moves fell in the same second.
    std::set<std::string> contents;
    for (const auto& p : moved) contents.insert(*ReadFileText(p));
    EXPECT_EQ(contents, (std::set<std::string>{"1", "2", "3"}));
}

TEST(MoveAside, AnswersAnEmptyPathWhenThereIsNothingToMove) {
    TempDir dir;
    // The first target name is free, so the rename is tried, fails on the missing source and ends
    // the search without trying other names.
    EXPECT_TRUE(MoveAside(dir / "missing").empty());
    EXPECT_TRUE(Names(dir.path()).empty());
}

}  // namespace
}  // namespace Platform
