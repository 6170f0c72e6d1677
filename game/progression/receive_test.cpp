/*
 * Drives a Receive built from its registered template and reads the entries back from the two
 * roots. One test crosses the limit of the grid and checks containers, order and texts; the other
 * checks that a costume entry uses the picture made by an installed factory. The fixture makes a
 * new list for each test and removes the factory afterwards, since that is static.
 */
#include "game/progression/receive.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/template.h"
#include "game/catalogue/costume.h"
#include "game/progression/economy_templates.h"
#include "game/progression/widgets_test_support.h"

namespace Game {
namespace {

class ReceiveTest : public Testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        receive = Engine::Instantiate(EconomyTemplates::RECEIVE, &Screen("Popup").go()).GetComponent<Receive>();
        ASSERT_NE(receive, nullptr);
    }
    void TearDown() override {
        // The factory installed by a test captures a local vector by reference, so it must not
        // outlive that test.
        ReceiveItem::SetCostumePictureFactory(nullptr);
        WidgetTest::TearDown();
    }
    const Costume& MakeCostume(const std::string& skin) {
        return costumes.emplace_back(skin, CostumeType::Hat);
    }
    // Reads both roots without a null check and so relies on the template having set them.
    size_t Entries() const { return receive->rootGrid()->childCount() + receive->rootScroll()->childCount(); }

    Receive* receive = nullptr;
    // A deque, because emplace_back leaves references to earlier elements valid; a vector could
    // move them while the tests hold pointers to the items.
    std::deque<Costume> costumes;
};

TEST_F(ReceiveTest, TwelveEntriesStayInTheGridAndTheThirteenthMovesAllToTheScroll) {
    std::vector<const Costume*> items;
    // Eleven costumes and the coin entry after them make exactly 12, the most the grid keeps.
    for (int i = 0; i < 11; ++i) items.push_back(&MakeCostume("hat/bow_" + std::to_string(i)));
    receive->Add(items);
    receive->Add(250);
    EXPECT_EQ(Entries(), 12u);
    EXPECT_TRUE(receive->contentGrid()->activeSelf());
    EXPECT_FALSE(receive->contentScroll()->activeSelf());
    // An instantiated entry bears the name of its template, which tells the two kinds apart.
    EXPECT_EQ(receive->rootGrid()->child(0).name(), EconomyTemplates::RECEIVE_COSTUME);
    EXPECT_EQ(receive->rootGrid()->child(11).name(), EconomyTemplates::RECEIVE_COIN);

    // The thirteenth entry goes over the limit by one.
    receive->Add(MakeCostume("hat/crown"));
    EXPECT_EQ(receive->rootGrid()->childCount(), 0u);
    ASSERT_EQ(receive->rootScroll()->childCount(), 13u);
    EXPECT_FALSE(receive->contentGrid()->activeSelf());
    EXPECT_TRUE(receive->contentScroll()->activeSelf());
    // The order of arrival is kept.
    EXPECT_EQ(receive->rootScroll()->child(0).GetComponentInChildren<Engine::UI::Text>(true)->text(), "bow_0");
    // Costumes hold the indices 0 to 10, so the coin entry is at 11 and the crown, added last, at
    // 12.
    EXPECT_EQ(receive->rootScroll()->child(11).GetComponentInChildren<Engine::UI::Text>(true)->text(), "x250");
    EXPECT_EQ(receive->rootScroll()->child(12).GetComponentInChildren<Engine::UI::Text>(true)->text(), "crown");
}

TEST_F(ReceiveTest, ACostumeEntryShowsThePictureTheSceneMakes) {
    std::vector<std::string> asked;
    ReceiveItem::SetCostumePictureFactory([&asked](Engine::GameObject& parent, const Costume& costume) {
        asked.push_back(costume.skin());
        // Returns the child unscaled; Construct is what applies PICTURE_SCALE to it.
        return &parent.CreateChild("Picture");
    });
    receive->Add(MakeCostume("hat/beret"));
    ASSERT_EQ(asked, std::vector<std::string>{"hat/beret"});
    Engine::GameObject* picture = receive->rootGrid()->child(0).Find("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->transform().localScale().x, ReceiveItem::PICTURE_SCALE);
}

}  // namespace
}  // namespace Game
