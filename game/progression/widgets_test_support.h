#pragma once
// Fixture of the tests above the UI kit: the kit's fixture (ui_kit_test_support.h) with every
// widget template of the game registered (the top bar, the economy's and the kit's).
#include "game/progression/widget_templates.h"
#include "game/ui/ui_kit_test_support.h"

namespace Game::Testing {

class WidgetTest : public UIKitTest {
protected:
    void RegisterTemplates() override { WidgetTemplates::Register(); }
};

using WidgetLookTest = LookTest<WidgetTest>;

}  // namespace Game::Testing
