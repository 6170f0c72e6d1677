/*
 * Drives an InputField with simulated taps, text and keys and checks its text, focus, caret and
 * placeholder. The fixture builds a field at (540, 960) with a text and a placeholder child, plus
 * a second panel at (540, 300) that a test presses to take the focus away. Type and Key queue
 * input and then run Frames(), because the field takes queued input in its frame update and not at
 * the moment it is pushed.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Image& bg = Panel("Field", {540, 960}, {600, 100});
        field = &bg.gameObject().AddComponent<InputField>();
        RectTransform& textRect = MakeRect("Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, &bg.gameObject());
        text = &textRect.gameObject().AddComponent<Text>();
        text->setAlignment(TextAnchor::MiddleLeft);
        RectTransform& phRect = MakeRect("Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, &bg.gameObject());
        placeholder = &phRect.gameObject().AddComponent<Text>();
        placeholder->setText("Your name");
        field->setTextComponent(text);
        field->setPlaceholder(placeholder);
        field->onEndEdit.AddListener(this, "end", [this](const std::string& s) { ended.push_back(s); });
        Panel("Elsewhere", {540, 300}, {300, 120});
    }
    void Type(const std::string& s) {
        Input::PushText(s);
        Frames();
    }
    void Key(Engine::Key k) {
        Input::PushKey(k);
        Frames();
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    // Texts passed to onEndEdit, in order, so a test can check both the value and how often the
    // event fired.
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesIntoTheFieldOnlyWhileFocused) {
    // Text sent before the first tap must be lost, not kept for later: the field reads "Mina"
    // afterwards, with nothing in front of it.
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    Type("Mina");
    EXPECT_EQ(field->text(), "Mina");
    EXPECT_EQ(text->text(), "Mina");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(field->caretPosition(), 4);
    // Backspace leaves "Min", Left moves the caret between i and n, and the x goes in there.
    Key(Key::Backspace);
    Key(Key::Left);
    Type("x");
    EXPECT_EQ(field->text(), "Mixn");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsLettersNotBytes) {
    field->setCharacterLimit(5);
    Tap({540, 960});
    Type("하나둘셋");   // four Korean letters, twelve bytes
    // One place of five is left, so the first of these three letters is kept and the rest are cut.
    Type("넷다섯");
    EXPECT_EQ(field->text(), "하나둘셋넷");
    Key(Key::Backspace);
    EXPECT_EQ(field->text(), "하나둘셋");
    // The limit is 5 and four letters are in, so z fits only if the dropped characters take no
    // place.
    Type("\n\tz");      // control characters are dropped
    EXPECT_EQ(field->text(), "하나둘셋z");
}

TEST_F(InputFieldTest, EnterEndsTheEditAndDropsTheFocus) {
    Tap({540, 960});
    Type("Rin");
    Key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Rin"}));
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
    Type("more");
    EXPECT_EQ(field->text(), "Rin");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Tap({540, 960});
    Type("Aoi");
    Tap({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Aoi"}));
    // Pressing the field again refocuses without another end-edit.
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, PlaceholderShowsWhileEmptyAndTheCaretWhileFocused) {
    EXPECT_TRUE(placeholder->enabled());
    Tap({540, 960});
    GameObject* caret = text->gameObject().Find("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->GetComponent<Image>()->enabled());
    const float emptyX = caret->GetComponent<RectTransform>()->WorldRect().x;
    Type("Yuki");
    EXPECT_GT(caret->GetComponent<RectTransform>()->WorldRect().x, emptyX + 40);
    // No frame runs before the next check, so setText itself has to bring the placeholder back.
    field->setText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, ANonInteractableFieldCannotBeFocused) {
    field->setInteractable(false);
    Tap({540, 960});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace Engine::UI
