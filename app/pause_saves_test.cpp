// The whole start-up of the executable, driven in-process by the automation driver: a pause
// (the driver's `app pause`) writes every loaded save block, a resume writes nothing, and quit
// writes again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/boot.h"
#include "engine/automation/driver.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "framework/persistence/z_data_block.h"
#include "framework/persistence/z_data_helper.h"
#include "framework/persistence/z_value.h"
#include "platform/core/clock.h"
#include "platform/prefs/pref_store.h"

namespace AppTest {
// A small save block for the test. Its default of 3 differs from the 7 and 9 set below, so those
// values can only come back from a written file.
struct DataProgress : Zintra::Framework::ZDataBlock<DataProgress> {
    Zintra::Framework::ZValue<int> _stars{3};
    template <class V> void Fields(V& v) { v("_stars", _stars); }
};
}  // namespace AppTest

namespace App {
namespace {
namespace fs = std::filesystem;

TEST(Run, DriverPauseWritesTheLoadedBlocksAndResumeWritesNothing) {
    std::string pattern = (fs::temp_directory_path() / "cc-app-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the folder's real name is read from the
    // pattern afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    // Blocks and preferences left open by earlier tests in this process are dropped before the
    // data folder changes.
    Zintra::Framework::ZDataBlocks::DetachAll();
    Platform::PrefStore::Main().Close();
    ConfigureProcess(o);
    {
        Engine::Application app(MakeBackend(o));
        StartEngine(app);
        Engine::Driver driver(app);
        const fs::path file = Zintra::Framework::ZDataHelper::PathOf(AppTest::DataProgress::name());

        ASSERT_TRUE(driver.Execute("frames 10").ok);
        AppTest::DataProgress::instance()._stars = 7;   // first use loads the block
        // Changing a value writes nothing by itself.
        EXPECT_FALSE(fs::exists(file));

        ASSERT_TRUE(driver.Execute("app pause").ok);
        ASSERT_TRUE(fs::exists(file));
        auto saved = Zintra::Framework::ZDataHelper::Load<AppTest::DataProgress>(
            AppTest::DataProgress::name());
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->_stars.value(), 7);

        const auto stamp = fs::last_write_time(file);
        // The new value stays in memory only: the unchanged file time shows that resume did not
        // write it.
        AppTest::DataProgress::instance()._stars = 9;
        ASSERT_TRUE(driver.Execute("app resume").ok);
        EXPECT_EQ(fs::last_write_time(file), stamp);

        ASSERT_TRUE(driver.Execute("app quit").ok);
        saved = Zintra::Framework::ZDataHelper::Load<AppTest::DataProgress>(
            AppTest::DataProgress::name());
        ASSERT_NE(saved, nullptr);
        // The pause had saved 7, so reading 9 proves that quit wrote the file again.
        EXPECT_EQ(saved->_stars.value(), 9);
    }
    Zintra::Framework::ZDataBlocks::DetachAll();
    Platform::PrefStore::Main().Close();
    // ConfigureProcess put the process on a virtual clock because the run is headless, and later
    // tests must not inherit it.
    Platform::Clock::Reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace App
