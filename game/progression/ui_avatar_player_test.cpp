/*
 * Checks that the component shows the saved avatar on its first frame and follows later changes of
 * the index. The sprites have no texture and are recognised by name.
 */
#include "game/progression/ui_avatar_player.h"

#include <gtest/gtest.h>

#include "game/core/data_player.h"
#include "game/progression/widgets_test_support.h"

namespace Game {
namespace {

class AvatarTest : public Testing::WidgetTest {
protected:
    void TearDown() override {
        // The avatar list is static and would otherwise reach the next test.
        UIAvatarPlayer::setAvatars({});
        WidgetTest::TearDown();
    }
    static Engine::Sprite Named(const std::string& name) {
        Engine::Sprite s;
        s.name = name;
        // The names "a", "bb" and "ccc" give widths 1, 2 and 3.
        s.rect = {0, 0, static_cast<int>(name.size()), 1};   // sprites without a texture differ by rect
        return s;
    }
};

TEST_F(AvatarTest, ShowsTheSavedAvatarAndFollowsChangesClampedToTheList) {
    UIAvatarPlayer::setAvatars({Named("a"), Named("bb"), Named("ccc")});
    DataPlayer::avatarIndex() = 1;
    Engine::UI::UINode node = Engine::UI::UINode::Create(*canvasObject, "Avatar").Size(200, 200);
    Engine::UI::Image& image = node.AddImage();
    node.Add<UIAvatarPlayer>();
    Frames();   // the first frame shows it
    EXPECT_EQ(image.sprite().name, "bb");
    struct Case {
        int index;
        const char* shown;
    };
    // With three entries, 9 shows the last and -3 the first. No frame runs in between, so the
    // change must reach the image at once.
    for (const Case c : {Case{2, "ccc"}, Case{9, "ccc"}, Case{-3, "a"}, Case{0, "a"}}) {
        DataPlayer::avatarIndex() = c.index;
        EXPECT_EQ(image.sprite().name, c.shown) << c.index;
    }
    Engine::DestroyImmediate(node.go());
    DataPlayer::avatarIndex() = 1;   // the destroyed picture stopped listening
}

}  // namespace
}  // namespace Game
