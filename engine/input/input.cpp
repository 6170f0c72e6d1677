/*
 * Buffers raw input so that it changes only at frame boundaries. The Push* calls append to pending
 * buffers; BeginFrame swaps these with the frame buffers that game code reads and derives the
 * pointer state from the new events. Reset empties both sides but keeps the pointer position.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/application.h"

namespace Engine {
namespace {
constexpr std::array<std::pair<Key, const char*>, 12> KEY_NAMES{{
    {Key::Escape, "Escape"}, {Key::Enter, "Enter"}, {Key::Backspace, "Backspace"}, {Key::Delete, "Delete"},
    {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"}, {Key::Down, "Down"},
    {Key::Home, "Home"}, {Key::End, "End"}, {Key::Tab, "Tab"}, {Key::Space, "Space"},
}};
}  // namespace

Key KeyFromName(std::string_view name) {
    for (auto& [k, n] : KEY_NAMES)
        if (name == n) return k;
    // These aliases only parse: "Esc" gives Escape, which KeyName turns back into "Escape".
    if (name == "Back" || name == "Esc") return Key::Escape;
    if (name == "Return") return Key::Enter;
    return Key::Unknown;
}

const char* KeyName(Key key) {
    for (auto& [k, n] : KEY_NAMES)
        if (k == key) return n;
    return "Unknown";
}

void Input::PushPointer(PointerEvent::Type type, Vec2 windowPosition) { s_pending.push_back({type, windowPosition}); }
void Input::PushWheel(Vec2 notches, Vec2 windowPosition) { s_pendingWheel.push_back({notches, windowPosition}); }
void Input::PushKey(Key key) { s_pendingKeys.push_back(key); }
void Input::PushText(std::string_view utf8) { s_pendingText.append(utf8); }

bool Input::GetKeyDown(Key key) { return std::find(s_frameKeys.begin(), s_frameKeys.end(), key) != s_frameKeys.end(); }

void Input::BeginFrame() {
    // Each swap leaves last frame's data in the pending buffer, which must then be cleared or it
    // would return one frame later.
    s_frameEvents.swap(s_pending);
    s_pending.clear();
    s_frameWheel.swap(s_pendingWheel);
    s_pendingWheel.clear();
    s_frameKeys.swap(s_pendingKeys);
    s_pendingKeys.clear();
    s_frameText.swap(s_pendingText);
    s_pendingText.clear();
    // A Down and an Up in one frame leave s_pointerDown false, though both events stay readable.
    for (const PointerEvent& e : s_frameEvents) {
        s_pointerPosition = e.position;
        if (e.type == PointerEvent::Type::Down) s_pointerDown = true;
        else if (e.type == PointerEvent::Type::Up) s_pointerDown = false;
    }
}

void Input::InstallFrameHook() {
    static bool s_installed = false;
    // Subscribed twice, BeginFrame would swap again in the same frame and replace the fresh input
    // with empty buffers.
    if (s_installed) return;
    s_installed = true;
    // Runs after the backend polled: the events it pushed belong to this frame.
    Application::eventBeginFrame.Add(Delegate<>::FromFunction<&Input::BeginFrame>());
}

void Input::Reset() {
    s_pending.clear();
    s_frameEvents.clear();
    s_pendingWheel.clear();
    s_frameWheel.clear();
    s_pendingKeys.clear();
    s_frameKeys.clear();
    s_pendingText.clear();
    s_frameText.clear();
    s_pointerDown = false;
}

}  // namespace Engine
