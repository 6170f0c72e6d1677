/*
 * Keeps one table from event name to its receivers, and a second set of tables for declared record
 * types. Adding or removing a receiver never edits a list but replaces it with a changed copy, so
 * a push can go on walking the list it started with. The record tables are separate: types are
 * collected first, Init turns them into a map by name, and pushing does not consult that map.
 */
#include "framework/legacy/event_manager.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Zintra::Framework {

namespace {

// The receiver pointer serves only as a key to compare; the handler holds whatever it needs for
// the call.
struct Registration {
    const void* receiver;
    EventHandler handler;
};

// Immutable per name: AddEvent and RemoveEvent build a new list, so a push walks a snapshot.
using Receivers = std::vector<Registration>;
using ReceiversPtr = std::shared_ptr<const Receivers>;

// Created on first use, so registrations made during static initialisation find it ready.
// std::less<> allows lookups by string_view without building a string.
std::map<std::string, ReceiversPtr, std::less<>>& AllEventDic() {
    static std::map<std::string, ReceiversPtr, std::less<>> s_allEventDic;
    return s_allEventDic;
}

struct DeclaredType {
    std::string name;
    std::type_index type;
};

std::vector<DeclaredType>& DeclaredTypes() {
    static std::vector<DeclaredType> s_types;
    return s_types;
}

std::map<std::string, std::type_index, std::less<>>& EventMap() {
    static std::map<std::string, std::type_index, std::less<>> s_eventMap;
    return s_eventMap;
}

}  // namespace

namespace Detail {

void ThrowArgumentCount(size_t expected, size_t given) {
    throw std::invalid_argument("event handler expects " + std::to_string(expected) + " argument(s), got " +
                                std::to_string(given));
}

void ThrowArgumentType(size_t index, const std::type_info& given) {
    // An empty std::any reports typeid(void), which is shown as "nothing".
    throw std::invalid_argument("event handler argument " + std::to_string(index) + " has the wrong type (got " +
                                (given == typeid(void) ? std::string("nothing") : std::string(given.name())) + ")");
}

}  // namespace Detail

// Declaring a type again is ignored, so the first name given for it stays. Two types sharing a
// name are both accepted here and only rejected by Init.
void EventManager::RegisterEventType(std::string_view name, std::type_index type) {
    auto& types = DeclaredTypes();
    for (const auto& t : types)
        if (t.type == type) return;
    types.push_back({std::string(name), type});
}

void EventManager::Init() {
    auto& map = EventMap();
    // Starting from empty lets Init run again after more types have been declared.
    map.clear();
    for (const auto& t : DeclaredTypes()) {
        // emplace does not overwrite, so a false result means another type already holds the name.
        // The map is emptied rather than left half built.
        if (!map.emplace(t.name, t.type).second) {
            map.clear();
            throw std::logic_error(std::string(TAG) + ": event name '" + t.name + "' is used by two record types");
        }
    }
}

const std::map<std::string, std::type_index, std::less<>>& EventManager::eventMap() { return EventMap(); }

void EventManager::AddEvent(std::string_view eventName, const void* parent, EventHandler handler) {
    auto& all = AllEventDic();
    auto it = all.find(eventName);
    // A new name starts with an empty list, so the code below needs no special case for the first
    // receiver.
    if (it == all.end()) it = all.emplace(std::string(eventName), std::make_shared<const Receivers>()).first;
    const Receivers& current = *it->second;
    for (const auto& r : current)
        if (r.receiver == parent)
            throw std::logic_error(std::string(TAG) + ": receiver already registered for '" + std::string(eventName) + "'");
    // With receivers A and B, adding C builds A, B, C; a push already under way keeps the old A,
    // B.
    auto next = std::make_shared<Receivers>();
    next->reserve(current.size() + 1);
    next->insert(next->end(), current.begin(), current.end());
    next->push_back({parent, std::move(handler)});
    it->second = std::move(next);
}

void EventManager::RemoveEvent(std::string_view eventName, const void* parent) {
    auto& all = AllEventDic();
    auto it = all.find(eventName);
    if (it == all.end()) return;
    const Receivers& current = *it->second;
    auto found = std::find_if(current.begin(), current.end(), [&](const Registration& r) { return r.receiver == parent; });
    if (found == current.end()) return;
    if (current.size() == 1) {
        // A name goes away with its last receiver, so later pushes stop at the lookup. A running
        // push still owns its list through its own pointer.
        all.erase(it);
        return;
    }
    auto next = std::make_shared<Receivers>();
    next->reserve(current.size() - 1);
    next->insert(next->end(), current.begin(), found);
    next->insert(next->end(), found + 1, current.end());
    // This may free the old list, so `current` and `found` must not be used after it.
    it->second = std::move(next);
}

size_t EventManager::CountReceivers(std::string_view eventName) {
    auto& all = AllEventDic();
    auto it = all.find(eventName);
    return it == all.end() ? 0 : it->second->size();
}

void EventManager::PushEvent(const BaseEvent& baseEvent) {
    // Held as exactly `const BaseEvent*`, the type the argument reader asks for. Only the address
    // is stored, so a handler must not keep it beyond the call.
    const std::any data = &baseEvent;
    PushEvent(baseEvent.messageName(), EventArgs(&data, 1));
}

void EventManager::PushEvent(std::string_view eventName, EventArgs datas) {
    auto& all = AllEventDic();
    auto it = all.find(eventName);
    if (it == all.end()) return;
    // Walk a snapshot: handlers may register or remove receivers (even this name) meanwhile.
    const ReceiversPtr snapshot = it->second;
    // Only the snapshot is used from here on: a handler that removes the last receiver erases the
    // map entry and makes `it` invalid.
    for (const Registration& r : *snapshot) r.handler(datas);
}

}  // namespace Zintra::Framework
