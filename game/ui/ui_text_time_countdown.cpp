/*
 * Counts seconds down frame by frame and passes the clamped rest to the virtual UpdateTimeDisplay,
 * so a subclass changes only the format.
 */
#include "game/ui/ui_text_time_countdown.h"

#include <cmath>

#include "engine/core/time.h"

namespace Game {

void UITextTimeCountdown::Construct(float timeRemain) {
    _timeRemain = timeRemain;
    // NaN compares false here too, so it never starts a countdown.
    _running = timeRemain > 0;
    Draw();
}

void UITextTimeCountdown::Update() {
    if (!_running) return;
    _timeRemain -= _unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (_timeRemain <= 0) {
        _timeRemain = 0;
        _running = false;
        // The state is settled first, so a listener may call Construct again; the Draw below then
        // shows the new time.
        eventTimeUp.Invoke();
    }
    Draw();
}

void UITextTimeCountdown::Draw() {
    // A negative or undefined time (bad data) draws as 0 instead of garbage digits.
    const float t = std::isfinite(_timeRemain) && _timeRemain > 0 ? _timeRemain : 0.0f;
    UpdateTimeDisplay(t);
}

void UITextTimeCountdown::UpdateTimeDisplay(float timeToDisplay) {
    SetText(std::to_string(static_cast<long long>(std::ceil(timeToDisplay))));
}

}  // namespace Game
