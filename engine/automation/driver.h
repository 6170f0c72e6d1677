#pragma once
// The automation driver: runs a headless game like a player and a tester would, from a
// script file (--script FILE) or JSON lines on stdin/stdout (--driver).
//
//   wait 1.5                 advance game and real time by 1.5 s in fixed frames
//   frames 3                 advance three frames
//   key Escape               a key press (Escape is the device's back key)
//   type text                text input into the focused field
//   clock +86400             move the wall clock by seconds (any sign)
//   app pause|resume|focus|blur|quit   application notifications
//   tree [PATH]              print the hierarchy (of PATH, or of every loaded scene)
//   query PATH               print the object's state as JSON
//   expect PATH key value    fail the run when the state differs (value is JSON, or text)
//   echo text                print text (for readable logs)
//   expect-fail COMMAND ...  fail the run unless the command fails (prints its error)
// Other layers add commands with RegisterCommand (tap, drag, shot). Paths are object names
// from a scene root ("Game/Home/BtnPK"). Main thread only.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application;
class GameObject;

struct DriverResult {
    bool ok = true;
    nlohmann::json output;   // printed when not null
    std::string error;

    static DriverResult Ok(nlohmann::json out = nullptr) { return {true, std::move(out), {}}; }
    static DriverResult Fail(std::string message) { return {false, nullptr, std::move(message)}; }
};

class Driver {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<DriverResult(Driver&, const Args&)>;

    explicit Driver(Application& app, double frameStep = 1.0 / 60.0);

    static void RegisterCommand(std::string name, Handler handler);

    // Runs one command line ("" and "# ..." do nothing).
    DriverResult Execute(std::string_view line);
    DriverResult Execute(const std::string& command, const Args& args);

    // Runs every line; stops at the first failure with its line number on `err`. Answers the
    // process exit code (0 all passed, 1 a command failed).
    int RunScript(std::istream& in, std::ostream& out, std::ostream& err);
    // One JSON answer per input line: {"ok":true,"output":...} or {"ok":false,"error":"..."}.
    // Input lines are text commands or {"cmd":"tap","args":["A/B"]}. Ends at EOF or `app quit`.
    int RunJsonLines(std::istream& in, std::ostream& out);

    // Advances `count` frames of the fixed step.
    void AdvanceFrames(int count);
    Application& app() { return _app; }
    double frameStep() const { return _frameStep; }

    // Largest count of frames one command may advance (an hour of the fixed step).
    static constexpr double MAX_FRAMES = 216000;
    // Largest move of the wall clock one `clock` command makes (a hundred years), and the
    // latest time it may read (the end of the year 9999).
    static constexpr double MAX_CLOCK_STEP = 3155760000.0;
    static constexpr int64_t LATEST_UNIX_SECONDS = 253402300799;

    // Reads `text` as a finite number between `min` and `max`. On failure answers false and
    // sets `error` to a message naming the command, the argument and the limits.
    static bool ReadNumber(std::string_view command, std::string_view what, const std::string& text, double min,
                           double max, double& out, std::string& error);

    // The state `query` prints for an object.
    static nlohmann::json Describe(const GameObject& object);
    // Splits a command line into words; double quotes group words ("a b"), \" escapes.
    static Args Split(std::string_view line);

private:
    Application& _app;
    double _frameStep;
};

}  // namespace Engine
