#pragma once
// Installs the UI into the frame loop (once; idempotent):
//   eventBeginFrame       after Input takes the frame's events: canvases follow the window,
//                         then the event system processes the pointer events
//   eventAfterLateUpdate  canvases follow the window, then dirty layouts are rebuilt
//   eventRender           the UI render pass draws every canvas
// Input's own frame hook is installed first, so pointer events are always this frame's.
// Main thread only.
namespace Engine::UI {

class UISystem {
public:
    static void Install();
    static void Remove();
    static bool installed();

    // The steps of the hooks, callable on their own (tests, benchmarks).
    static void BeginFrame();
    static void AfterLateUpdate();
    static void Render();
};

}  // namespace Engine::UI
