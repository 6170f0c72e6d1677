#pragma once
// A small table-driven state machine over a label type T (usually an enum).
//
// Each state is a label with up to three actions: on entering, every update, on leaving. The
// owner registers its states, sets the initial one (running its entering action) and calls
// Update once a frame. Changing to the state already in force leaves and enters it again.
//
//   StateMachine<Phase> machine;
//   machine.AddState(Phase::Idle, [&] { ShowIdle(); });
//   machine.AddState(Phase::Busy, [&] { Begin(); }, [&] { Tick(); }, [&] { End(); });
//   machine.setCurrentState(Phase::Idle);
//
// Labels are turned into text (ToString, error messages) by the first of:
//   - a free function `LabelName(T)` found by argument-dependent lookup (write one beside an
//     enum to get readable names), returning something convertible to std::string_view;
//   - a string-like label as is;
//   - an enum's underlying integer, or an arithmetic label, through std::to_string.
//
// T must be copyable and ordered by <.
// Errors (std::logic_error): reading currentState() before the first change, changing to a
// label that was never registered. Single-threaded: the owner calls it on the main thread.
// Actions may not destroy the machine that runs them.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/event.h"

namespace Zintra::Framework {

// An object that acts as one state. Init runs once, when the object is registered.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Init() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnStop() = 0;
};

template <class T>
std::string StateLabelText(const T& label) {
    if constexpr (requires { { LabelName(label) } -> std::convertible_to<std::string_view>; })
        return std::string(std::string_view(LabelName(label)));
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(label));
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(label));
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(label);
    else
        static_assert(sizeof(T) == 0, "give the label type a LabelName(T) function");
}

template <class T>
class StateMachine {
public:
    using Action = std::function<void()>;

    struct State {
        T label;
        Action onStart;    // empty: none
        Action onUpdate;
        Action onStop;
        explicit State(T label, Action onStart = {}, Action onUpdate = {}, Action onStop = {})
            : label(std::move(label)), onStart(std::move(onStart)), onUpdate(std::move(onUpdate)), onStop(std::move(onStop)) {}
    };

    StateMachine() = default;
    // States capture the owner's `this`; a copy would act on the original's objects.
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Raised after every change, once the new state's entering action has run.
    Engine::Event<> OnStateChanged;

    // The label of the state in force; std::logic_error before the first change.
    const T& currentState() const {
        if (!_currentState) throw std::logic_error("StateMachine: no current state yet");
        return _currentState->label;
    }
    void setCurrentState(const T& value) { ChangeState(value); }
    // The label of the state before the last change, or the current one when there was none.
    const T& previousState() const { return _previousState ? _previousState->label : currentState(); }
    bool hasCurrentState() const { return _currentState != nullptr; }

    // Registers a state; registering a label again replaces the earlier state (a state already
    // in force keeps running its old actions until it is left).
    void AddState(T label, Action onStart = {}, Action onUpdate = {}, Action onStop = {}) {
        auto state = std::make_shared<const State>(label, std::move(onStart), std::move(onUpdate), std::move(onStop));
        _stateDictionary.insert_or_assign(std::move(label), std::move(state));
    }

    // Calls stateMachine.Init() now, then registers a state that forwards to its OnStart,
    // OnUpdate and OnStop. `stateMachine` must outlive this machine.
    void AddState(T label, IStateMachine& stateMachine) {
        stateMachine.Init();
        IStateMachine* target = &stateMachine;
        AddState(std::move(label), [target] { target->OnStart(); }, [target] { target->OnUpdate(); },
                 [target] { target->OnStop(); });
    }

    // Registers a state whose entering changes `subMachine` to `subMachineStartState` and whose
    // update drives `subMachine.Update()`; leaving it leaves the sub-machine as it is.
    // `subMachine` must outlive this machine.
    template <class U>
    void AddState(T label, StateMachine<U>& subMachine, U subMachineStartState) {
        StateMachine<U>* sub = &subMachine;
        AddState(std::move(label), [sub, start = std::move(subMachineStartState)] { sub->ChangeState(start); },
                 [sub] { sub->Update(); });
    }

    // Leaves the current state, enters `newState` and raises OnStateChanged. For a label never
    // registered it throws std::logic_error after the old state was left (previousState then
    // names the old state, which stays current without running again).
    void ChangeState(const T& newState) {
        // Actions run from local references: an action may re-register or change states.
        const auto leaving = _currentState;
        _previousState = leaving;
        if (leaving && leaving->onStop) leaving->onStop();
        auto it = _stateDictionary.find(newState);
        if (it == _stateDictionary.end())
            throw std::logic_error("StateMachine: no state registered for label " + StateLabelText(newState));
        const auto entering = it->second;
        _currentState = entering;
        if (entering->onStart) entering->onStart();
        OnStateChanged.Invoke();
    }

    // Runs the current state's update action, if any.
    void Update() {
        // Hold the state: the action may replace its registration or change the state.
        if (auto state = _currentState; state && state->onUpdate) state->onUpdate();
    }

    // The current label as text (see StateLabelText); empty before the first change.
    std::string ToString() const { return _currentState ? StateLabelText(_currentState->label) : std::string(); }

private:
    std::map<T, std::shared_ptr<const State>> _stateDictionary;
    std::shared_ptr<const State> _currentState;
    std::shared_ptr<const State> _previousState;
};

}  // namespace Zintra::Framework
