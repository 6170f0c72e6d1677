#pragma once
// The top bar's home button: asks the screen showing to go home (EventTopHome). The hub is home
// already; the wardrobe asks its exit question; any other screen goes back to the hub at once
// (EventHomeStart without the start checks, as the stand-in screens' own home buttons). Main
// thread only.
#include "framework/popup/ui_button_base.h"

namespace Game {

class UIButtonTopHome final : public Zintra::Framework::UIButtonBase {
public:
    std::string TypeName() const override { return "UIButtonTopHome"; }

protected:
    void Button_OnClick() override;
};

}  // namespace Game
