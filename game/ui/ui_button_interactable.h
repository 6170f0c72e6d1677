#pragma once
// A button that looks disabled when it is: SetEnabled(false) makes its button non-interactable
// and draws every target graphic in grey scale; SetEnabled(true) restores the interactable state
// and each target's own drawing (grey only if it was grey when collected).
//   GetTargets()  collects every graphic of this object and its descendants except texts
//                 (labels keep their colour and outline), inactive ones included; done on
//                 waking, and again when a screen has rebuilt the button's content
// Main thread only.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "framework/popup/ui_button_base.h"

namespace Game {

class UIButtonInteractable final : public Zintra::Framework::UIButtonBase {
public:
    void GetTargets();
    void SetEnabled(bool enabled);

    const std::vector<Engine::Ref<Engine::UI::Graphic>>& graphicTargets() const { return _graphicTargets; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::UI::Graphic>> _graphicTargets;
    std::vector<bool> _ownGreyscale;   // each target's own setting, parallel to _graphicTargets
};

}  // namespace Game
