#pragma once
// The framework's scene transition template: a root canvas drawn above every other one, holding
// a full-screen cover image in a UI group (alpha 0 when idle) that blocks input while shown,
// with a CanvasGroupAnimator of two one-second clips, "FadeIn" (alpha 0 -> 1) and "FadeOut"
// (1 -> 0), and the SceneLoader on the root. Name it in ZFactory's
// "_sceneTransitionTemplate" to use it. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Zintra::Framework {

class SceneTransitionTemplate {
public:
    static constexpr std::string_view DEFAULT_NAME = "SceneTransition";
    static constexpr Engine::Color DEFAULT_COLOR = Engine::Color::FromBytes(179, 146, 227);   // lavender
    static constexpr int SORTING_ORDER = 30000;

    static void Register(std::string name = std::string(DEFAULT_NAME), Engine::Color cover = DEFAULT_COLOR);
};

}  // namespace Zintra::Framework
