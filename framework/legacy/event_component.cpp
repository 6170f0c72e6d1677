#include "framework/legacy/event_component.h"

namespace Zintra::Framework {

EventComponent::~EventComponent() {
    // Normally OnDestroy has cleared these; a component that was never awoken or whose subclass
    // skipped the base OnDestroy must still not leave its address registered.
    ClearEvents();
}

void EventComponent::LoadEvents() { RegisterEvents(); }

void EventComponent::Register(std::string_view eventName, EventHandler handler) {
    std::weak_ptr<const bool> alive = _alive;
    EventManager::AddEvent(eventName, this, [alive, handler](EventArgs datas) {
        if (alive.expired()) return;
        handler(datas);
    });
    _eventDicInThis.emplace_back(std::string(eventName), std::move(handler));
}

void EventComponent::ClearEvents() {
    for (const auto& [name, handler] : _eventDicInThis) EventManager::RemoveEvent(name, this);
    _eventDicInThis.clear();
}

void EventComponent::PushEvent(const BaseEvent& event) { EventManager::PushEvent(event); }

std::vector<std::string> EventComponent::registeredEventNames() const {
    std::vector<std::string> names;
    names.reserve(_eventDicInThis.size());
    for (const auto& [name, handler] : _eventDicInThis) names.push_back(name);
    return names;
}

}  // namespace Zintra::Framework
