#pragma once
// A text that counts a time down to zero and draws it every frame.
//
// Construct(t) sets the remaining time and draws it; the countdown runs only when t > 0. While
// running, each frame takes off the frame's real time (unscaledTime(), the default) or game
// time; when the rest reaches 0 or less it becomes exactly 0, the countdown stops and
// eventTimeUp is raised once. The time is drawn after every step, the last one included.
// SetEnabled(false) pauses the countdown (the component stops updating) and true resumes it;
// a countdown that has not been constructed, or has finished, never raises the event.
//
// UpdateTimeDisplay draws the time; this base writes whole seconds rounded up. The
// hours-minutes-seconds and minutes-seconds texts override it. Main thread only.
#include "engine/core/event.h"
#include "game/ui/ui_text_base.h"

namespace Game {

class UITextTimeCountdown : public UITextBase {
public:
    void Construct(float timeRemain);
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // Seconds left.
    float timeRemain() const { return _timeRemain; }
    bool isRunning() const { return _running; }
    bool unscaledTime() const { return _unscaledTime; }
    void setUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Raised when a running countdown reaches 0 (after _timeRemain became 0, before the draw).
    Engine::Event<> eventTimeUp;

protected:
    void Update() override;
    // Draws `timeToDisplay` seconds (never negative).
    virtual void UpdateTimeDisplay(float timeToDisplay);

private:
    void Draw();

    bool _unscaledTime = true;
    float _timeRemain = 0;   // seconds
    bool _running = false;
};

}  // namespace Game
