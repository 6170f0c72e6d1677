/*
 * Runs text commands against an Application and answers each one with a DriverResult. RunScript
 * and RunJsonLines pass their lines to the one-argument Execute, which takes off the command word,
 * handles expect-fail, type and echo itself and sends the rest through Split to the two-argument
 * Execute. A JSON request already has its words apart and goes straight to that second form. There
 * the built-in commands are tried first and the registered handlers last. Input commands push
 * their event and then advance one frame, so the game has seen it before the next command runs.
 */
#include "engine/automation/driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "platform/core/clock.h"
#include "platform/core/json_parse.h"
#include "platform/core/text.h"

namespace Engine {
namespace {
// One table for the whole process, shared by all drivers. Being a static inside a function, it is
// built on first use, so a registration made during static initialisation still finds it ready.
std::map<std::string, Driver::Handler, std::less<>>& Commands() {
    static std::map<std::string, Driver::Handler, std::less<>> s_commands;
    return s_commands;
}

// Leaves `out` as it was when the text is not a number. The plus sign is allowed for forms such as
// `clock +86400`.
bool ParseDouble(const std::string& s, double& out) {
    const std::optional<double> value = Platform::ParseNumber<double>(s, /*allowPlus=*/true);
    if (value) out = *value;
    return value.has_value();
}

// Writes one object per line, two spaces deeper for each level, parents before children. The mark
// "(inactive)" follows the object's own flag, so a child that is off only because of its parent
// carries none.
void TreeLines(const GameObject& go, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << go.name();
    if (go.componentCount() > 0) {
        out << " [";
        for (size_t i = 0; i < go.componentCount(); ++i) out << (i ? ", " : "") << go.component(i).TypeName();
        out << "]";
    }
    if (!go.activeSelf()) out << " (inactive)";
    out << "\n";
    for (size_t i = 0; i < go.childCount(); ++i) TreeLines(go.child(i), depth + 1, out);
}

// Reads "a.b.c" out of a JSON object.
const nlohmann::json* Lookup(const nlohmann::json& state, std::string_view key) {
    // Walks one dotted part at a time through objects by name and arrays by index: `components.0`
    // is the type name of the first component. An empty key answers the whole state, and a part
    // that leads nowhere answers null.
    const nlohmann::json* node = &state;
    while (!key.empty()) {
        size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        key = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            const std::optional<size_t> index = Platform::ParseNumber<size_t>(part);
            if (!index || *index >= node->size()) return nullptr;
            node = &(*node)[*index];
        } else {
            return nullptr;
        }
    }
    return node;
}

// Numbers match within 1e-4 of the expected size, and never tighter than 1e-4 itself: 200 accepts
// 199.98 to 200.02, while 0.5 accepts 0.4999 to 0.5001. This lets a script write a rounded decimal
// for a float.
bool SameValue(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.is_number() && expected.is_number())
        return std::fabs(actual.get<double>() - expected.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
    // A label reading 5 is a string in the state, but the script's 5 parses as a number, so the
    // number is turned back into text first. The dumped form counts: 1.50 becomes 1.5.
    if (actual.is_string() && !expected.is_string()) return actual.get<std::string>() == expected.dump();
    return actual == expected;
}

GameObject* FindObject(const std::string& path) { return SceneManager::FindByPath(path); }

// {"cmd": ..., "args": [...]} is two levels; a little room for arguments given as JSON values.
constexpr int MAX_REQUEST_DEPTH = 16;
}  // namespace

// NaN fails both comparisons and an infinity fails one of them, so neither gets past finite
// limits. `out` may hold the refused number afterwards; use it only when the answer is true.
bool Driver::ReadNumber(std::string_view command, std::string_view what, const std::string& text, double min, double max,
                        double& out, std::string& error) {
    if (ParseDouble(text, out) && out >= min && out <= max) return true;
    std::ostringstream message;
    // The default six digits would print the clock limit as 3.15576e+09 instead of 3155760000.
    message.precision(15);
    message << command << ": " << what << " must be a number from " << min << " to " << max << ", not '" << text << "'";
    error = message.str();
    return false;
}

// Keeps a reference, so the application must outlive the driver.
Driver::Driver(Application& app, double frameStep) : _app(app), _frameStep(frameStep) {}

// Registering a name again replaces its handler. A name that the two-argument Execute handles
// itself is never looked up here.
void Driver::RegisterCommand(std::string name, Handler handler) { Commands()[std::move(name)] = std::move(handler); }

// Checks for quit before each frame, so a frame that ends the application also ends the wait.
void Driver::AdvanceFrames(int count) {
    for (int i = 0; i < count && !_app.hasQuit(); ++i) _app.Frame(_frameStep);
}

// The components write their keys into the same flat object as the name and path, so `expect`
// reaches them without naming the component.
nlohmann::json Driver::Describe(const GameObject& go) {
    nlohmann::json state;
    state["name"] = go.name();
    state["path"] = go.Path();
    state["active"] = go.activeSelf();
    state["activeInHierarchy"] = go.activeInHierarchy();
    state["childCount"] = go.childCount();
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 0; i < go.componentCount(); ++i) {
        const Component& c = go.component(i);
        components.push_back(c.TypeName());
        c.WriteState(state);
    }
    // Stored after the loop, so that no key written by a component can replace the list.
    state["components"] = components;
    return state;
}

// `have` tells an empty quoted word from no word at all: `say ""` gives two words, the second
// empty, while a run of spaces gives none. A quote left open takes in the rest of the line.
Driver::Args Driver::Split(std::string_view line) {
    Args out;
    std::string cur;
    bool inQuotes = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        // Tested before the plain quote, so an escaped quote does not open or close a group. A
        // backslash before any other character is kept as it is.
        if (ch == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
            cur.push_back('"');
            ++i;
            have = true;
        } else if (ch == '"') {
            inQuotes = !inQuotes;
            have = true;
        } else if ((ch == ' ' || ch == '\t' || ch == '\r') && !inQuotes) {
            if (have) out.push_back(std::move(cur));
            cur.clear();
            have = false;
        } else {
            cur.push_back(ch);
            have = true;
        }
    }
    if (have) out.push_back(std::move(cur));
    return out;
}

DriverResult Driver::Execute(std::string_view line) {
    size_t start = line.find_first_not_of(" \t\r");
    // Blank lines and comments pass even after the application has quit, since they never reach
    // the check for it.
    if (start == std::string_view::npos || line[start] == '#') return DriverResult::Ok();
    line = line.substr(start);
    size_t space = line.find_first_of(" \t");
    std::string command(line.substr(0, space));
    std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // `type` and `echo` take the rest of the line as it stands.
    // `expect-fail COMMAND ...` passes when the command fails, answering its error.
    if (command == "expect-fail") {
        // The rest runs as a complete command line, so its effects stay even when it succeeds and
        // this command therefore fails.
        if (rest.find_first_not_of(" \t\r") == std::string_view::npos) return DriverResult::Fail("usage: expect-fail COMMAND ...");
        DriverResult inner = Execute(rest);
        if (inner.ok) return DriverResult::Fail("expect-fail: '" + std::string(rest) + "' succeeded");
        return DriverResult::Ok(inner.error);
    }
    // Split would drop the quotes and fold the spaces of the text, so only the blanks in front are
    // removed.
    if (command == "type" || command == "echo") {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        return Execute(command, Args{std::string(rest)});
    }
    return Execute(command, Split(rest));
}

DriverResult Driver::Execute(const std::string& command, const Args& args) {
    if (_app.hasQuit() && command != "echo") return DriverResult::Fail("the application has quit");
    if (command == "wait") {
        double seconds = 0;
        std::string error;
        if (args.size() != 1) return DriverResult::Fail("usage: wait SECONDS");
        // The limit follows the step: 216000 frames of 1/60 s are 3600 seconds. It also keeps the
        // frame count within an int.
        if (!ReadNumber("wait", "SECONDS", args[0], 0, MAX_FRAMES * _frameStep, seconds, error)) return DriverResult::Fail(error);
        // Rounds up, so the wait is never shorter than asked: 0.02 s is 1.2 steps of 1/60 s and
        // takes 2 frames. The 1e-9 absorbs rounding noise, which could otherwise turn the 90
        // frames of `wait 1.5` into 91.
        AdvanceFrames(static_cast<int>(std::ceil(seconds / _frameStep - 1e-9)));
        return DriverResult::Ok();
    }
    if (command == "frames") {
        double n = 0;
        std::string error;
        if (args.size() != 1) return DriverResult::Fail("usage: frames COUNT");
        if (!ReadNumber("frames", "COUNT", args[0], 0, MAX_FRAMES, n, error)) return DriverResult::Fail(error);
        // A fraction is dropped: 2.7 advances 2 frames.
        AdvanceFrames(static_cast<int>(n));
        return DriverResult::Ok();
    }
    if (command == "key") {
        if (args.size() != 1) return DriverResult::Fail("usage: key NAME");
        Key key = KeyFromName(args[0]);
        if (key == Key::Unknown) return DriverResult::Fail("unknown key: " + args[0]);
        Input::PushKey(key);
        AdvanceFrames(1);
        return DriverResult::Ok();
    }
    if (command == "type") {
        Input::PushText(args.empty() ? "" : args[0]);
        AdvanceFrames(1);
        return DriverResult::Ok();
    }
    if (command == "clock") {
        double seconds = 0;
        std::string error;
        if (args.size() != 1) return DriverResult::Fail("usage: clock +SECONDS");
        if (!ReadNumber("clock", "SECONDS", args[0], -MAX_CLOCK_STEP, MAX_CLOCK_STEP, seconds, error))
            return DriverResult::Fail(error);
        // The resulting time is checked before the clock moves: at 1000, a step of -2000 would
        // give -1000 and is refused, while -1000 lands on 0 and passes.
        const double after = static_cast<double>(Platform::Clock::UnixSeconds()) + seconds;
        if (after < 0 || after > static_cast<double>(LATEST_UNIX_SECONDS))
            return DriverResult::Fail("clock: the clock must stay from 0 to " + std::to_string(LATEST_UNIX_SECONDS) +
                                      " Unix seconds");
        // Microseconds keep fractions of a second, and the largest step, about 3.2e15 of them,
        // fits in 64 bits.
        Platform::Clock::Advance(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
        return DriverResult::Ok(nlohmann::json{{"utc", Platform::Clock::UnixSeconds()}});
    }
    if (command == "app") {
        if (args.size() != 1) return DriverResult::Fail("usage: app pause|resume|focus|blur|quit");
        const std::string& what = args[0];
        if (what == "pause") _app.Pause(true);
        else if (what == "resume") _app.Pause(false);
        else if (what == "focus") _app.Focus(true);
        else if (what == "blur") _app.Focus(false);
        else if (what == "quit") _app.Quit();
        else return DriverResult::Fail("unknown app notification: " + what);
        // What the notification set off and could not do (a save on pause or quit) is the answer.
        std::vector<std::string> failures = Application::TakeNotificationFailures();
        if (!failures.empty()) {
            std::string message = "app " + what + ":";
            for (const std::string& f : failures) message += " " + f + ";";
            // Each failure was added with a semicolon after it; dropping the last one gives "app
            // pause: A; B".
            message.pop_back();
            return DriverResult::Fail(message);
        }
        return DriverResult::Ok();
    }
    if (command == "tree") {
        std::ostringstream out;
        if (args.empty()) {
            for (Scene* s : SceneManager::LoadedScenes()) {
                out << "scene " << s->name() << "\n";
                for (size_t i = 0; i < s->rootCount(); ++i) TreeLines(s->root(i), 1, out);
            }
        } else {
            GameObject* go = FindObject(args[0]);
            if (!go) return DriverResult::Fail("no object at " + args[0]);
            TreeLines(*go, 0, out);
        }
        return DriverResult::Ok(out.str());
    }
    if (command == "query") {
        if (args.size() != 1) return DriverResult::Fail("usage: query PATH");
        GameObject* go = FindObject(args[0]);
        if (!go) return DriverResult::Fail("no object at " + args[0]);
        return DriverResult::Ok(Describe(*go));
    }
    if (command == "expect") {
        // A value with spaces must be quoted to count as one word.
        if (args.size() != 3) return DriverResult::Fail("usage: expect PATH KEY VALUE");
        // A value that is not JSON (or nests too deep to be a state's value) is compared as text.
        const std::optional<nlohmann::json> parsed = Platform::JsonParse(args[2], MAX_REQUEST_DEPTH);
        const nlohmann::json expected = parsed ? *parsed : nlohmann::json(args[2]);
        GameObject* go = FindObject(args[0]);
        if (!go) {
            // `expect PATH exists false` passes for a missing object.
            if (args[1] == "exists" && expected == false) return DriverResult::Ok();
            return DriverResult::Fail("no object at " + args[0]);
        }
        nlohmann::json state = Describe(*go);
        // Added here and not in Describe, so that `expect PATH exists true` works while `query`
        // does not print the key.
        state["exists"] = true;
        const nlohmann::json* actual = Lookup(state, args[1]);
        if (!actual) return DriverResult::Fail(args[0] + " has no '" + args[1] + "'");
        if (!SameValue(*actual, expected))
            return DriverResult::Fail(args[0] + " " + args[1] + " is " + actual->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ", expected " + expected.dump());
        return DriverResult::Ok();
    }
    if (command == "echo") return DriverResult::Ok(args.empty() ? "" : args[0]);
    // The handler is given this driver, so it can advance frames itself.
    auto it = Commands().find(command);
    if (it != Commands().end()) return it->second(*this, args);
    return DriverResult::Fail("unknown command: " + command);
}

// Stops at the first failure, leaving later lines unrun. It does not stop at quit: a later command
// other than `echo` then fails the script.
int Driver::RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before the line runs, and for blank lines and comments too, so the number
        // matches the script file.
        ++lineNo;
        DriverResult r = Execute(line);
        if (!r.ok) {
            err << "driver: line " << lineNo << ": " << line << "\ndriver: " << r.error << "\n";
            return 1;
        }
        if (!r.output.is_null()) {
            // The text of `tree` already ends in a newline, so one is added only where it is
            // missing. An `echo` without text prints an empty line.
            if (r.output.is_string()) out << r.output.get<std::string>() << (r.output.get<std::string>().ends_with('\n') ? "" : "\n");
            else out << r.output.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
        out.flush();
    }
    return 0;
}

// A failed request does not end the loop; it only makes the exit code 1. Quit is checked before
// reading, so the lines after it stay unread.
int Driver::RunJsonLines(std::istream& in, std::ostream& out) {
    std::string line;
    int failures = 0;
    while (!_app.hasQuit() && std::getline(in, line)) {
        DriverResult r;
        size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] == '{') {
            // A request is an object holding an array of words: anything nested deeper is refused
            // before it is built (a deep value would overflow the stack when printed or freed).
            std::string why;
            const std::optional<nlohmann::json> parsed = Platform::JsonParse(line, MAX_REQUEST_DEPTH, &why);
            const nlohmann::json req = parsed ? *parsed : nlohmann::json();
            if (!parsed) {
                r = DriverResult::Fail("malformed request (" + why + "): expected {\"cmd\": \"...\", \"args\": [...]}");
            } else if (!req.is_object() || !req.contains("cmd") || !req["cmd"].is_string()) {
                r = DriverResult::Fail("malformed request: expected {\"cmd\": \"...\", \"args\": [...]}");
            } else {
                Args args;
                // Missing arguments, or ones that are not an array, count as none. A value that is
                // not a string is passed as its JSON text, so 2 and "2" mean the same. Words skip
                // Split here, so a path with spaces needs no inner quotes.
                if (auto a = req.find("args"); a != req.end() && a->is_array())
                    for (auto& v : *a) args.push_back(v.is_string() ? v.get<std::string>() : v.dump());
                r = Execute(req["cmd"].get<std::string>(), args);
            }
        } else {
            r = Execute(line);
        }
        nlohmann::json answer = {{"ok", r.ok}};
        if (r.ok && !r.output.is_null()) answer["output"] = r.output;
        if (!r.ok) {
            answer["error"] = r.error;
            ++failures;
        }
        // By default dump throws on a string that is not valid UTF-8; replacing the bad bytes
        // keeps one answer for each line.
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        out.flush();
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace Engine
