// The button helpers: the press sound, the greyed disabled look and the clear-data button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/persistence/z_data_helper.h"
#include "game/core/data_resources.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_button_clear_data.h"
#include "game/ui/ui_button_interactable.h"
#include "game/ui/ui_button_sfx.h"

namespace Game {
namespace {

using Engine::UI::UINode;

class ButtonHelperTest : public Testing::WidgetTest {
protected:
    // A pill button with an icon and a label; T is added after the parts, then it wakes.
    template <class T>
    T& Make(const std::string& name) {
        auto detached = Engine::GameObject::Create(name);
        UINode node(*detached);
        node.Size(400, 150);
        node.AddImage();
        node.Child("Icon").Size(80, 80).AddImage();
        node.Child("Label").Stretch().AddText("Buy", 40, Engine::Color::White());
        node.AddButton();
        T& helper = node.Add<T>();
        canvasObject->AddChild(std::move(detached), 0);
        Frames();
        return helper;
    }
};

TEST_F(ButtonHelperTest, TheSoundPlaysOnEveryPressEvenOneThatNeverClicks) {
    Platform::LogCapture log;   // the test assets have no sound files: the player logs and goes on
    auto& sfx = Make<UIButtonSfx>("BtnBuy");
    Tap({540, 960});
    Drag({540, 960}, {540, 1500}, 4);   // pressed, then dragged off: no click
    EXPECT_EQ(sfx.pressCount(), 2);
    EXPECT_EQ(sfx.button()->clickCount(), 1);
    sfx.button()->setInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(sfx.pressCount(), 2) << "a disabled button is silent";
}

TEST_F(ButtonHelperTest, ADisabledButtonIsGreyedExceptItsTexts) {
    auto& button = Make<UIButtonInteractable>("BtnBuy");
    EXPECT_EQ(button.graphicTargets().size(), 2u) << "the face and the icon, not the label";
    auto* label = button.gameObject().Find("Label")->GetComponent<Engine::UI::Text>();
    button.SetEnabled(false);
    EXPECT_FALSE(button.button()->interactable());
    for (auto& target : button.graphicTargets()) EXPECT_TRUE(target->greyscale());
    EXPECT_FALSE(label->greyscale());
    Tap({540, 960});
    EXPECT_EQ(button.button()->clickCount(), 0);
    button.SetEnabled(true);
    EXPECT_TRUE(button.button()->interactable());
    for (auto& target : button.graphicTargets()) EXPECT_FALSE(target->greyscale());
}

TEST_F(ButtonHelperTest, ClearDataDeletesEverySaveFileAndQuits) {
    DataResources::coin() = 500;
    DataResources::Save();
    const auto file = Zintra::Framework::ZDataHelper::PathOf(DataResources::name());
    ASSERT_TRUE(std::filesystem::exists(file));
    Make<UIButtonClearData>("BtnClear");
    Tap({540, 960});
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(DataResources::coin().value(), 0) << "a fresh block, not the deleted one";
}

}  // namespace
}  // namespace Game
