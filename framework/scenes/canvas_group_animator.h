#pragma once
// A small animation player of named clips, each fading the UI group on its own object from one
// alpha to another over the clip's length. Clips play on real time, at a playback speed (clip
// seconds per real second): 0 holds the clip at its first frame, an infinite speed jumps to its
// last. The scene transition plays its "FadeIn" and "FadeOut" clips through it.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Zintra::Framework {

class CanvasGroupAnimator final : public Engine::Component {
public:
    struct Clip {
        std::string name;
        float length = 1;   // seconds at speed 1
        float fromAlpha = 0;
        float toAlpha = 1;
        Engine::Ease ease = Engine::Ease::Linear;
    };

    // Adds a clip, or replaces the clip of the same name.
    void AddClip(Clip clip);
    const std::vector<Clip>& clips() const { return _clips; }
    const Clip* FindClip(std::string_view name) const;

    // Plays `name` from its start; false (and nothing changes) when there is no such clip.
    bool Play(std::string_view name, float speed = 1);
    void Stop();
    const std::string& currentClip() const { return _current; }
    bool isPlaying() const { return _tween.IsPlaying(); }

protected:
    void OnDestroy() override { _tween.Kill(); }

private:
    std::vector<Clip> _clips;
    std::string _current;
    Engine::Tween _tween;
};

}  // namespace Zintra::Framework
