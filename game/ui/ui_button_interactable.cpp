/*
 * Greys a button's graphics while it is disabled, and puts their look back from a snapshot of each
 * graphic's greyscale flag taken when the targets were collected.
 */
#include "game/ui/ui_button_interactable.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Game {

void UIButtonInteractable::Awake() {
    UIButtonBase::Awake();
    GetTargets();
}

// Call this while the button is enabled: after SetEnabled(false) the snapshot would record the
// forced grey as each graphic's own setting.
void UIButtonInteractable::GetTargets() {
    std::vector<Engine::UI::Graphic*> found;
    gameObject().GetComponentsInChildren<Engine::UI::Graphic>(found, true);
    _graphicTargets.clear();
    _ownGreyscale.clear();
    for (Engine::UI::Graphic* g : found) {
        if (dynamic_cast<Engine::UI::Text*>(g)) continue;
        _graphicTargets.emplace_back(g);
        _ownGreyscale.push_back(g->greyscale());
    }
}

void UIButtonInteractable::SetEnabled(bool enabled) {
    if (Engine::UI::Button* b = button()) b->setInteractable(enabled);
    for (size_t i = 0; i < _graphicTargets.size(); ++i)
        if (Engine::UI::Graphic* g = _graphicTargets[i].Get()) g->setGreyscale(enabled ? _ownGreyscale[i] : true);
}

}  // namespace Game
