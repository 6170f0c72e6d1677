/*
 * Exercises the save blocks end to end with three small block types declared here and real files
 * in a temporary data folder. Each test loads a block through instance(), changes it, lets Save(),
 * Delete(), a pause or a quit act on it, then reads the file back as CBOR or plants bytes of its
 * own. Unload() followed by instance() stands in for a restart of the game. The loaded block and
 * the counters are static, one set per type, so they outlive a test: the folder member detaches
 * the blocks on both ends and SetUp zeroes the counters.
 */
#include "framework/persistence/z_data_block.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/persistence/persistence_test_support.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

// Blocks live in a named namespace: their full type name is their file name.
namespace PersistTest {

using Zintra::Framework::ZDataBlock;
using Zintra::Framework::ZValue;

// The numbers are part of the file format: a map keyed by Kind stores the number as text, so Dress
// appears under "7". Changing a number would orphan entries already saved.
enum class Kind { Hair = 0, Hat = 1, Dress = 7 };

// A nested record. The member defaults are what an absent or mistyped field falls back to, and the
// defaulted comparison lets a test compare whole maps at once.
struct Quest {
    int _conditionCount = 0;
    bool _isClaimed = false;
    bool _isNotified = false;
    bool operator==(const Quest&) const = default;
    template <class V>
    void Fields(V& v) {
        v("_conditionCount", _conditionCount);
        v("_isClaimed", _isClaimed);
        v("_isNotified", _isNotified);
    }
};

// A record with a list inside, used both as a vector element and as an optional. _filterValue
// starts at 1.0f, so an element saved with defaults and read back as zeros would compare unequal.
struct Archive {
    std::string _name;
    std::vector<std::string> _costumes;
    int _filterIndex = 0;
    float _filterValue = 1.0f;
    bool _isFlip = false;
    bool operator==(const Archive&) const = default;
    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_costumes", _costumes);
        v("_filterIndex", _filterIndex);
        v("_filterValue", _filterValue);
        v("_isFlip", _isFlip);
    }
};

// Far above 2^53, where a double no longer holds each integer: CREATED_BASE + 1 would come back as
// CREATED_BASE if it passed through one. It must stay a 64-bit integer on the way to the file and
// back.
constexpr int64_t CREATED_BASE = 638000000000000000;   // ticks

// The main block under test, with a field of each shape the tests store: wrapped values, a plain
// int, maps with int, string and enum keys, a list of records and an optional record.
class DataSample : public ZDataBlock<DataSample> {
public:
    // Static, so the counts add up across the successive objects that Unload() and Delete() bring
    // about. A member would start again with each new block.
    static inline int s_inits = 0;
    static inline int s_saved = 0;
    static inline int s_deleted = 0;

    ZValue<int> _coin{0};
    // Not zero on purpose of the checks: a saved 0 that comes back as 3 shows that a stored value
    // was taken for a missing one.
    ZValue<int> _shuffle{3};
    ZValue<std::string> _name{"Player"};
    ZValue<float> _volume{1.0f};
    ZValue<bool> _vibration{true};
    ZValue<int64_t> _created{0};
    int _plainCount = 0;
    std::map<int, Quest> _quests;
    std::map<std::string, Quest> _byKey;
    std::unordered_map<Kind, std::string> _worn;
    std::vector<Archive> _archive;
    std::optional<Archive> _pk;

    // The strings are the keys in the file, and WasSaved() is asked with the same strings. A
    // renamed key makes files written earlier load that field at its default.
    template <class V>
    void Fields(V& v) {
        v("_coin", _coin);
        v("_shuffle", _shuffle);
        v("_name", _name);
        v("_volume", _volume);
        v("_vibration", _vibration);
        v("_created", _created);
        v("_plainCount", _plainCount);
        v("_quests", _quests);
        v("_byKey", _byKey);
        v("_worn", _worn);
        v("_archive", _archive);
        v("_pk", _pk);
    }
    // WasSaved() is protected in the base, so the tests reach it through this getter.
    bool createdWasSaved() const { return WasSaved("_created"); }

protected:
    void Init() override {
        // Comes first because the base call subscribes the block to pause and quit; without it
        // nothing but an explicit Save() would write the block.
        ZDataBlock::Init();
        // Counted before the default below uses it, so the first block of a test gets CREATED_BASE
        // + 1 and the second CREATED_BASE + 2. The value thus tells which creation set it.
        ++s_inits;
        // A default that depends on the moment of creation, as the game's timers have.
        if (!WasSaved("_created")) _created = CREATED_BASE + s_inits;
    }
    // Runs before the file is written, so this counts attempts: a save whose write then throws is
    // counted too.
    void OnSaved() override { ++s_saved; }
    void OnDeleted() override { ++s_deleted; }
};

// A second type without an Init() of its own, so the base Init() alone subscribes it. It shows
// that blocks are saved to separate files and that one failing does not affect the other.
class DataOther : public ZDataBlock<DataOther> {
public:
    ZValue<int> _level{1};
    template <class V>
    void Fields(V& v) {
        v("_level", _level);
    }
};

// No test calls instance() on this type; the pause test checks that its file does not appear.
class DataUntouched : public ZDataBlock<DataUntouched> {
public:
    ZValue<int> _x{0};
    template <class V>
    void Fields(V& v) {
        v("_x", _x);
    }
};

}  // namespace PersistTest

namespace Zintra::Framework {
namespace {

using PersistTest::DataOther;
using PersistTest::DataSample;
using PersistTest::DataUntouched;
using nlohmann::json;
namespace fs = std::filesystem;

// A failed read gives an empty vector. Decoding that as CBOR throws, so a missing file still fails
// a test that expects contents.
std::vector<uint8_t> FileBytes(const fs::path& p) { return Platform::ReadFileBytes(p).value_or(std::vector<uint8_t>{}); }

// Bypasses ZDataHelper so that a test can plant any bytes. The folder is made first, since no save
// may have created it yet, and opening the stream truncates an existing file.
void WriteRaw(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Lists one level, sub-folders included. The error_code overloads turn a missing folder into an
// empty list instead of an exception, and sorting removes the unspecified directory order from
// comparisons.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

// Counts newline characters, so a last line without one is not counted.
size_t LineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

class ZDataBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Main");
        LifecycleCallback::ResetForTests();
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
        // The folder member was constructed before SetUp and has already detached the blocks of
        // the previous test, so from here the counters see just this test's blocks.
        DataSample::s_inits = DataSample::s_saved = DataSample::s_deleted = 0;
    }
    void TearDown() override {
        // Ends the application while the folder still exists and blocks are still loaded. They are
        // detached later, when dir is destroyed.
        app.reset();
        Engine::SceneManager::UnloadAll();
    }

    fs::path PathOf(const std::string& name) const { return dir.SaveFolder() / name; }
    fs::path SamplePath() const { return PathOf("PersistTest.DataSample"); }

    Testing::TempDataDir dir;   // outlives the application, whose quit still saves
    std::unique_ptr<Engine::Application> app;
};

TEST_F(ZDataBlockTest, BlockWithoutFileStartsFromDefaultsAndInitRunsOncePerCreation) {
    DataSample& block = DataSample::instance();
    EXPECT_EQ(&DataSample::instance(), &block);
    EXPECT_EQ(DataSample::s_inits, 1);
    EXPECT_EQ(block._coin.value(), 0);
    EXPECT_EQ(block._shuffle.value(), 3);
    EXPECT_EQ(block._name.value(), "Player");
    EXPECT_EQ(block._volume.value(), 1.0f);
    EXPECT_TRUE(block._vibration.value());
    EXPECT_EQ(block._created.value(), PersistTest::CREATED_BASE + 1);
    EXPECT_FALSE(block.createdWasSaved());
    EXPECT_TRUE(block._quests.empty());
    EXPECT_FALSE(block._pk.has_value());
    EXPECT_EQ(DataSample::name(), "PersistTest.DataSample");
    EXPECT_FALSE(fs::exists(SamplePath())) << "a block that was only read is not written";

    // Nothing was written, so the next instance() constructs another block and runs Init() on it:
    // once per object, not once per process.
    DataSample::Unload();
    DataSample::instance();
    EXPECT_EQ(DataSample::s_inits, 2);
}

TEST_F(ZDataBlockTest, EverySavedFieldComesBackAfterARestart) {
    {
        DataSample& b = DataSample::instance();
        b._coin = 1250;
        // Values that look empty, such as 0 and false, replace non-zero defaults here to show that
        // they are stored and not skipped.
        b._shuffle = 0;
        b._name = "Mika \xE3\x83\x9F\xE3\x82\xAB";
        b._volume = 0.3f;
        b._vibration = false;
        b._plainCount = -4;
        // Covers a negative key, a large key and a record left at its defaults, which must still
        // come back as an entry.
        b._quests = {{3, {5, true, false}}, {-1, {0, false, true}}, {1000000, {}}};
        b._byKey = {{"hat_01", {1, true, true}}, {"", {2, false, false}}};
        b._worn = {{PersistTest::Kind::Hat, "cap_02"}, {PersistTest::Kind::Dress, "gown_01"}};
        b._archive = {{"First", {"hair_01", "dress_03"}, 2, 0.75f, true}, {}, {"Third", {}, 0, 1.0f, false}};
        b._pk = PersistTest::Archive{"Battle", {"shoes_09"}, 1, 0.5f, false};
        DataSample::Save();
    }
    EXPECT_EQ(DataSample::s_saved, 1);
    const int64_t created = DataSample::instance()._created.value();

    DataSample::Unload();
    DataSample& b = DataSample::instance();
    EXPECT_EQ(b._coin.value(), 1250);
    EXPECT_EQ(b._shuffle.value(), 0);
    EXPECT_EQ(b._name.value(), "Mika \xE3\x83\x9F\xE3\x82\xAB");
    // Exact comparison is right even though 0.3f is not exact in binary: widening a float to
    // double and narrowing it back gives the same float.
    EXPECT_EQ(b._volume.value(), 0.3f);
    EXPECT_FALSE(b._vibration.value());
    EXPECT_EQ(b._plainCount, -4);
    // The reload is the second creation, so a default applied by mistake would show as
    // CREATED_BASE + 2 instead of the saved CREATED_BASE + 1.
    EXPECT_EQ(b._created.value(), created) << "a saved value is never replaced by a default";
    EXPECT_EQ(b._quests, (std::map<int, PersistTest::Quest>{{3, {5, true, false}}, {-1, {0, false, true}}, {1000000, {}}}));
    EXPECT_EQ(b._byKey.at("hat_01"), (PersistTest::Quest{1, true, true}));
    EXPECT_EQ(b._byKey.at("")._conditionCount, 2);
    EXPECT_EQ(b._worn.at(PersistTest::Kind::Dress), "gown_01");
    ASSERT_EQ(b._archive.size(), 3u);
    EXPECT_EQ(b._archive[0], (PersistTest::Archive{"First", {"hair_01", "dress_03"}, 2, 0.75f, true}));
    EXPECT_EQ(b._archive[1], PersistTest::Archive{});
    ASSERT_TRUE(b._pk.has_value());
    EXPECT_EQ(b._pk->_costumes, std::vector<std::string>{"shoes_09"});

    // The file is the CBOR of an object keyed by field name, at <data>/Zintra.Framework/<type>.
    const json doc = json::from_cbor(FileBytes(SamplePath()));
    EXPECT_EQ(doc["_coin"], 1250);
    // Object keys are text in the file, so the enum key 7 and the integer key -1 become "7" and
    // "-1".
    EXPECT_EQ(doc["_worn"]["7"], "gown_01");
    EXPECT_EQ(doc["_quests"]["-1"]["_isNotified"], true);
}

TEST_F(ZDataBlockTest, OlderFileWithoutAFieldLoadsThatFieldAtItsDefault) {
    // Written before _shuffle, _name, _created and the collections existed; holds a field
    // that was removed since.
    WriteRaw(SamplePath(), json::to_cbor(json{{"_coin", 42}, {"_volume", 0.5}, {"_removedLater", {1, 2}}}));

    DataSample& b = DataSample::instance();
    EXPECT_EQ(b._coin.value(), 42);
    EXPECT_EQ(b._volume.value(), 0.5f);
    EXPECT_EQ(b._shuffle.value(), 3);
    EXPECT_EQ(b._name.value(), "Player");
    EXPECT_TRUE(b._vibration.value());
    // The file has no _created, so Init() supplies it. This is the first creation of the test,
    // hence CREATED_BASE + 1 below.
    EXPECT_FALSE(b.createdWasSaved());
    EXPECT_EQ(b._created.value(), PersistTest::CREATED_BASE + 1);
    EXPECT_TRUE(b._archive.empty());

    // Null counts as absent.
    DataSample::Unload();
    WriteRaw(SamplePath(), json::to_cbor(json{{"_coin", nullptr}, {"_created", 5}}));
    DataSample& again = DataSample::instance();
    EXPECT_EQ(again._coin.value(), 0);
    // Now the file does hold _created, so Init() leaves the 5 alone; otherwise it would be
    // CREATED_BASE + 2.
    EXPECT_TRUE(again.createdWasSaved());
    EXPECT_EQ(again._created.value(), 5);
}

TEST_F(ZDataBlockTest, PauseWritesEveryLoadedBlockAndResumeWritesNothing) {
    // Blocks subscribe while they load. Without a hub at that moment the pause below would write
    // nothing.
    ASSERT_NE(LifecycleCallback::instance(), nullptr);
    DataSample::instance()._coin = 7;
    DataOther::instance()._level = 12;

    // Both blocks hold unsaved changes here, so a resume that saved would leave files behind.
    app->Pause(false);
    EXPECT_FALSE(fs::exists(SamplePath()));
    EXPECT_FALSE(fs::exists(PathOf("PersistTest.DataOther")));

    app->Pause(true);
    EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 7);
    EXPECT_EQ(json::from_cbor(FileBytes(PathOf("PersistTest.DataOther")))["_level"], 12);
    EXPECT_FALSE(fs::exists(PathOf("PersistTest.DataUntouched"))) << "a block never used is never written";
    EXPECT_EQ(DataSample::s_saved, 1);

    DataSample::instance()._coin = 8;
    app->Pause(false);
    EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 7);

    // Quit saves too, even though the hub answers nullptr from then on.
    app->Quit();
    EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 8);
    // One save from the pause and one from the quit; neither resume added any.
    EXPECT_EQ(DataSample::s_saved, 2);
}

TEST_F(ZDataBlockTest, BlockCreatedAfterQuitIsNotSubscribed) {
    app->Quit();
    ASSERT_EQ(LifecycleCallback::instance(), nullptr);
    DataSample::instance()._coin = 3;   // no hub: nothing to subscribe to, and no crash
    EXPECT_EQ(DataSample::s_inits, 1);
    // With no subscription the block reaches its file through an explicit Save(), which does not
    // need the hub.
    DataSample::Save();
    EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 3);
}

TEST_F(ZDataBlockTest, DeleteGivesAFreshBlockRemovesTheFileAndUnsubscribes) {
    LifecycleCallback* hub = LifecycleCallback::instance();
    ASSERT_NE(hub, nullptr);
    // Taken before the block is loaded and compared as differences, so other subscribers on the
    // hub do not matter.
    const size_t pauseSubscribersBefore = hub->eventApplicationPause.Count();
    const size_t quitSubscribersBefore = hub->eventApplicationQuit.Count();
    DataSample& old = DataSample::instance();
    old._coin = 99;
    old._archive.push_back({"kept", {}, 0, 1.0f, false});
    DataSample::Save();
    ASSERT_TRUE(fs::exists(SamplePath()));
    EXPECT_EQ(hub->eventApplicationPause.Count(), pauseSubscribersBefore + 1);

    DataSample::Delete();
    EXPECT_EQ(DataSample::s_deleted, 1);
    EXPECT_FALSE(fs::exists(SamplePath()));
    EXPECT_FALSE(DataSample::isLoaded());
    EXPECT_EQ(hub->eventApplicationPause.Count(), pauseSubscribersBefore);
    EXPECT_EQ(hub->eventApplicationQuit.Count(), quitSubscribersBefore);
    EXPECT_EQ(old._coin.value(), 99) << "a reference kept by a screen stays valid";

    DataSample& fresh = DataSample::instance();
    // The addresses must differ because the detached block is retired, not freed, so its memory
    // cannot be reused.
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh._coin.value(), 0);
    EXPECT_TRUE(fresh._archive.empty());
    EXPECT_EQ(DataSample::s_inits, 2);

    // Only the new block is saved on pause; the detached one is not written back.
    old._coin = 1000;
    app->Pause(true);
    EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 0);
}

TEST_F(ZDataBlockTest, DeleteAllEmptiesPreferencesAndBlockFilesButLeavesSubFolders) {
    auto& prefs = Platform::PrefStore::Main();
    ASSERT_TRUE(prefs.SetString("pref_time_first_open", "2024-01-01"));
    ASSERT_TRUE(prefs.SetInt("pref_count_play", 12));
    DataSample::instance()._coin = 5;
    DataSample::Save();
    // Save() goes through instance(), so this also loads and registers DataOther. Two blocks are
    // therefore loaded when DeleteAll() runs.
    DataOther::Save();
    // A file that belongs to no block type declared here; it must go as well, so deletion cannot
    // depend on which blocks are loaded.
    WriteRaw(dir.SaveFolder() / "Game.Leftover", {1, 2, 3});
    WriteRaw(dir.SaveFolder() / "photos" / "keep.png", {9, 9});
    WriteRaw(dir.path() / "outside.txt", {7});

    ZDataHelper::DeleteAll();

    EXPECT_FALSE(prefs.HasKey("pref_time_first_open"));
    EXPECT_FALSE(prefs.HasKey("pref_count_play"));
    EXPECT_EQ(FilesIn(dir.SaveFolder()), std::vector<fs::path>{dir.SaveFolder() / "photos"});
    EXPECT_TRUE(fs::exists(dir.SaveFolder() / "photos" / "keep.png"));
    EXPECT_TRUE(fs::exists(dir.path() / "outside.txt"));

    // The clear-data button quits next; the blocks loaded before must not write themselves back.
    EXPECT_EQ(ZDataBlocks::loadedCount(), 0u);
    app->Quit();
    EXPECT_FALSE(fs::exists(SamplePath()));
    EXPECT_FALSE(fs::exists(PathOf("PersistTest.DataOther")));
}

TEST_F(ZDataBlockTest, DamagedFileGivesAFreshBlockKeepsTheBytesAsideAndLogsOneLine) {
    const json good = {{"_coin", 77}, {"_archive", {{{"_name", "a"}, {"_costumes", {"x", "y"}}}}}};
    const std::vector<uint8_t> goodBytes = json::to_cbor(good);
    std::vector<uint8_t> deep(100000, 0x81);   // an array in an array in ... 100000 levels
    // Gives the innermost array its element, so the input is deep but not cut short. A loader that
    // recursed without a limit could exhaust the stack on it.
    deep.push_back(0x00);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Some cases are not one complete CBOR document, such as the truncated one; others decode but
    // do not fit the fields, such as text for _coin. All must end alike: defaults, one log line,
    // and the bytes set aside.
    const Case cases[] = {
        {"empty file", {}},
        {"truncated", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + goodBytes.size() / 2)},
        {"garbage", {'n', 'o', 't', ' ', 'c', 'b', 'o', 'r', 0xff, 0x00, 0x13}},
        {"trailing bytes", [&] { auto b = goodBytes; b.push_back(0x00); return b; }()},
        {"array, not object", json::to_cbor(json{1, 2, 3})},
        {"wrong field type", json::to_cbor(json{{"_coin", "lots"}})},
        {"wrong nested type", json::to_cbor(json{{"_quests", {{"1", {{"_isClaimed", 1}}}}}})},
        {"non-integer map key", json::to_cbor(json{{"_quests", {{"one", json::object()}}}})},
        {"deep nesting", deep},
        {"huge declared length", {0xbf, 0x7b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf0, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The block of the previous round is still loaded, and instance() would return it without
        // reading the new file.
        DataSample::Unload();
        // Removes the previous round's save and set-aside copy, so that exactly one file is
        // expected below. In the first round the folder does not exist yet and the list is empty.
        for (const fs::path& p : FilesIn(dir.SaveFolder())) fs::remove(p);
        WriteRaw(SamplePath(), c.bytes);

        Platform::LogCapture log;
        DataSample& b = DataSample::instance();
        EXPECT_EQ(b._coin.value(), 0);
        EXPECT_TRUE(b._archive.empty());
        EXPECT_EQ(LineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.Contains("PersistTest.DataSample")) << log.text();

        // The bad bytes are kept beside, and the next save does not touch them.
        const std::vector<fs::path> files = FilesIn(dir.SaveFolder());
        // One file, under the set-aside name, means that the damaged file was moved and not
        // copied: its normal name is free for the next save.
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].filename().string().starts_with("PersistTest.DataSample.corrupt-")) << files[0];
        EXPECT_EQ(FileBytes(files[0]), c.bytes);
        DataSample::Save();
        EXPECT_EQ(FileBytes(files[0]), c.bytes);
        EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 0);
    }
}

TEST_F(ZDataBlockTest, AFileWithSomeEntriesOfTheWrongTypeKeepsEveryOtherFieldAndEntry) {
    const json doc = {
        {"_coin", 1234},
        {"_name", 7},   // wrong: takes its default
        {"_shuffle", 1},
        {"_byKey", {{"hat", {{"_isClaimed", true}, {"_conditionCount", 3}}},
                    {"shoe", {{"_isClaimed", "yes"}, {"_conditionCount", 2}}},   // one bad field of an entry
                    {"wig", 5}}},                                                // an entry that is no record
        {"_quests", {{"1", {{"_isClaimed", true}}}, {"one", json::object()}}},
        {"_archive", {{{"_name", "a"}, {"_costumes", {"x", 3, "z"}}}}},
    };
    const std::vector<uint8_t> bytes = json::to_cbor(doc);
    WriteRaw(SamplePath(), bytes);
    Platform::LogCapture log;
    DataSample& b = DataSample::instance();
    EXPECT_EQ(b._coin.value(), 1234);
    EXPECT_EQ(b._shuffle.value(), 1);
    EXPECT_EQ(b._name.value(), "Player");
    // "wig" is dropped because 5 is no record, while "shoe" stays: just its _isClaimed falls back
    // to false and its count of 2 is kept.
    ASSERT_EQ(b._byKey.size(), 2u);
    EXPECT_TRUE(b._byKey.at("hat")._isClaimed);
    EXPECT_EQ(b._byKey.at("hat")._conditionCount, 3);
    EXPECT_FALSE(b._byKey.at("shoe")._isClaimed);
    EXPECT_EQ(b._byKey.at("shoe")._conditionCount, 2);
    ASSERT_EQ(b._quests.size(), 1u);
    EXPECT_TRUE(b._quests.at(1)._isClaimed);
    ASSERT_EQ(b._archive.size(), 1u);
    EXPECT_EQ(b._archive[0]._name, "a");
    // A bad list element is replaced by a default string rather than removed, so "z" keeps index
    // 2.
    EXPECT_EQ(b._archive[0]._costumes, (std::vector<std::string>{"x", "", "z"}));
    EXPECT_EQ(LineCount(log.text()), 1u) << log.text();
    // Five places are wrong but share one log line. Each is named by its path, with dots before
    // fields and map keys and brackets around list positions.
    for (const char* bad : {"_name", "_byKey.shoe._isClaimed", "_byKey.wig", "_quests.one", "_archive[0]._costumes[1]"})
        EXPECT_TRUE(log.Contains(bad)) << bad << ": " << log.text();
    // The file is kept aside all the same; the next save writes what was kept.
    const std::vector<fs::path> files = FilesIn(dir.SaveFolder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("PersistTest.DataSample.corrupt-")) << files[0];
    EXPECT_EQ(FileBytes(files[0]), bytes);
    DataSample::Save();
    EXPECT_EQ(json::from_cbor(FileBytes(SamplePath()))["_coin"], 1234);
}

// Makes file writes beyond `bytes` fail with EFBIG, as a full disk would, for the scope.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so the scope should enclose little more than the
    // write under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        // By default this signal ends the process. Ignored, it lets the write return EFBIG, so the
        // signal must be dealt with before the limit is lowered.
        _oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Lowers the soft limit alone. A process without privileges may raise that again up to the
        // hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: while the low limit is in force the signal has to stay ignored.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        ::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    sighandler_t _oldHandler = SIG_DFL;
};

TEST_F(ZDataBlockTest, WriteFailureReachesTheCallerAndLeavesTheOldFile) {
    DataSample::instance()._coin = 1;
    DataSample::Save();
    const std::vector<uint8_t> before = FileBytes(SamplePath());

    // A much bigger block does not fit under the limit.
    DataSample::instance()._coin = 2;
    DataSample::instance()._archive.assign(200, PersistTest::Archive{"padding padding padding", {"a", "b"}, 1, 0.5f, true});
    {
        // Room for the old contents and 16 bytes more, while the 200 names of 23 characters alone
        // need 4600.
        FileSizeLimit full(before.size() + 16);
        EXPECT_THROW(DataSample::Save(), std::system_error);
    }
    EXPECT_EQ(FileBytes(SamplePath()), before);
    // Listed after the limit is lifted; the old save must be the sole entry, so a failed write has
    // to clean up after itself.
    EXPECT_EQ(FilesIn(dir.SaveFolder()), std::vector<fs::path>{SamplePath()}) << "no temporary file is left";

    // A read-only save folder (root may write anyway, so only checked for other users).
    if (::geteuid() != 0) {
        // Read and execute still allow listing and opening, but without write permission no file
        // can be created, replaced or renamed in the folder.
        fs::permissions(dir.SaveFolder(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(DataSample::Save(), std::system_error);
        fs::permissions(dir.SaveFolder(), fs::perms::owner_all);
        EXPECT_EQ(FileBytes(SamplePath()), before);
    }

    // The save folder is a regular file: no folder can be made.
    fs::remove_all(dir.SaveFolder());
    WriteRaw(dir.path() / "placeholder", {});
    // Puts an empty regular file at the very path where the save folder belongs, so creating the
    // folder has to fail.
    fs::rename(dir.path() / "placeholder", dir.SaveFolder());
    EXPECT_THROW(DataSample::Save(), std::system_error);
    EXPECT_TRUE(fs::is_regular_file(dir.SaveFolder()));
    DataSample::Unload();   // so the quit at tear-down does not try again
}

TEST_F(ZDataBlockTest, FailedSaveOnPauseIsLoggedAndDoesNotStopTheOtherBlocks) {
    DataSample::instance()._archive.assign(300, PersistTest::Archive{"padding padding", {"a"}, 1, 0.5f, true});
    DataOther::instance()._level = 4;
    // Saving both without a limit first shows that each can be written. The files are then
    // removed, so one found after the pause was written by the pause.
    DataSample::Save();
    DataOther::Save();
    fs::remove(SamplePath());
    fs::remove(PathOf("PersistTest.DataOther"));

    Platform::LogCapture log;
    {
        // The 300 names of 15 characters need 4500 bytes, while one short key with a small number
        // takes about ten.
        FileSizeLimit full(64);   // DataOther fits, DataSample does not
        // The block catches the exception of its own save and reports it, so nothing reaches the
        // code that raised the pause.
        EXPECT_NO_THROW(app->Pause(true));
    }
    EXPECT_TRUE(log.Contains("Cannot save PersistTest.DataSample")) << log.text();
    EXPECT_FALSE(fs::exists(SamplePath()));
    EXPECT_EQ(json::from_cbor(FileBytes(PathOf("PersistTest.DataOther")))["_level"], 4);
}

}  // namespace
}  // namespace Zintra::Framework
