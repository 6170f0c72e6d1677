#pragma once
// A button that opens a popup from a template on every click.
//
// SpawnPopup (also callable by code): creates the popup with UIPopupHelper::Create, raises
// eventSpawnPopup with it, then calls HandleSpawnPopup, which game buttons override to fill the
// new popup. Nothing is raised when the popup cannot be created. Main thread only.
#include <string>

#include "engine/core/event.h"
#include "framework/popup/ui_button_base.h"

namespace Zintra::Framework {

class UIPopupBehaviour;

class UIButtonOpenPopup : public UIButtonBase {
public:
    // The template name of the popup to open.
    const std::string& popup() const { return _popup; }
    void setPopup(std::string templateName) { _popup = std::move(templateName); }

    Engine::Event<UIPopupBehaviour&> eventSpawnPopup;

    // The new popup, or nullptr when it could not be created.
    UIPopupBehaviour* SpawnPopup();


protected:
    void Button_OnClick() override { SpawnPopup(); }
    virtual void HandleSpawnPopup(UIPopupBehaviour& /*popup*/) {}

private:
    std::string _popup;
};

}  // namespace Zintra::Framework
