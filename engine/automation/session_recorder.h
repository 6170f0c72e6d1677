#pragma once
// Writes a session played in the window as a driver script that replays headless to the same
// state (--record FILE). The script's first line carries what the run started from, as options
// the executable applies to a --script file:
//
//   #! --seed 1234 --clock 1767500000 --window 540x960
//
// then, in the order they happened, with the waits between them (in whole frames of the
// headless 1/60 s step):
//   tap PATH                  a press and release that did not move a drag's distance, at the
//                             object the press landed on (the raycast's hit)
//   drag PATH DX DY FRAMES    a press that moved: the canvas units it moved and the frames it took
//   wheel PATH NOTCHES [X]    a wheel turn over that object
//   key NAME, type TEXT       keys the game knows and typed text
//   resize WxH                the window resized by its user
// A press that landed on nothing the raycast takes is kept as a comment. The data folder is not
// part of the script: a replay starts from a copy of the folder the session started with (a
// fresh one for a new player's session). Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace Engine {

class SessionRecorder {
public:
    struct Start {
        uint64_t seed = 1;
        int64_t clock = 0;    // Unix seconds at the start
        PixelSize window{540, 960};
    };
    // Starts recording from the next frame (subscribes to the UI's input processing).
    SessionRecorder(std::filesystem::path path, const Start& start);
    ~SessionRecorder();   // Finish()
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Ends the script with the time since the last input (at most MAX_TAIL_SECONDS) and writes
    // it (atomically). False with a log line when it cannot be written. Once only.
    bool Finish();
    // The script so far.
    const std::string& text() const { return _text; }

    static constexpr double MAX_TAIL_SECONDS = 10;
    static constexpr double FRAME_STEP = 1.0 / 60.0;

    // Once a frame, when the frame's input is taken and before any handler has seen it
    // (EventSystem::eventBeforeProcess): a press's raycast meets the screen the press met.
    void OnBeginFrame();

private:
    void Line(const std::string& line);
    // A wait up to `frame` (frames since the start) unless the script is there already.
    void WaitUntil(int64_t frame);

    struct Press {
        std::string path;        // empty: the press hit nothing
        Vec2 canvasStart;        // in the hit's root canvas
        Vec2 windowStart;
        int64_t frame = 0;       // when it was seen
        void* canvas = nullptr;  // the root canvas (compared only)
    };

    std::filesystem::path _path;
    std::string _text;
    std::optional<Press> _press;
    int64_t _scriptFrames = 0;   // frames the script has advanced so far
    int64_t _frames = 0;         // frames seen since the start
    PixelSize _window;
    bool _finished = false;
    Connection _beginFrame;      // OnBeginFrame before the UI takes the frame's events
};

}  // namespace Engine
