/*
 * Connects canvas updates, pointer processing, layout rebuilding and UI drawing to the
 * application's frame events, with one static connection list that doubles as the installed flag.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_renderer.h"

namespace Engine::UI {
void UISystem::BeginFrame() {
    Canvas::UpdateAll();
    EventSystem::Process();
}

void UISystem::AfterLateUpdate() {
    // Runs again so that changes made during the frame's updates reach the canvases before layouts
    // are rebuilt.
    Canvas::UpdateAll();
    LayoutRebuilder::Update();
}

void UISystem::Render() { UIRenderer::RenderAll(); }

namespace {
Connections& FrameHooks() {
    static Connections s_hooks;
    return s_hooks;
}
}  // namespace

void UISystem::Install() {
    if (!FrameHooks().empty()) return;
    Input::InstallFrameHook();
    FrameHooks() += Application::eventBeginFrame.Connect(Delegate<>::FromFunction<&UISystem::BeginFrame>());
    FrameHooks() += Application::eventAfterLateUpdate.Connect(Delegate<>::FromFunction<&UISystem::AfterLateUpdate>());
    FrameHooks() += Application::eventRender.Connect(Delegate<>::FromFunction<&UISystem::Render>());
}

// Covers the three connections made in Install; the hook Input installs is not in this list.
void UISystem::Remove() { FrameHooks().Reset(); }

bool UISystem::installed() { return !FrameHooks().empty(); }

}  // namespace Engine::UI
