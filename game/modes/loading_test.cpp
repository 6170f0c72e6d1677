/*
 * Drives the loading cover and the hub character through their components and checks the bar's
 * fill, the callback counters and the outfits on the skins. The first test uses the hub built by
 * the shared fixture; the other two add a costume catalogue and build their own objects under the
 * canvas. Time moves through Advance and Frames, so each expectation belongs to a known point of a
 * pass.
 */
#include "game/modes/loading.h"

#include <gtest/gtest.h>

#include "game/core/data_archive.h"
#include "game/modes/home_character.h"
#include "game/modes/modes_test_support.h"
#include "game/rig/character_builder.h"
#include "game/rig/character_skin.h"
#include "game/rig/rig_test_support.h"

namespace Game {
namespace {

using Testing::HubTest;
using Zintra::Framework::StaticBus;

// With a pass of 0.5 s, each step of 0.6 passes is 0.3 s. The second request arrives at 0.3 s and
// therefore ends at 0.8 s; the checks at 0.6 s and 0.9 s fall on either side of that.
TEST_F(HubTest, ASecondLoadingRequestRestartsTheBarAndDropsTheFirstCallback) {
    BuildHub();
    Loading& screen = *loading->GetComponent<Loading>();
    Engine::UI::Image& bar = *screen.imgProgress();
    // Building the hub starts a loading pass of its own. It has to finish first, or the first
    // request below would interrupt it.
    Advance(LOADING_SECONDS + 0.6f);   // the hub's own entry
    int first = 0, second = 0;
    StaticBus<EventLoadingStart>::Post(EventLoadingStart([&] { ++first; }));
    EXPECT_TRUE(loading->activeSelf());
    Advance(LOADING_SECONDS * 0.6f);
    // OutSine runs ahead of linear: at 0.6 of the time the fill is sin(0.6 * 90 degrees), about
    // 0.81.
    EXPECT_GT(bar.fillAmount(), 0.5f);

    StaticBus<EventLoadingStart>::Post(EventLoadingStart([&] { ++second; }));
    // No frame has passed since the post, so this also shows that the handler runs inside Post.
    EXPECT_EQ(bar.fillAmount(), 0);
    Advance(LOADING_SECONDS * 0.6f);
    EXPECT_EQ(first + second, 0);   // the first pass would have ended by now
    Advance(LOADING_SECONDS * 0.6f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
    // Leaves time for the animated hide, which starts after the callback.
    Advance(0.4f);
    EXPECT_FALSE(loading->activeSelf());

    // A request without a callback just fills and hides.
    StaticBus<EventLoadingStart>::Post(EventLoadingStart({}));
    Advance(LOADING_SECONDS + 0.4f);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(second, 1);
}

// Supplies a live CostumeManager and a rig. The catalogue is edited before the manager is built
// from it, so the added mouth is part of what the manager loads.
class LoadingOutfitsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        CostumeCatalogue catalogue = RigTest::Catalogue();
        // The default outfit (set 66) brings a mouth; the sets the loading cover wears bring none.
        CostumeEntry mouth = Testing::Entry("mouth/smile", CostumeType::Mouth);
        mouth._characterType = 66;
        catalogue.costumes.push_back(mouth);
        for (CostumeCharacterEntry& set : catalogue.characters)
            if (set._type == 66 && set._costumes) set._costumes->push_back("mouth/smile");
        manager = std::make_unique<CostumeManager>(catalogue);
        rig = RigTest::Rig();
    }
    void TearDown() override {
        // The skins in the scene point to costumes owned by the manager, so the scene goes first.
        Engine::SceneManager::UnloadAll();
        manager.reset();
        HubTest::TearDown();
    }
    std::unique_ptr<CostumeManager> manager;
    std::shared_ptr<const CharacterRig> rig;
};

// Three figures share one or two outfits, so the index has to wrap: with two outfits the figures
// wear 0, 1 and 0 of the shuffled list.
TEST_F(LoadingOutfitsTest, OutfitsRepeatInShuffledOrderWhenFewerThanCharacters) {
    // Sets without a mouth of their own (the default outfit has one).
    std::vector<const CostumeCharacter*> faceless;
    // A set with its own mouth would never reach the step that borrows one from the default
    // outfit, so such sets are left out.
    for (const CostumeCharacter* set : manager->costumeCharacters()) {
        bool mouth = false;
        for (const Costume* c : set->costumes()) mouth = mouth || c->type() == CostumeType::Mouth;
        if (!mouth) faceless.push_back(set);
    }
    ASSERT_GE(faceless.size(), 2u);
    for (size_t outfits : {size_t{1}, size_t{2}}) {
        SCOPED_TRACE(outfits);
        std::vector<const CostumeCharacter*> list(faceless.begin(), faceless.begin() + static_cast<long>(outfits));
        auto object = Engine::GameObject::Create("Loading" + std::to_string(outfits));
        Engine::UI::UINode(*object).Stretch();
        auto& screen = object->AddComponent<Loading>();
        std::vector<CharacterSkin*> skins;
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& c = object->AddChild(MakeUICharacter(*rig, manager.get(), "Character" + std::to_string(i)));
            screen.AddCharacter(c.GetComponent<Character>());
            skins.push_back(c.GetComponent<CharacterSkin>());
        }
        screen.setCostumeCharacters(list);
        // A reference figure shows what each outfit looks like when worn.
        Engine::GameObject& reference = canvasObject->AddChild(MakeUICharacter(*rig, manager.get(), "Reference"));
        // Attaching wakes the screen and the frames run its Start, so the characters and outfits
        // have to be set before this point.
        canvasObject->AddChild(std::move(object));
        Frames();

        // Read after Start, when the list holds the shuffled order. The test can then predict each
        // figure's outfit without fixing the random seed.
        const auto& order = screen.costumeCharacters();
        ASSERT_EQ(order.size(), outfits);
        for (size_t i = 0; i < skins.size(); ++i) {
            CharacterSkin& expected = *reference.GetComponent<CharacterSkin>();
            // The reference is dressed without the loading screen's face step, so its empty face
            // slots show which ones had to be filled.
            expected.EquipCostumeCharacter(order[i % outfits], true);
            for (const auto& [type, costume] : *expected.costumeDict())
                EXPECT_EQ(skins[i]->costumeDict()->count(type), 1u) << "character " << i << " wears its outfit";
            // Face slots the outfit leaves empty take the default outfit's items.
            const CostumeCharacter* base = skins[i]->costumeBase();
            ASSERT_NE(base, nullptr);
            ASSERT_NE(base->GetCostumeByType(CostumeType::Mouth), nullptr) << "the default outfit brings a mouth";
            for (const Costume* c : base->costumes()) {
                const CostumeType t = c->type();
                if (t != CostumeType::Mouth && t != CostumeType::Eyes && t != CostumeType::Cheekbone) continue;
                EXPECT_EQ(skins[i]->costumeDict()->count(t), 1u) << "character " << i << " has a face";
                // An outfit's own face item takes precedence, so the default item is expected just
                // where the outfit has none. Comparing pointers works because both sides come from
                // the same manager.
                if (!expected.costumeDict()->count(t)) {
                    EXPECT_EQ(skins[i]->costumeDict()->at(t), c);
                }
            }
        }
        // With a single outfit all three figures match, so a difference can be expected in the
        // second round alone.
        if (outfits == 2) {
            // Characters 0 and 2 wear the same outfit, character 1 the other one.
            EXPECT_NE(*skins[0]->costumeDict(), *skins[1]->costumeDict());
        }
    }
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// The hub character's outfit: the last battle's when there is one, else the archive slot (an
// index outside the archive goes back to 0), else the default outfit.
TEST_F(LoadingOutfitsTest, HubCharacterWearsTheBattleOutfitOrTheArchiveSlot) {
    auto record = [](std::vector<std::string> keys) {
        auto r = std::make_shared<CharacterArchiveData>();
        r->setCostumes(std::move(keys));
        return r;
    };
    // Slot 0 has brown hair and slot 1 pink, so the hair key alone tells which slot was used.
    DataArchive::AddCharacter()->setCostumes({"hat/beret_red", "hair/bob_brown"});
    DataArchive::AddCharacter()->setCostumes({"hair/twin_pink"});
    auto object = Engine::GameObject::Create("Hub");
    Engine::UI::UINode(*object).Stretch();
    auto& hubCharacter = object->AddComponent<HomeCharacter>();
    Engine::GameObject& figure = object->AddChild(MakeUICharacter(*rig, manager.get(), "Character"));
    hubCharacter.setCharacter(figure.GetComponent<Character>());
    canvasObject->AddChild(std::move(object));
    CharacterSkin& skin = *figure.GetComponent<CharacterSkin>();
    // An empty hair slot yields "none", so a failed case reports a readable mismatch and no null
    // is dereferenced.
    auto wornHair = [&] {
        const Costume* hair = skin.GetCostumeConfig(CostumeType::Hair);
        return hair ? hair->skin() : std::string("none");
    };

    struct Case {
        int index;
        DataArchive::Record pk;
        int indexAfter;
        std::string hair;
    };
    // The archive has slots 0 and 1, so 7 and -2 both fall back to 0 and brown hair. In the last
    // case slot 1 would give pink, but the battle record wins with brown and the index stays 1.
    const Case cases[] = {
        {1, nullptr, 1, "hair/twin_pink"},
        {7, nullptr, 0, "hair/bob_brown"},
        {-2, nullptr, 0, "hair/bob_brown"},
        {1, record({"hair/bob_brown"}), 1, "hair/bob_brown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        DataArchive::setIndex(c.index);
        DataArchive::setPk(c.pk);
        // The same figure serves all the cases, so Construct also has to replace what the previous
        // one put on, as from pink to brown after the first.
        hubCharacter.Construct();
        EXPECT_EQ(DataArchive::index(), c.indexAfter);
        EXPECT_EQ(wornHair(), c.hair);
    }
    // The record is static state and would otherwise dress hub characters in later tests.
    DataArchive::setPk(nullptr);
}

}  // namespace
}  // namespace Game
