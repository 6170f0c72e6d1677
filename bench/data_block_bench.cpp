// ZDataBlock::Save of a typical block (10 ZValues, a list of 50 records, a map of 30 entries)
// against the bare crash-safe write of the same bytes, serialised beforehand: write a temporary
// file, fsync it, rename it over the old one, fsync the folder. Both write into the same kind of
// folder on the same disk. Goal: save / raw <= 1.3.
//
// Large blocks (an archive of many saved characters and a costume map of many unlocks, the
// shape the game's blocks grow into) are saved the same way against the raw write of their
// bytes: about 700 KB (goal <= 1.3) and about 7 MB (goal <= 1.5).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "framework/persistence/z_data_block.h"
#include "platform/core/paths.h"

namespace BenchData {

using Zintra::Framework::ZValue;

// An aggregate, so the fill methods below build it with a brace list in declaration order. Moving
// a member means changing those lists as well. Fields hands each member to the visitor under its
// key, and a member left out of it is not visited.
struct Archive {
    std::string _name;
    std::vector<std::string> _costumes;
    int _filterIndex = 0;
    float _filterValue = 1.0f;
    bool _isFlip = false;
    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_costumes", _costumes);
        v("_filterIndex", _filterIndex);
        v("_filterValue", _filterValue);
        v("_isFlip", _isFlip);
    }
};

// Also brace-filled in declaration order: {i % 3 == 0, i % 2, 100 + 10 * i} sets unlocked, price
// type and price.
struct CostumeData {
    bool _unlocked = false;
    int _priceType = 0;
    int _price = 200;
    template <class V>
    void Fields(V& v) {
        v("_unlocked", _unlocked);
        v("_priceType", _priceType);
        v("_price", _price);
    }
};

class DataTypical : public Zintra::Framework::ZDataBlock<DataTypical> {
public:
    ZValue<int> _gem{0};
    ZValue<int> _gemReal{0};
    ZValue<int> _shuffle{3};
    ZValue<int> _reset{5};
    ZValue<bool> _vibration{true};
    ZValue<bool> _firstOpen{true};
    ZValue<float> _sound{1.0f};
    ZValue<float> _music{1.0f};
    // The default exceeds the range of a 32-bit integer, hence the explicit int64_t.
    ZValue<int64_t> _time{638400000000000000};
    ZValue<std::string> _name{"Player"};
    std::vector<Archive> _archive;
    std::map<std::string, CostumeData> _costumes;

    template <class V>
    void Fields(V& v) {
        v("_gem", _gem);
        v("_gemReal", _gemReal);
        v("_shuffle", _shuffle);
        v("_reset", _reset);
        v("_vibration", _vibration);
        v("_firstOpen", _firstOpen);
        v("_sound", _sound);
        v("_music", _music);
        v("_time", _time);
        v("_name", _name);
        v("_archive", _archive);
        v("_costumes", _costumes);
    }

    // Clears both containers before refilling them, so a second call gives the same 50 records and
    // 30 entries instead of a longer list.
    void FillTypical() {
        _archive.clear();
        // The remainders vary the contents without any randomness, so every run has the same data.
        // For i = 10 the record is "Character 10" with hair_01, dress_13, shoes_02 and hat_05,
        // filter index 4, value 0.5, flipped.
        for (int i = 0; i < 50; ++i)
            _archive.push_back({"Character " + std::to_string(i),
                                {"hair_0" + std::to_string(i % 9), "dress_1" + std::to_string(i % 7), "shoes_02", "hat_05"},
                                i % 6, 0.25f * float(i % 4), i % 2 == 0});
        _costumes.clear();
        // The index makes each key unique, so the map really holds 30 entries. For i = 4 the entry
        // is locked, price type 0, price 140.
        for (int i = 0; i < 30; ++i) _costumes["costume_" + std::to_string(i)] = {i % 3 == 0, i % 2, 100 + 10 * i};
        _gem = 12345;
        _name = "Mika";
    }
};

// The typical block's lists grown to `ARCHIVES` characters and `COSTUMES` costumes.
template <int ARCHIVES, int COSTUMES>
class DataLarge : public Zintra::Framework::ZDataBlock<DataLarge<ARCHIVES, COSTUMES>> {
public:
    // BM_LargeSave changes this member before each save, so any block given to that template needs
    // a _gem.
    ZValue<int> _gem{0};
    ZValue<std::string> _name{"Player"};
    std::vector<Archive> _archive;
    std::map<std::string, CostumeData> _costumes;

    template <class V>
    void Fields(V& v) {
        v("_gem", _gem);
        v("_name", _name);
        v("_archive", _archive);
        v("_costumes", _costumes);
    }

    void Fill() {
        _archive.clear();
        for (int i = 0; i < ARCHIVES; ++i) {
            Archive a{"Character " + std::to_string(i), {}, i % 6, 0.25f * float(i % 4), i % 2 == 0};
            // Twelve names per character; for i = 20 and k = 3 the name is "slot3/item_46", as 143
            // % 97 = 46. Characters 97 apart get the same list.
            for (int k = 0; k < 12; ++k) a._costumes.push_back("slot" + std::to_string(k) + "/item_" + std::to_string((i * 7 + k) % 97));
            _archive.push_back(std::move(a));
        }
        _costumes.clear();
        for (int i = 0; i < COSTUMES; ++i) _costumes["costume/item_" + std::to_string(i)] = {i % 3 == 0, i % 2, 100 + 10 * i};
    }
};

using Data700K = DataLarge<1500, 6000>;
using Data7M = DataLarge<15000, 60000>;

}  // namespace BenchData

namespace {
namespace fs = std::filesystem;
using BenchData::DataTypical;
using Zintra::Framework::ZDataHelper;

// Set once by main before any benchmark runs; the raw benchmarks make their "raw" folder beneath
// it, and main deletes the whole tree at the end.
fs::path g_folder;

// The baseline: the crash-safe replacement written by hand, bytes ready.
bool RawAtomicWrite(const fs::path& folder, const fs::path& path, const fs::path& tmp, const std::vector<uint8_t>& bytes) {
    // O_TRUNC empties a temporary file left by an earlier failed round, so old bytes cannot trail
    // the new ones.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as a failure; the rest is not retried.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // The call stands left of && so that it runs even after a failed write. The close below is
    // written the same way, so the descriptor is released on every path.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // Here ok comes first: the rename is skipped after any failure, which leaves the old file in
    // place.
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    // The rename changes the folder, not the file, so the folder needs its own fsync for the new
    // name to survive a power cut.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return ok;
}

void BM_ZDataBlockSave(benchmark::State& state) {
    DataTypical& block = DataTypical::instance();
    int n = 0;
    for (auto _ : state) {
        block._gemReal = n++;   // a change, as a real save follows one
        DataTypical::Save();
    }
}

void BM_RawAtomicWrite(benchmark::State& state) {
    // Encoded ahead of the loop, because only the loop is timed: the baseline pays for file work
    // and not for serialising.
    const std::vector<uint8_t> bytes = ZDataHelper::Encode(Engine::ToJson(DataTypical::instance()));
    const fs::path folder = g_folder / "raw";
    fs::create_directories(folder);
    const fs::path path = folder / "BenchData.DataTypical";
    const fs::path tmp = folder / ".BenchData.DataTypical.tmp";
    for (auto _ : state) {
        const bool ok = RawAtomicWrite(folder, path, tmp, bytes);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = double(bytes.size());
}

template <class Block>
void BM_LargeSave(benchmark::State& state) {
    Block& block = Block::instance();
    int n = 0;
    for (auto _ : state) {
        block._gem = n++;
        Block::Save();
    }
}

template <class Block>
void BM_LargeRaw(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ZDataHelper::Encode(Engine::ToJson(Block::instance()));
    const fs::path folder = g_folder / "raw";
    fs::create_directories(folder);
    const fs::path path = folder / Block::name();
    const fs::path tmp = folder / ("." + Block::name() + ".tmp");
    for (auto _ : state) {
        const bool ok = RawAtomicWrite(folder, path, tmp, bytes);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = double(bytes.size());
}

// With seven rounds the median is a measured value: nearest rank gives ceil(3.5) = 4, the fourth
// smallest.
constexpr int ROUNDS = 7;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves before the folder is made, so a mistyped option has nothing to clean up.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The process id keeps two runs at the same time out of each other's files.
    g_folder = fs::temp_directory_path() / ("cc-data-block-bench-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    Platform::Paths::SetDataDir(g_folder);
    // The blocks are shared instances, filled before the run because both the save and the raw
    // benchmarks read their contents from them.
    DataTypical::instance().FillTypical();
    BenchData::Data700K::instance().Fill();
    BenchData::Data7M::instance().Fill();

    // Alternating rounds; the ratio is taken per round, then the median, so that a slow spell
    // of the disk hits both sides of a round.
    for (int round = 0; round < ROUNDS; ++round) {
        // RoundReporter files times under the name before the first '/', so "BM_Save7M/round:3"
        // joins the other rounds in times["BM_Save7M"].
        const std::string suffix = "/round:" + std::to_string(round);
        // No unit is set, so the times arrive in nanoseconds, which the printing below relies on.
        // MinTime counts CPU time here, and as fsync mostly waits, a round can last well over 0.3
        // s.
        benchmark::RegisterBenchmark(("BM_ZDataBlockSave" + suffix).c_str(), BM_ZDataBlockSave)->MinTime(0.3);
        benchmark::RegisterBenchmark(("BM_RawAtomicWrite" + suffix).c_str(), BM_RawAtomicWrite)->MinTime(0.3);
        benchmark::RegisterBenchmark(("BM_Save700K" + suffix).c_str(), BM_LargeSave<BenchData::Data700K>)->MinTime(0.3);
        benchmark::RegisterBenchmark(("BM_Raw700K" + suffix).c_str(), BM_LargeRaw<BenchData::Data700K>)->MinTime(0.3);
        benchmark::RegisterBenchmark(("BM_Save7M" + suffix).c_str(), BM_LargeSave<BenchData::Data7M>)->MinTime(0.3);
        benchmark::RegisterBenchmark(("BM_Raw7M" + suffix).c_str(), BM_LargeRaw<BenchData::Data7M>)->MinTime(0.3);
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // A benchmark filtered out on the command line gets an empty vector here, and RoundRatio then
    // returns nothing, so its lines are not printed.
    const auto& save = reporter.times["BM_ZDataBlockSave"];
    const auto& raw = reporter.times["BM_RawAtomicWrite"];
    if (const auto r = BenchSupport::RoundRatio(save, raw)) {
        std::printf("save %.0f ns, raw %.0f ns (medians of %zu rounds)\n", r->measured, r->baseline, r->rounds);
        BenchSupport::PrintRatio("save/raw", *r, "goal <= 1.3");
    }
    // The first text completes the names registered above, such as "BM_Save" + "700K", so the two
    // must stay in step. The goal is only printed, not checked.
    const std::pair<const char*, const char*> large[] = {{"700K", "goal <= 1.3"}, {"7M", "goal <= 1.5"}};
    for (const auto& [size, goal] : large) {
        const std::string s = size;
        if (const auto r = BenchSupport::RoundRatio(reporter.times["BM_Save" + s], reporter.times["BM_Raw" + s])) {
            // Nanoseconds to milliseconds: 12500000 prints as 12.500.
            std::printf("save of the %s block %.3f ms, raw %.3f ms\n", size, r->measured / 1e6, r->baseline / 1e6);
            BenchSupport::PrintRatio("save/raw " + s, *r, goal);
        }
    }

    // With an error code remove_all reports a failure there instead of throwing, so a failed
    // clean-up does not end the program abnormally after the results are out.
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    return 0;
}
