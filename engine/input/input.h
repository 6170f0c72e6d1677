#pragma once
// Input state of the current frame: one pointer (mouse or first touch), keys and text.
//
// Backends (window, headless driver) feed raw events with the Push* calls at any time during
// a frame's event phase; the state for game code advances in BeginFrame, which the frame loop
// calls before the backend polls events. Positions are in window pixels, origin top-left, as
// SDL reports them; the UI converts them to canvas units. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Engine {

enum class Key { Unknown, Escape, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab, Space };

// Parses "Escape", "Enter", "Backspace", ... (the driver's `key` names); Unknown otherwise.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

struct PointerEvent {
    enum class Type { Down, Move, Up } type;
    Vec2 position;   // window pixels, origin top-left
};

// A turn of the mouse wheel (or a touchpad's two-finger scroll) over the window.
struct WheelEvent {
    Vec2 notches;    // y > 0: turned away from the user (scroll up); x > 0: to the right
    Vec2 position;   // where the pointer was, window pixels, origin top-left
};

class Input {
public:
    // --- fed by backends ---
    static void PushPointer(PointerEvent::Type type, Vec2 windowPosition);
    static void PushWheel(Vec2 notches, Vec2 windowPosition);
    static void PushKey(Key key);
    static void PushText(std::string_view utf8);

    // --- read by game code and the UI, for this frame ---
    // Pointer events of this frame, in order.
    static const std::vector<PointerEvent>& pointerEvents() { return s_frameEvents; }
    // Wheel turns of this frame, in order.
    static const std::vector<WheelEvent>& wheelEvents() { return s_frameWheel; }
    static bool pointerDown() { return s_pointerDown; }     // pressed now
    static Vec2 pointerPosition() { return s_pointerPosition; }
    static bool GetKeyDown(Key key);                         // pressed during this frame
    static const std::vector<Key>& keysDown() { return s_frameKeys; }   // in order
    static const std::string& textInput() { return s_frameText; }

    // The window size in pixels, for converting positions (set by the backend).
    static Vec2 windowSize() { return s_windowSize; }
    static void setWindowSize(Vec2 size) { s_windowSize = size; }

    // Frame loop: moves pending raw events into this frame's state.
    static void BeginFrame();
    // Subscribes BeginFrame to the frame loop; call once at start-up.
    static void InstallFrameHook();
    static void Reset();

private:
    static inline std::vector<PointerEvent> s_pending, s_frameEvents;
    static inline std::vector<WheelEvent> s_pendingWheel, s_frameWheel;
    static inline std::vector<Key> s_pendingKeys, s_frameKeys;
    static inline std::string s_pendingText, s_frameText;
    static inline bool s_pointerDown = false;
    static inline Vec2 s_pointerPosition{};
    static inline Vec2 s_windowSize{540, 960};
};

}  // namespace Engine
