#pragma once
// A stand-in screen for a mode that is not built yet: a card saying it is coming soon and a
// home button. Shown on its start event (`E`), hidden at once on its first frame otherwise;
// the home button hides it and posts EventHomeStart(false). Used for the cosplay selection
// (EventCosplaySelectionStart) and the archive (EventArchiveStart) until those screens exist.
// Subscribes when it wakes, unsubscribes when destroyed. Main thread only.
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

    std::string TypeName() const override { return "ComingSoonScreen"; }

protected:
    void Awake() override {
        Zintra::Framework::StaticBus<E>::Subscribe(Handler());
        _subscribed = true;
        if (auto* b = _btnHome.Get()) b->onClick.Add(Engine::Delegate<>::From<&ComingSoonScreen::BtnHome_OnClick>(*this));
    }
    void Start() override {
        if (!_shown)
            if (UIGroup* g = _uiGroup.Get()) g->Hide(true);
    }
    void OnDestroy() override {
        if (_subscribed) Zintra::Framework::StaticBus<E>::Unsubscribe(Handler());
        _subscribed = false;
    }

private:
    Engine::Delegate<const E&> Handler() { return Engine::Delegate<const E&>::template From<&ComingSoonScreen::StaticBus_Start>(*this); }

    Engine::Ref<UIGroup> _uiGroup;
    Engine::Ref<Engine::UI::Button> _btnHome;
    bool _shown = false;
    bool _subscribed = false;
};

}  // namespace Game
