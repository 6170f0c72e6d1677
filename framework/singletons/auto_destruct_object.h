#pragma once
// Removes (or only deactivates) its object a fixed real-time delay after each enabling.
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "framework/singletons/cached_component.h"

namespace Zintra::Framework {

class AutoDestructObject : public CachedComponent {
public:
    float _delay = 0;            // seconds of real time after each enabling
    bool _deactiveOnly = false;  // deactivate instead of destroying
    Engine::Event<> eventDestruct;

    // Deactivates or destroys the object now, then raises eventDestruct.
    void Destruct();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine DestructLater();
    Engine::RoutineHandle _tween;   // the pending delayed call
};

}  // namespace Zintra::Framework
