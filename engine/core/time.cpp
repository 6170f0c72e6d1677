#include "engine/core/time.h"

#include <algorithm>

namespace Engine {

int Time::BeginFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    ++s_frameCount;
    s_unscaledDeltaTime = realSeconds;
    s_unscaledTime += realSeconds;
    const double step = std::min(realSeconds, s_maximumDeltaTime);
    s_deltaTime = step * s_timeScale;
    s_time += s_deltaTime;
    // Fixed steps follow game time, so they stop with it at time scale 0.
    s_fixedAccumulator += s_deltaTime;
    int steps = 0;
    while (s_fixedAccumulator + 1e-9 >= s_fixedDeltaTime && steps < 8) {
        s_fixedAccumulator -= s_fixedDeltaTime;
        ++steps;
    }
    if (steps == 8) s_fixedAccumulator = 0;   // never spiral after a long stall
    return steps;
}

void Time::Reset() {
    s_time = s_deltaTime = s_unscaledTime = s_unscaledDeltaTime = 0;
    s_fixedDeltaTime = 0.02;
    s_fixedTime = s_fixedAccumulator = 0;
    s_maximumDeltaTime = 1.0 / 3.0;
    s_timeScale = 1;
    s_frameCount = 0;
    s_targetFrameRate = 60;
}

}  // namespace Engine
