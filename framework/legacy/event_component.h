#pragma once
// A component that registers its handlers with EventManager while it exists.
//
//   class ShopBadge : public EventComponent {
//   protected:
//       void RegisterEvents() override {
//           On<&ShopBadge::OnCoins>("coins");        // void OnCoins(int amount)
//           On<&ShopBadge::OnOpened>(EventShopOpened::ATTRIBUTE);
//       }
//   };
//
// LoadEvents (run by Awake) calls RegisterEvents and registers each handler under its name with
// this component as the receiver; ClearEvents (run by OnDestroy) removes them all. A subclass
// that overrides Awake or OnDestroy calls the base version. Registering one name twice throws
// std::logic_error. A copy of the component starts without registrations and makes its own when
// it wakes. A handler of a component already freed is skipped by a push that still holds it in
// its snapshot. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "framework/legacy/event_manager.h"

namespace Zintra::Framework {

class EventComponent : public Engine::Component {
public:
    EventComponent() = default;
    EventComponent(const EventComponent& other) : Engine::Component(other) {}
    EventComponent& operator=(const EventComponent&) = delete;
    ~EventComponent() override;

    void LoadEvents();
    void ClearEvents();
    // EventManager::PushEvent(event.messageName(), {&event}).
    void PushEvent(const BaseEvent& event);

    // The names this component registered, in registration order (its eventDicInThis keys).
    std::vector<std::string> registeredEventNames() const;

protected:
    void Awake() override { LoadEvents(); }
    void OnDestroy() override { ClearEvents(); }

    // Lists the handlers with On<...>(name); called by LoadEvents.
    virtual void RegisterEvents() {}

    // Registers `Method` of the derived class under `eventName`.
    template <auto Method>
    void On(std::string_view eventName) {
        using Owner = typename Detail::EventMethodTraits<decltype(Method)>::Owner;
        Register(eventName, EventManager::Bind<Method>(static_cast<Owner&>(*this)));
    }
    template <auto Method>
    void On(const EventAttribute& attribute) { On<Method>(attribute.messageName); }

private:
    void Register(std::string_view eventName, EventHandler handler);

    // Dies with the component; handlers hold it weakly to know the receiver is gone.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    std::vector<std::pair<std::string, EventHandler>> _eventDicInThis;
};

}  // namespace Zintra::Framework
