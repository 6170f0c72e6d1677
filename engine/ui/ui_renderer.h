#pragma once
// The UI render pass: draws every enabled root canvas of the loaded scenes, in canvas order,
// each in tree order (an object's graphics in component order, then its children in sibling
// order, so later siblings draw on top), with the canvas groups' alpha multiplied down and
// under the clip rectangles of RectMasks. Graphics whose rect lies wholly outside the current
// clip (or the frame) are skipped; a subtree whose group alpha is 0 is skipped entirely.
// The pass first walks every canvas, asking each graphic it will draw for its CPU work
// (Graphic::PrepareDraw), runs that work side by side on worker threads (ParallelFor), and
// then draws in the order walked.
// Runs on Application::eventRender (the UI's frame hook); needs Renderer::Current().
// Main thread only.
#include "engine/render/fwd.h"
#include "engine/ui/fwd.h"

namespace Engine::UI {

struct UIRenderStats {
    int drawn = 0;    // graphics drawn in the last pass
    int culled = 0;   // graphics skipped as out of view
};

class UIRenderer {
public:
    static void RenderAll();
    static void RenderCanvas(Canvas& canvas, Renderer& renderer);

    using Stats = UIRenderStats;
    static Stats lastStats() { return s_stats; }

private:
    static inline Stats s_stats;
};

}  // namespace Engine::UI
