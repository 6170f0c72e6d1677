/*
 * Checks the cover scale first as plain arithmetic over a table of sizes, then through a live
 * component in a UI scene. The component test builds the manager with two pictures of different
 * shape, posts the bus events and reads the sprite, size and scale back from the image. It ends by
 * destroying the manager and checking that its subscription is gone.
 */
#include "game/rig/background_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_node.h"
#include "engine/ui/ui_test_support.h"

namespace Game {
namespace {

using Zintra::Framework::StaticBus;

struct CoverCase {
    Engine::Vec2 picture, container;
    float scale;
};

TEST(BackgroundManagerCover, ThePictureAlwaysCoversItsContainer) {
    const std::vector<CoverCase> cases{
        {{1080, 1920}, {1080, 1920}, 1},     // same size
        {{1080, 1920}, {540, 960}, 0.5f},    // same shape, smaller container
        {{540, 960}, {1080, 2400}, 2.5f},    // a taller screen: fitted by height, sides cut
        {{2000, 500}, {1000, 1000}, 2},      // a wide picture: fitted by height
        {{4, 256}, {1080, 1920}, 270},       // a narrow strip: fitted by width, top and bottom cut
    };
    for (const CoverCase& c : cases) {
        const float s = BackgroundManager::CoverScale(c.picture, c.container);
        EXPECT_FLOAT_EQ(s, c.scale) << c.picture.x << "x" << c.picture.y << " in " << c.container.x << "x" << c.container.y;
        // The scaled picture must reach both edges; the small tolerance absorbs float rounding.
        EXPECT_GE(c.picture.x * s, c.container.x - 1e-3f);
        EXPECT_GE(c.picture.y * s, c.container.y - 1e-3f);
    }
}

class BackgroundManagerTest : public Engine::UI::Testing::UITest {
protected:
    BackgroundManager& Make() {
        home.name = "home";
        home.rect = {0, 0, 540, 960};
        game.name = "game";
        game.rect = {0, 0, 2000, 500};
        auto go = Engine::GameObject::Create("Background");
        Engine::UI::UINode container(*go);
        container.Size(1000, 1000);
        image = &container.Child("Picture").AddImage();
        auto& manager = go->AddComponent<BackgroundManager>();
        manager.setImgBackground(image);
        manager.setTxrHome(home);
        manager.setTxrGame(game);
        // Joins the scene last, because Awake shows the home picture at once and needs the image
        // and sprites set above. The canvas then owns the object, so the returned reference stays
        // valid.
        canvasObject->AddChild(std::move(go));
        return manager;
    }
    Engine::Sprite home, game;
    Engine::UI::Image* image = nullptr;
};

TEST_F(BackgroundManagerTest, ShowsHomeWhenCreatedAndOnHomeStartAndTheGamePictureOnCostumeChoiceStart) {
    // The bus is static, so the end of the test compares with this count and not with zero.
    const size_t homeSubscribers = StaticBus<EventHomeStart>::count();
    BackgroundManager& manager = Make();
    EXPECT_EQ(image->sprite().name, "home");
    // Width decides here: 1000 / 540 is about 1.85, which makes the 960 high picture about 1778,
    // more than the 1000 needed.
    EXPECT_FLOAT_EQ(image->rectTransform()->localScale().x, 1000.0f / 540);

    StaticBus<EventCostumeChoiceStart>::Post(EventCostumeChoiceStart(false));
    EXPECT_EQ(image->sprite().name, "game");
    EXPECT_FLOAT_EQ(image->rectTransform()->localScale().x, 2);
    EXPECT_FLOAT_EQ(image->rectTransform()->size().x, 2000) << "shown at its natural size, then scaled";

    StaticBus<EventHomeStart>::Post(EventHomeStart(true));
    EXPECT_EQ(image->sprite().name, "home");

    Engine::DestroyImmediate(manager.gameObject());
    EXPECT_EQ(StaticBus<EventHomeStart>::count(), homeSubscribers);
    StaticBus<EventHomeStart>::Post(EventHomeStart(false));   // nobody left to call
}

}  // namespace
}  // namespace Game
