/*
 * Checks the fit arithmetic on plain numbers first, then whole fits on a character made by the rig
 * fixture. The scene tests size a target as a multiple of the mark's height, so the expected scale
 * is known beforehand, and compare the character's scale and position after the fit. One lets
 * frames run for the tweens, one places the root at once, and the last checks that a refused fit
 * leaves the parent alone.
 */
#include "game/rig/character_scaler.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "game/rig/rig_fixture.h"

namespace Game {
namespace {

struct ScaleCase {
    float targetHeight, markHeight, scale;
};

TEST(CharacterScalerMaths, TheScaleMakesTheMarkAsTallAsTheTarget) {
    // The last row has a mark of height 0 and expects the fallback scale of 1.
    for (const ScaleCase& c : {ScaleCase{600, 300, 2}, ScaleCase{300, 600, 0.5f}, ScaleCase{1000, 1000, 1}, ScaleCase{450, 0, 1}}) {
        const auto fit = CharacterScaler::Compute(c.targetHeight, c.markHeight, {10, 20, 3}, 1);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.targetHeight << " / " << c.markHeight;
        EXPECT_EQ(fit.position, (Engine::Vec3{10, 20, 3})) << "the root lands on the target";
    }
}

TEST(CharacterScalerMaths, TheUpperBodyFitMovesTheRootDownByTheScaledOffsetOfTheMark) {
    // Mark 400 units above the root at a current root scale of 2 (200 units unscaled); fit
    // to scale 3: the feet go 600 units below the target.
    const auto fit = CharacterScaler::ComputeUpper(300, 100, {0, 1000, 0}, 1, 1500, 1100, 2);
    EXPECT_FLOAT_EQ(fit.scale, 3);
    EXPECT_FLOAT_EQ(fit.position.y, 1000 - 3 * (400.0f / 2));
    // A mirrored root counts by its size.
    EXPECT_FLOAT_EQ(CharacterScaler::ComputeUpper(300, 100, {0, 1000, 0}, 1, 1500, 1100, -2).position.y, fit.position.y);
}

class CharacterScalerTest : public RigTest::RigFixture {
protected:
    // The pivot is in the middle of the bottom edge, so the target's position is where the feet
    // should stand.
    Engine::UI::RectTransform& Target(Engine::Vec2 centre, Engine::Vec2 size) {
        Engine::UI::UINode n = Engine::UI::UINode::Create(*canvasObject, "Target");
        n.Anchor({0, 0}).Pivot({0.5f, 0}).Size(size.x, size.y).Pos(centre.x, centre.y);
        return n.rect();
    }
};

TEST_F(CharacterScalerTest, FitBodyAnimatesTheRootUnderTheTargetToItsScale) {
    // The tweens have to advance while Frames runs, so the hooks are installed before the fit
    // starts.
    Engine::TweenManager::InstallFrameHooks();
    GameObject& character = MakeCharacter(2);
    auto& scaler = *character.GetComponent<CharacterScaler>();
    scaler.setFitDuration(0.5f);
    const float markHeight = character.Find("BoundsBody")->GetComponent<Engine::UI::RectTransform>()->rect().height;
    // With a height of 0 the scale would fall back to 1 and the expected 1.5 would mean nothing.
    ASSERT_GT(markHeight, 0);
    Engine::UI::RectTransform& target = Target({300, 100}, {200, markHeight * 1.5f});

    scaler.FitBody(target);
    EXPECT_EQ(character.parent(), &target.gameObject());
    EXPECT_TRUE(scaler.isFitting());
    // Ten frames must end within the half second and the forty in total beyond it, so both checks
    // depend on the fixture's frame length.
    Frames(10);
    EXPECT_LT(character.transform().localScale().x, 1.5f) << "still on its way";
    Frames(30);
    EXPECT_FALSE(scaler.isFitting());
    EXPECT_NEAR(character.transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(character.transform().localScale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(character.transform().position().x, target.transform().position().x, 1e-3f);
    EXPECT_NEAR(character.transform().position().y, target.transform().position().y, 1e-3f);
    // The marked body is now as tall as the target on screen.
    const Engine::Rect body = character.Find("BoundsBody")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // Compares a world height with a height in the target's own units, which agree while the
    // target's world scale is 1.
    EXPECT_NEAR(body.height, target.rect().height, 1e-2f);
}

TEST_F(CharacterScalerTest, FitBodyUpperPutsTheUpperBodyOnTheTarget) {
    GameObject& character = MakeCharacter(2);
    auto& scaler = *character.GetComponent<CharacterScaler>();
    // Takes the branch that sets the transform directly, so the results can be read without
    // running frames.
    scaler.setFitDuration(0);
    auto* upper = character.Find("BoundsBodyUpper")->GetComponent<Engine::UI::RectTransform>();
    Engine::UI::RectTransform& target = Target({300, 400}, {200, upper->rect().height * 2});
    scaler.FitBodyUpper(target);
    EXPECT_NEAR(character.transform().localScale().x, 2, 1e-4f);
    // The mark's pivot (its centre) lands on the target's pivot.
    EXPECT_NEAR(upper->transform().position().y, target.transform().position().y, 1e-2f);
    // ComputeUpper corrects only y; x matches because the mark sits straight above the root.
    EXPECT_NEAR(upper->transform().position().x, target.transform().position().x, 1e-2f);
}

TEST_F(CharacterScalerTest, AFitIntoTheCharactersOwnRectangleIsRefused) {
    GameObject& character = MakeCharacter();
    auto& scaler = *character.GetComponent<CharacterScaler>();
    auto* own = character.GetComponent<Engine::UI::RectTransform>();
    GameObject* parent = character.parent();
    // The walk up from the target meets the root at its first step, so Animate returns before
    // SetParent.
    scaler.FitBody(*own);
    EXPECT_EQ(character.parent(), parent);
}

}  // namespace
}  // namespace Game
