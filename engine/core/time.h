#pragma once
// Engine time for the current frame. Game time is scaled by `timeScale` (and stops at 0); real
// time is unscaled. In headless runs the frame step is fixed, so both are virtual and repeat
// exactly. Advanced by the frame loop only; main thread only.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float time() { return static_cast<float>(s_time); }            // game seconds since start
    static double timeAsDouble() { return s_time; }
    static float deltaTime() { return static_cast<float>(s_deltaTime); }  // game seconds of this frame
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_unscaledTime); }
    static float fixedDeltaTime() { return static_cast<float>(s_fixedDeltaTime); }
    static void setFixedDeltaTime(float v) { if (v > 0) s_fixedDeltaTime = v; }
    static float fixedTime() { return static_cast<float>(s_fixedTime); }
    static float timeScale() { return s_timeScale; }
    static void setTimeScale(float v) { s_timeScale = v < 0 ? 0 : v; }
    static int64_t frameCount() { return s_frameCount; }
    // Longest game step one frame may take (seconds); longer real gaps are clamped.
    static float maximumDeltaTime() { return static_cast<float>(s_maximumDeltaTime); }
    static void setMaximumDeltaTime(float v) { if (v > 0) s_maximumDeltaTime = v; }
    // Frame rate the loop aims at in a window (-1 = display refresh); headless uses a fixed step.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // Frame loop only: starts a new frame that took `realSeconds` of real time. Answers the
    // number of fixed steps due this frame.
    static int BeginFrame(double realSeconds);
    // Frame loop only: marks one fixed step done.
    static void AdvanceFixed() { s_fixedTime += s_fixedDeltaTime; }
    // Back to the state of a fresh start (tests).
    static void Reset();

private:
    static inline double s_time = 0, s_deltaTime = 0, s_unscaledTime = 0, s_unscaledDeltaTime = 0;
    static inline double s_fixedDeltaTime = 0.02, s_fixedTime = 0, s_fixedAccumulator = 0;
    static inline double s_maximumDeltaTime = 1.0 / 3.0;
    static inline float s_timeScale = 1;
    static inline int64_t s_frameCount = 0;
    static inline int s_targetFrameRate = 60;
};

}  // namespace Engine
