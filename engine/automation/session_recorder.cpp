/*
 * Turns the input of a played session into a driver script that repeats it at the same frames. The
 * event system calls OnBeginFrame before it processes a frame; pointer, wheel, key and text events
 * become lines in `_text`, and Finish adds a last wait and writes the file. `_frames` counts the
 * frames played and `_scriptFrames` those the script takes so far, and WaitUntil closes the gap
 * between them. So a line that advances frames in the replay must add exactly that number to
 * `_scriptFrames`.
 */
#include "engine/automation/session_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {


// A path the driver reads back as one word.
std::string Quoted(const std::string& path) {
    // The reverse of Driver::Split: a path with a space, tab or quote is wrapped in quotes, and
    // its own quotes are escaped.
    if (path.find_first_of(" \t\"") == std::string::npos) return path;
    std::string out = "\"";
    for (char c : path) {
        if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

// Two decimals without trailing zeros: 12.50 becomes 12.5 and 100.00 becomes 100. A tiny negative
// value, such as -0.001, becomes 0 and not -0.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Seconds that the driver's `wait` turns into exactly `frames` frames: it advances
// ceil(seconds / step) of them.
std::string WaitSeconds(int64_t frames) {
    // Takes the fewest decimals that read back as the same count. With a step of 1/60 s, 2 frames
    // become 0.033.
    for (int decimals = 3; decimals <= 6; ++decimals) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(frames) * SessionRecorder::FRAME_STEP);
        const double back = std::strtod(buf, nullptr);
        // The same formula as the driver's `wait`; the two must change together.
        if (static_cast<int64_t>(std::ceil(back / SessionRecorder::FRAME_STEP - 1e-9)) == frames) {
            std::string s = buf;
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
            return s;
        }
    }
    char buf[32];
    // Half a step less rounds up safely. One frame of 1/60 s needs this: 0.016667 is just above a
    // step and would give 2 frames, while 0.008333 gives 1.
    std::snprintf(buf, sizeof buf, "%.6f", (static_cast<double>(frames) - 0.5) * SessionRecorder::FRAME_STEP);
    return buf;
}

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path path, const Start& start)
    : _path(std::move(path)), _window(start.window) {
    // The driver skips this line as a comment, because it starts with #.
    _text = "#! --seed " + std::to_string(start.seed) + " --clock " + std::to_string(start.clock) + " --window " +
            std::to_string(start.window.w) + "x" + std::to_string(start.window.h) + "\n";
    _text += "# A session played in the window, recorded by --record. Replay it headless from a copy of\n"
             "# the data folder it started with: cosplay-closet --script FILE --data-dir COPY\n";
    _beginFrame = UI::EventSystem::eventBeforeProcess.Connect(Delegate<>::From<&SessionRecorder::OnBeginFrame>(*this));
}

SessionRecorder::~SessionRecorder() {
    // Writes the script if that has not been done yet, then disconnects from the event system.
    Finish();
    _beginFrame.Reset();
}

void SessionRecorder::Line(const std::string& line) { _text += line + "\n"; }

// Writes nothing when the script is already ahead: after a tap at frame 10 it stands at 12, so a
// key from frame 11 follows without a wait.
void SessionRecorder::WaitUntil(int64_t frame) {
    if (frame > _scriptFrames) {
        Line("wait " + WaitSeconds(frame - _scriptFrames));
        _scriptFrames = frame;
    }
}

void SessionRecorder::OnBeginFrame() {
    if (_finished) return;
    // The events of this frame are seen by the game in this frame; in the replay, a command
    // given after `frame` frames is seen in the next one, so both meet at the same game time.
    const int64_t frame = _frames++;
    const Vec2 size = Input::windowSize();
    const PixelSize now{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    // A size of zero is not recorded, and the last real size is kept for the next comparison.
    if (now != _window && now.w > 0 && now.h > 0) {
        WaitUntil(frame);
        Line("resize " + std::to_string(now.w) + "x" + std::to_string(now.h));
        _scriptFrames += 1;
        _window = now;
    }
    for (const PointerEvent& e : Input::pointerEvents()) {
        if (e.type == PointerEvent::Type::Down) {
            // Finds the target at the press and keeps its path as text, since the object may have
            // changed by the release. No line is written until then.
            const UI::RaycastResult hit = UI::EventSystem::Raycast(e.position);
            Press p;
            p.windowStart = e.position;
            p.frame = frame;
            if (hit && hit.canvas) {
                p.path = hit.gameObject->Path();
                p.canvas = hit.canvas;
                p.canvasStart = hit.canvas->WindowToCanvas(e.position);
            }
            _press = std::move(p);
        } else if (e.type == PointerEvent::Type::Up && _press) {
            const Press p = *_press;
            _press.reset();
            // The gesture is placed at its press, because the replayed command begins with one.
            WaitUntil(p.frame);
            if (p.path.empty()) {
                Line("# a press at " + Number(p.windowStart.x) + ", " + Number(p.windowStart.y) +
                     " (window pixels) landed on nothing");
                continue;
            }
            auto* canvas = static_cast<UI::Canvas*>(p.canvas);
            // Only the movement from press to release is kept, in canvas units, not the route
            // between.
            const Vec2 delta = canvas->WindowToCanvas(e.position) - p.canvasStart;
            const bool dragged = std::hypot(delta.x, delta.y) >= UI::EventSystem::dragThreshold();
            if (!dragged) {
                Line("tap " + Quoted(p.path));
                _scriptFrames += 2;   // press, then release
            } else {
                // A press at frame 10 and a release at frame 15 leave 4 frames between; with the 2
                // for press and release the drag takes 6.
                const int64_t frames = std::max<int64_t>(1, frame - p.frame - 1);
                Line("drag " + Quoted(p.path) + " " + Number(delta.x) + " " + Number(delta.y) + " " + std::to_string(frames));
                _scriptFrames += frames + 2;
            }
        }
    }
    for (const WheelEvent& e : Input::wheelEvents()) {
        const UI::RaycastResult hit = UI::EventSystem::Raycast(e.position);
        if (!hit) continue;
        WaitUntil(frame);
        Line("wheel " + Quoted(hit.gameObject->Path()) + " " + Number(e.notches.y) +
             (e.notches.x != 0 ? " " + Number(e.notches.x) : std::string()));
        _scriptFrames += 1;
    }
    // Each key takes a frame of its own, so two keys pressed together replay in successive frames.
    for (Key k : Input::keysDown()) {
        if (k == Key::Unknown) continue;
        WaitUntil(frame);
        Line(std::string("key ") + KeyName(k));
        _scriptFrames += 1;
    }
    if (const std::string& typed = Input::textInput(); !typed.empty()) {
        WaitUntil(frame);
        Line("type " + typed);
        _scriptFrames += 1;
    }
}

bool SessionRecorder::Finish() {
    if (_finished) return true;
    // Set before writing, so that later frames are no longer recorded.
    _finished = true;
    // The state the session ended in: the time since the last input, so what it started has
    // settled (a long idle end is cut short).
    const int64_t tail = std::min<int64_t>(_frames - _scriptFrames, static_cast<int64_t>(MAX_TAIL_SECONDS / FRAME_STEP));
    // Zero or negative when the script already reaches the last played frame or beyond; no wait is
    // needed then.
    if (tail > 0) {
        Line("wait " + WaitSeconds(tail));
        _scriptFrames += tail;
    }
    if (const std::error_code ec = Platform::WriteFileAtomic(_path, _text)) {
        Platform::Log::Error("record: cannot write " + _path.string() + ": " + ec.message());
        return false;
    }
    Platform::Log::Info("record: the session is written to " + _path.string());
    return true;
}

}  // namespace Engine
