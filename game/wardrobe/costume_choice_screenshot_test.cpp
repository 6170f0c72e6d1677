// The costume-choice screen with the shipped catalogue and the generated art, drawn headless
// and written as costume_choice_<view>.png into the build folder: the free wardrobe on three
// tabs, the unlock panel, and the battle's confirm view; and which picture pages that art keeps
// in memory. Skipped when the build has no art.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>

#include "engine/core/template.h"
#include "engine/render/render_backend.h"
#include "engine/ui/image.h"
#include "game/core/data_resources.h"
#include "game/progression/widget_templates.h"
#include "game/rig/character_rig.h"
#include "game/rig/costume_pictures.h"
#include "game/wardrobe/choice_test_support.h"

namespace Game {
namespace {

using ChoiceTesting::ChoiceTest;
using ChoiceTesting::Mode;
using T = CostumeType;

std::filesystem::path OutputDir() {
    if (const char* dir = std::getenv("CC_BINARY_DIR")) return dir;
#ifdef CC_CHOICE_TEST_OUTPUT
    return CC_CHOICE_TEST_OUTPUT;
#else
    return std::filesystem::temp_directory_path();
#endif
}

class CostumeChoiceLook : public ChoiceTest {
protected:
    void SetUp() override {
        if (!BeginChoice(true, {540, 960}, true)) {
            skipped = true;
            return;
        }
        Engine::Instantiate(WidgetTemplates::TOP, canvasObject).SetSiblingIndex(1);
    }
    Engine::RenderBackend& backend() { return static_cast<Engine::RenderBackend&>(app->backend()); }

    // Writes the frame and answers how many distinct colours the item grid shows.
    size_t Shot(const std::string& name) {
        Advance(0.6f);
        const auto path = OutputDir() / ("costume_choice_" + name + ".png");
        EXPECT_TRUE(backend().WriteScreenshot(path));
        std::cout << "screenshot: " << path.string() << "\n";
        auto img = backend().ReadPixels(Engine::PixelRect{20, 680, 500, 240});
        std::set<int> colours;
        if (img)
            for (int y = 0; y < img->h; y += 2)
                for (int x = 0; x < img->w; x += 2) {
                    const auto p = img->At(x, y);
                    colours.insert(p.r << 16 | p.g << 8 | p.b);
                }
        return colours.size();
    }

    bool skipped = false;
};

TEST_F(CostumeChoiceLook, WardrobeTabsUnlockPanelAndBattleConfirm) {
    if (skipped) GTEST_SKIP() << "no generated art in this build";
    DataResources::coin().setValue(1250);
    Open(Mode::Wardrobe);
    EXPECT_GT(Shot("wardrobe_body"), 30u) << "the body-colour swatches";
    ShowTab(T::Hair);
    EXPECT_GT(Shot("wardrobe_hair"), 60u) << "drawn item pictures, not empty cards";
    ShowTab(T::Dress);
    Shot("wardrobe_dress");


    // The unlock panel waits in the battle for a coin item.
    GameStateManager::PlayPK();
    ChoiceBus::Post(EventCostumeChoiceStart(false));
    Frames(3);
    ShowTab(T::Hat);
    const auto& hats = manager->GetCostumesByType(T::Hat);
    ASSERT_FALSE(hats.empty());
    PressItem(hats[1]->skin());
    ASSERT_TRUE(Unlock().isWaiting());
    Shot("unlock");

    Press("Dressing/Panel/Unlock/BtnCancel");
    Press("Dressing/BtnReset");
    ChoiceBus::Post(EventCostumeChoiceConfirmStart());
    Shot("pk_confirm");
}

struct PictureMemoryCase {
    const char* name;
    Engine::PixelSize window;
    int cell;   // of the list pictures drawn there
};

class CostumeChoicePictureMemory : public ChoiceTest, public ::testing::WithParamInterface<PictureMemoryCase> {
protected:
    void SetUp() override { skipped = !BeginChoice(true, GetParam().window, true); }
    bool skipped = false;
};

// The shipped pages are per slot, and entries hold pictures only while their tab shows, so
// the pages in memory are the shown tab's, in the set that matches the window.
TEST_P(CostumeChoicePictureMemory, OnlyTheShownTabsPagesAreInMemory) {
    if (skipped) GTEST_SKIP() << "no generated art in this build";
    Open(Mode::Wardrobe);
    const CostumePictures& pictures = *rig->pictures();
    EXPECT_EQ(pictures.loadedPageCount(), 1u) << "the body-colour tab's page";
    for (T tab : {T::Hair, T::Hat, T::Dress, T::Hair}) {
        ShowTab(tab);
        Frames(1);
        const std::string name(CostumeTypeHelper::Name(tab));
        EXPECT_EQ(pictures.loadedPageCount(), 1u) << name;
        const Costume* first = manager->GetCostumesByType(tab).front();
        Engine::GameObject* picture = Entry(first->skin()).gameObject().Find("ObjRender/Root/Picture");
        ASSERT_TRUE(picture) << name;
        const Engine::Sprite& sprite = picture->GetComponent<Engine::UI::Image>()->sprite();
        EXPECT_FALSE(sprite.isPlaceholder()) << name;
        EXPECT_EQ(sprite.rect.w, GetParam().cell) << name;
    }
    screen->SetActive(false);
    EXPECT_EQ(pictures.loadedPageCount(), 0u) << "the closed wardrobe holds no page";
}

INSTANTIATE_TEST_SUITE_P(Windows, CostumeChoicePictureMemory,
                         ::testing::Values(PictureMemoryCase{"Half", {540, 960}, 96}, PictureMemoryCase{"Reference", {1080, 1920}, 192}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game
