// PrefStore::SetInt / SetString against the same upsert done directly through SQLite (one
// prepared statement, bind, step, reset) on a database of its own with the same table, journal
// mode (WAL) and sync mode (NORMAL). Both sides cycle through the same keys and values.
// Goal: set / raw <= 1.2 for both kinds of value.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/prefs/pref_store.h"

namespace {
namespace fs = std::filesystem;

constexpr int KEYS = 64;
constexpr size_t TEXT_SIZE = 48;   // bytes per text value, typical of a stored name or id

fs::path g_folder;

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < KEYS; ++i) keys.push_back("bench.key." + std::to_string(i));
    return keys;
}

std::vector<std::string> MakeTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < KEYS; ++i) texts.push_back(std::string(TEXT_SIZE, static_cast<char>('a' + i % 26)));
    return texts;
}

const std::vector<std::string> g_keys = MakeKeys();
const std::vector<std::string> g_texts = MakeTexts();

// The baseline: what a hand-written caller of SQLite would do for one preference write.
class RawUpsert {
public:
    explicit RawUpsert(const fs::path& file) {
        fs::remove(file);
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(_db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(_db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &_upsert, nullptr);
    }
    ~RawUpsert() {
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    bool SetInt(const std::string& key, int64_t value) {
        sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int64(_upsert, 2, value);
        const bool ok = sqlite3_step(_upsert) == SQLITE_DONE;
        sqlite3_reset(_upsert);
        return ok;
    }
    bool SetString(const std::string& key, const std::string& value) {
        sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text64(_upsert, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        const bool ok = sqlite3_step(_upsert) == SQLITE_DONE;
        sqlite3_reset(_upsert);
        return ok;
    }
private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

// A store on a fresh file, filled once so every measured write is an update of a present key.
template <class Store>
std::unique_ptr<Store> OpenFilled(const fs::path& file) {
    fs::remove(file);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file.string() + suffix);
    auto store = std::make_unique<Store>(file);
    for (int i = 0; i < KEYS; ++i) store->SetInt(g_keys[i], i);
    return store;
}

template <class Store>
void SetIntLoop(benchmark::State& state, const char* fileName) {
    auto store = OpenFilled<Store>(g_folder / fileName);
    int64_t n = 0;
    for (auto _ : state) {
        const bool ok = store->SetInt(g_keys[n % KEYS], n);
        benchmark::DoNotOptimize(ok);
        ++n;
    }
}

template <class Store>
void SetStringLoop(benchmark::State& state, const char* fileName) {
    auto store = OpenFilled<Store>(g_folder / fileName);
    int64_t n = 0;
    for (auto _ : state) {
        const bool ok = store->SetString(g_keys[n % KEYS], g_texts[(n / KEYS + n) % KEYS]);
        benchmark::DoNotOptimize(ok);
        ++n;
    }
}

void BM_PrefStoreSetInt(benchmark::State& state) { SetIntLoop<Platform::PrefStore>(state, "store.sqlite3"); }
void BM_RawUpsertInt(benchmark::State& state) { SetIntLoop<RawUpsert>(state, "raw.sqlite3"); }
void BM_PrefStoreSetString(benchmark::State& state) { SetStringLoop<Platform::PrefStore>(state, "store.sqlite3"); }
void BM_RawUpsertString(benchmark::State& state) { SetStringLoop<RawUpsert>(state, "raw.sqlite3"); }

// The benchmarks run in alternating rounds, and the ratio is taken per round and then the
// median: a slow spell of the machine (or of the disk) then hits both sides of a round.
constexpr int ROUNDS = 9;

void PrintRatio(BenchSupport::RoundReporter& reporter, const char* label, const std::string& store, const std::string& raw) {
    const auto& a = reporter.times[store];
    const auto& b = reporter.times[raw];
    const auto r = BenchSupport::RoundRatio(a, b);
    if (!r) return;   // filtered out
    std::printf("%s: store %.0f ns, raw %.0f ns (medians of %zu rounds)\n", label, r->measured, r->baseline, r->rounds);
    BenchSupport::PrintRatio(std::string("set/raw (") + label + ")", *r, "goal <= 1.2");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    g_folder = fs::temp_directory_path() / ("cc-pref-store-bench-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);

    for (int round = 0; round < ROUNDS; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_PrefStoreSetInt" + suffix).c_str(), BM_PrefStoreSetInt)->MinTime(0.15);
        benchmark::RegisterBenchmark(("BM_RawUpsertInt" + suffix).c_str(), BM_RawUpsertInt)->MinTime(0.15);
        benchmark::RegisterBenchmark(("BM_PrefStoreSetString" + suffix).c_str(), BM_PrefStoreSetString)->MinTime(0.15);
        benchmark::RegisterBenchmark(("BM_RawUpsertString" + suffix).c_str(), BM_RawUpsertString)->MinTime(0.15);
    }
    BenchSupport::RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintRatio(reporter, "int", "BM_PrefStoreSetInt", "BM_RawUpsertInt");
    PrintRatio(reporter, "text", "BM_PrefStoreSetString", "BM_RawUpsertString");

    std::error_code ec;
    fs::remove_all(g_folder, ec);
    return 0;
}
