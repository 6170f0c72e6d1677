/*
 * Ties a component to its object, the World and the routine scheduler. Changes of the enabled flag
 * are handed to the World, and routines run under the component's id, so they can be stopped
 * together.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

// The owner, lifecycle flags and subscriptions are not copied, so a copy starts unattached and
// unawoken.
Component::Component(const Component& other)
    : Object(other), _cloner(other._cloner), _className(other._className), _enabled(other._enabled), _role(other._role) {}

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) World::RefreshComponent(*this);
}

// Tells whether OnEnable has run without a later OnDisable, so it can differ from enabled().
bool Component::isActiveAndEnabled() const { return _enableCalled; }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The object must be active, but a disabled component may still start routines.
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyed) return {};
    return RoutineScheduler::Main().Start(id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Main().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Main().StopHost(id()); }

void Component::WriteState(nlohmann::json&) const {}

std::string Component::TypeName() const {
    if (!_className.empty()) return std::string(_className);
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, and `out` already holds its own copy. Freeing null is
    // harmless.
    std::free(demangled);
    auto pos = out.rfind("::");
    return pos == std::string::npos ? out : out.substr(pos + 2);
}

}  // namespace Engine
