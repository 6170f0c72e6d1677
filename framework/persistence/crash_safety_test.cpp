// A writer process that saves blocks in a tight loop is killed (SIGKILL) at random moments;
// after every kill each block file must be absent (never saved yet) or a complete, consistent
// version that is not older than the one seen after the previous kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/persistence/persistence_test_support.h"
#include "framework/persistence/z_data_block.h"
#include "platform/core/files.h"

namespace CrashTest {

struct Entry {
    int64_t _n = 0;
    std::string _text;
    std::vector<int> _values;
    template <class V>
    void Fields(V& v) {
        v("_n", _n);
        v("_text", _text);
        v("_values", _values);
    }
};

// Content that checks itself: the checksum covers everything else, and the sizes change with
// the counter so that a torn file cannot look whole.
struct Content {
    int64_t _counter = 0;
    std::vector<Entry> _entries;
    std::map<std::string, int64_t> _index;
    std::string _padding;
    uint64_t _checksum = 0;

    template <class V>
    void Fields(V& v) {
        v("_counter", _counter);
        v("_entries", _entries);
        v("_index", _index);
        v("_padding", _padding);
        v("_checksum", _checksum);
    }

    // Hashes every member except _checksum, which holds the result. Each value goes in as eight
    // bytes, lowest first, with an xor and a multiply per byte, so the order of the members and of
    // the bytes matters.
    uint64_t Digest() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t x) {
            for (int i = 0; i < 8; ++i) {
                h ^= (x >> (8 * i)) & 0xff;
                h *= 1099511628211ull;
            }
        };
        mix(uint64_t(_counter));
        mix(_entries.size());
        for (const Entry& e : _entries) {
            mix(uint64_t(e._n));
            for (char c : e._text) mix(uint8_t(c));
            for (int x : e._values) mix(uint32_t(x));
        }
        for (const auto& [k, n] : _index) {
            for (char c : k) mix(uint8_t(c));
            mix(uint64_t(n));
        }
        for (char c : _padding) mix(uint8_t(c));
        return h;
    }

    // Derives the whole content from the counter and replaces what was there. Counter 41 gives 41
    // % 40 + 1 = 2 entries with _n 41000 and 41001 and texts of 18 and 19 characters, 41 % 17 = 7
    // index keys, and 324679 % 3000 = 679 bytes of padding. The digest is taken last, over the
    // finished content.
    void Fill(int64_t counter) {
        _counter = counter;
        _entries.assign(size_t(counter % 40 + 1), {});
        for (size_t i = 0; i < _entries.size(); ++i) {
            _entries[i]._n = counter * 1000 + int64_t(i);
            _entries[i]._text = std::string(size_t((counter + int64_t(i)) % 23), char('a' + i % 26));
            _entries[i]._values.assign(size_t(i % 7), int(counter));
        }
        _index.clear();
        for (int64_t i = 0; i < counter % 17; ++i) _index["k" + std::to_string(i)] = counter - i;
        _padding.assign(size_t((counter * 7919) % 3000), 'p');
        _checksum = Digest();
    }
    bool Consistent() const { return _checksum == Digest(); }
};

// Fields forwards to the content, so its members sit at the top level of the block and not under a
// key c. Each use defines a separate class, which the test expects to find in a file of its own.
#define CRASH_BLOCK(Name)                                         \
    class Name : public Zintra::Framework::ZDataBlock<Name> {     \
    public:                                                       \
        Content c;                                                \
        template <class V>                                        \
        void Fields(V& v) {                                       \
            c.Fields(v);                                          \
        }                                                         \
    };
CRASH_BLOCK(DataCrashA)
CRASH_BLOCK(DataCrashB)
CRASH_BLOCK(DataCrashC)
#undef CRASH_BLOCK

}  // namespace CrashTest

namespace Zintra::Framework {
namespace {

using namespace CrashTest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Continues from the counter the block already holds, which after a restart is the one loaded from
// the file. That makes the counter grow across writers, and CheckBlock relies on it to spot an
// older version.
template <class B>
void Step() {
    B& b = B::instance();
    b.c.Fill(b.c._counter + 1);
    B::Save();
}

// The child: load every block (which also clears temporaries of earlier writers), then save
// them round-robin until killed. `loops` < 0: forever.
[[noreturn]] void RunWriter(int loops) {
    // The child is a fork of the test process, so no exception may travel up into the copied test
    // code. _exit ends it without running static destructors or atexit handlers; status 3 tells
    // the parent that something threw.
    try {
        DataCrashA::instance();
        DataCrashB::instance();
        DataCrashC::instance();
        for (int i = 0; loops < 0 || i < loops; ++i) {
            Step<DataCrashA>();
            Step<DataCrashB>();
            Step<DataCrashC>();
        }
        ::_exit(0);
    } catch (...) {
        ::_exit(3);
    }
}

// Decodes the file into an object of its own and does not call B::instance(), so the parent loads
// no block that the next fork would inherit.
template <class B>
void CheckBlock(const fs::path& folder, std::map<std::string, int64_t>& lastSeen, int kill) {
    const std::string name = B::name();
    const fs::path path = folder / name;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // lastSeen[name] starts at 0, so a missing file passes only until some version has been
        // seen.
        EXPECT_EQ(lastSeen[name], 0) << name << " vanished after kill " << kill;
        return;
    }
    const std::vector<uint8_t> bytes = Platform::ReadFileBytes(path).value_or(std::vector<uint8_t>{});
    ASSERT_FALSE(bytes.empty()) << name << " is empty after kill " << kill;
    std::string error;
    std::unique_ptr<B> block = ZDataHelper::Decode<B>(bytes, &error);
    ASSERT_NE(block, nullptr) << name << " is torn after kill " << kill << ": " << error;
    // Decoding shows that the file can be read as a block; the digest also ties all its fields to
    // the same Fill.
    EXPECT_TRUE(block->c.Consistent()) << name << " is inconsistent after kill " << kill;
    EXPECT_GE(block->c._counter, lastSeen[name]) << name << " went back to an older version after kill " << kill;
    lastSeen[name] = block->c._counter;
}

pid_t StartWriter(int loops) {
    const pid_t pid = ::fork();
    // RunWriter does not return, so only the parent gets past this line, with the child's pid or
    // -1 when fork fails.
    if (pid == 0) RunWriter(loops);
    return pid;
}

TEST(CrashSafety, KilledWriterLeavesEveryBlockOldOrNewNeverTornOrEmpty) {
    Testing::TempDataDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pauseMicros(500, 25000);

    const int KILLS = 30;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    std::map<std::string, int64_t> lastSeen;
    int kills = 0;
    while (kills < KILLS && Clock::now() < deadline) {
        const pid_t pid = StartWriter(-1);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // The kill is asynchronous: waiting here makes sure that the writer is gone before its
        // files are read.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // With loops at -1 the writer ends by itself only through an exception, so any end other
        // than SIGKILL fails the test.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
        ++kills;

        CheckBlock<DataCrashA>(dir.SaveFolder(), lastSeen, kills);
        CheckBlock<DataCrashB>(dir.SaveFolder(), lastSeen, kills);
        CheckBlock<DataCrashC>(dir.SaveFolder(), lastSeen, kills);
        std::error_code ec;
        for (fs::directory_iterator it(dir.SaveFolder(), ec), end; !ec && it != end; it.increment(ec))
            ASSERT_EQ(it->path().filename().string().find(".corrupt-"), std::string::npos)
                << "a writer found a damaged file: " << it->path();
        // A fatal ASSERT inside CheckBlock returns from CheckBlock only, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(kills, KILLS) << "ran out of time";
    // Not vacuous: every block was written many times across the kills.
    for (const char* name : {"CrashTest.DataCrashA", "CrashTest.DataCrashB", "CrashTest.DataCrashC"})
        EXPECT_GT(lastSeen[name], 0) << name;

    // One writer that finishes normally: it starts from the last versions and clears the
    // temporary files the killed writers left behind.
    const pid_t pid = StartWriter(2);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.SaveFolder())) files.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting allows the comparison with the exact list, in which
    // any leftover file would show.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"CrashTest.DataCrashA", "CrashTest.DataCrashB", "CrashTest.DataCrashC"}));
    const auto final = ZDataHelper::Decode<DataCrashA>(*Platform::ReadFileBytes(dir.SaveFolder() / "CrashTest.DataCrashA"));
    ASSERT_NE(final, nullptr);
    // The last writer ran two rounds with one Step per block, each adding 1 to the counter.
    EXPECT_EQ(final->c._counter, lastSeen["CrashTest.DataCrashA"] + 2);
}

}  // namespace
}  // namespace Zintra::Framework
