#pragma once
// A button that loads the scene with a build index through the scene transition.
#include "framework/popup/ui_button_base.h"

namespace Zintra::Framework {

class UIButtonLoadScene final : public UIButtonBase {
public:
    int sceneIndex() const { return _sceneIndex; }
    void setSceneIndex(int index) { _sceneIndex = index; }

protected:
    void Button_OnClick() override;

private:
    int _sceneIndex = 0;
};

}  // namespace Zintra::Framework
