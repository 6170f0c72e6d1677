/*
 * Ties the canvases, pointer events, layouts and UI drawing to the application's static frame
 * events. One flag keeps a second Install from adding the hooks twice, and Remove clears it so
 * that they can be installed again.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_renderer.h"

namespace Engine::UI {
namespace {
bool s_installed = false;
}

void UISystem::BeginFrame() {
    Canvas::UpdateAll();
    EventSystem::Process();
}

void UISystem::AfterLateUpdate() {
    Canvas::UpdateAll();
    LayoutRebuilder::Update();
}

void UISystem::Render() { UIRenderer::RenderAll(); }

void UISystem::Install() {
    if (s_installed) return;
    s_installed = true;
    Input::InstallFrameHook();
    Application::eventBeginFrame.Add(Delegate<>::FromFunction<&UISystem::BeginFrame>());
    Application::eventAfterLateUpdate.Add(Delegate<>::FromFunction<&UISystem::AfterLateUpdate>());
    Application::eventRender.Add(Delegate<>::FromFunction<&UISystem::Render>());
}

void UISystem::Remove() {
    if (!s_installed) return;
    s_installed = false;
    // An equal delegate is built again from the same function to find the entry that Install
    // added. Input's own frame hook is not taken out here.
    Application::eventBeginFrame.Remove(Delegate<>::FromFunction<&UISystem::BeginFrame>());
    Application::eventAfterLateUpdate.Remove(Delegate<>::FromFunction<&UISystem::AfterLateUpdate>());
    Application::eventRender.Remove(Delegate<>::FromFunction<&UISystem::Render>());
}

bool UISystem::installed() { return s_installed; }

}  // namespace Engine::UI
