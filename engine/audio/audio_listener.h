#pragma once
// Where sounds are heard from, and the master level.
//
// Spatial sources (AudioSource::spatialBlend above 0) are attenuated by their 2-D distance
// (x, y of the world positions) to position(). An AudioListener component on an object (the
// camera, say) keeps position() at its object's world position, updated when enabled and after
// every LateUpdate; without one it stays where it was set (default the origin).
// volume() scales every source (0..1, default 1); sources apply a change from their next
// LateUpdate. Main thread only.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class AudioListener : public Component {
public:
    static Vec2 position() { return s_position; }
    static void setPosition(Vec2 p) { s_position = p; }
    static float volume() { return s_volume; }
    static void setVolume(float v) { s_volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
    // Back to the origin and full volume (tests).
    static void Reset() {
        s_position = {};
        s_volume = 1;
    }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    static inline Vec2 s_position{};
    static inline float s_volume = 1;
};

}  // namespace Engine
