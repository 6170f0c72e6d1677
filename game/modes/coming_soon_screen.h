#pragma once
// A stand-in screen for a mode that is not built yet: a card saying it is coming soon and a
// home button. Shown on its start event (`E`), hidden at once on its first frame otherwise;
// the home button (or the top bar's, EventTopHome, while it shows) hides it and posts
// EventHomeStart(false). Used for the cosplay selection
// (EventCosplaySelectionStart) and the archive (EventArchiveStart) until those screens exist.
// Subscribes when it wakes; the subscriptions end with it. Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/ui/ui_group.h"

namespace Game {

template <class E>
class ComingSoonScreen final : public Engine::Component {
public:
    ComingSoonScreen() = default;
    ComingSoonScreen(const ComingSoonScreen&) = delete;

    void setUiGroup(UIGroup* group) { _uiGroup = group; }
    void setBtnHome(Engine::UI::Button* button) { _btnHome = button; }

    void StaticBus_Start(const E&) {
        _shown = true;
        if (UIGroup* g = _uiGroup.Get()) g->Show();
    }
    void BtnHome_OnClick() {
        _shown = false;
        if (UIGroup* g = _uiGroup.Get()) g->Hide(false);
        Zintra::Framework::StaticBus<EventHomeStart>::Post(EventHomeStart(false));
    }
    void StaticBus_TopHome(const EventTopHome& e) {
        if (!_shown || e.handled()) return;
        e.setHandled();
        BtnHome_OnClick();
    }

    std::string TypeName() const override { return "ComingSoonScreen"; }

protected:
    void Awake() override {
        Hold(Zintra::Framework::Listen<&ComingSoonScreen::StaticBus_Start>(*this));
        Hold(Zintra::Framework::Listen<&ComingSoonScreen::StaticBus_TopHome>(*this));
        if (auto* b = _btnHome.Get()) Hold(b->onClick.Connect(Engine::Delegate<>::From<&ComingSoonScreen::BtnHome_OnClick>(*this)));
    }
    void Start() override {
        if (!_shown)
            if (UIGroup* g = _uiGroup.Get()) g->Hide(true);
    }

private:
    Engine::Ref<UIGroup> _uiGroup;
    Engine::Ref<Engine::UI::Button> _btnHome;
    bool _shown = false;
};

}  // namespace Game
