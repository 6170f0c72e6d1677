/*
 * Turns text commands into pointer, wheel and resize input, and reads frames and object state back
 * as results. The input gestures find an object by path, take the centre of its rect to window
 * coordinates, push events into Input and advance the driver's frames, so that the UI handles one
 * event before the next is sent. What was hit is read from the EventSystem between those frames.
 * The capture and checking commands advance no frames: they look at the current backend, an image
 * on disk or an object's described state. Arguments are checked before anything is pushed, so a
 * rejected command leaves no half-made gesture.
 */
#include "engine/automation/ui_commands.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "platform/core/text.h"

namespace Engine {
namespace {

using UI::Canvas;
using UI::RectTransform;

// Leaves `out` as it was when the text is not a number, so a caller's default survives.
bool ParseNumber(const std::string& s, double& out) {
    const std::optional<double> value = Platform::ParseNumber<double>(s, /*allowPlus=*/true);
    if (value) out = *value;
    return value.has_value();
}

// The canvas point at the centre of the object's rect, or an error message.
std::string Centre(const std::string& path, Canvas*& canvas, Vec2& centre) {
    // The returned text is empty on success, and only then has `centre` been set.
    GameObject* go = SceneManager::FindByPath(path);
    if (!go) return "no object at " + path;
    if (!go->activeInHierarchy()) return path + " is not active";
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return path + " has no RectTransform";
    canvas = rt->rootCanvas();
    if (!canvas) return path + " is not under a canvas";
    // The rect's centre is in the object's own space. In canvas units a drag can add DX and DY to
    // it before the result is converted to window coordinates.
    centre = rt->LocalToCanvas().Apply(rt->rect().center());
    return {};
}

// No object becomes JSON null rather than an empty path, so a press on nothing can be told apart.
nlohmann::json PathOf(GameObject* go) { return go ? nlohmann::json(go->Path()) : nlohmann::json(nullptr); }

// Follows a dotted key through nested objects and arrays: "items.2.name" takes the member items,
// its third element, then that element's name. Answers null when a part is missing, and the whole
// state for an empty key. The result points into `state`, which must outlive it.
const nlohmann::json* Lookup(const nlohmann::json& state, std::string_view key) {
    const nlohmann::json* node = &state;
    while (!key.empty()) {
        const size_t dot = key.find('.');
        // When no dot is left, `dot` is npos and substr takes all that remains.
        const std::string part(key.substr(0, dot));
        key = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            // Elements count from 0. An index past the end is answered like a missing member.
            const std::optional<size_t> index = Platform::ParseNumber<size_t>(part);
            if (!index || *index >= node->size()) return nullptr;
            node = &(*node)[*index];
        } else {
            // A number, string, boolean or null has nothing below it, so a key that continues past
            // one finds nothing.
            return nullptr;
        }
    }
    return node;
}

DriverResult Tap(Driver& driver, const Driver::Args& args) {
    if (args.size() != 1) return DriverResult::Fail("usage: tap PATH");
    Canvas* canvas = nullptr;
    Vec2 centre;
    if (std::string error = Centre(args[0], canvas, centre); !error.empty()) return DriverResult::Fail(error);
    // Worked out once, before the press, so the release lands on the same point even if handling
    // the press moves the object.
    const Vec2 window = canvas->CanvasToWindow(centre);
    Input::PushPointer(PointerEvent::Type::Down, window);
    driver.AdvanceFrames(1);
    // Read after the press has had its frame and before the release is pushed. The path is copied
    // into the answer here, so it no longer depends on the object surviving the release.
    nlohmann::json out = {{"hit", PathOf(UI::EventSystem::pointer().rawPointerPress.Get())}};
    Input::PushPointer(PointerEvent::Type::Up, window);
    driver.AdvanceFrames(1);
    return DriverResult::Ok(std::move(out));
}

DriverResult Drag(Driver& driver, const Driver::Args& args) {
    double dx = 0, dy = 0, frames = 10;
    if ((args.size() != 3 && args.size() != 4) || !ParseNumber(args[1], dx) || !ParseNumber(args[2], dy) ||
        (args.size() == 4 && !ParseNumber(args[3], frames)))
        return DriverResult::Fail("usage: drag PATH DX DY [FRAMES]");
    // The usage test above only settles that FRAMES is a number. This call holds it to the range
    // from 1 to MAX_FRAMES, which also keeps the division by `steps` below from being by zero. The
    // "10" repeats the default.
    if (std::string error; !Driver::ReadNumber("drag", "FRAMES", args.size() == 4 ? args[3] : "10", 1, Driver::MAX_FRAMES,
                                               frames, error))
        return DriverResult::Fail(error);
    Canvas* canvas = nullptr;
    Vec2 centre;
    if (std::string error = Centre(args[0], canvas, centre); !error.empty()) return DriverResult::Fail(error);
    const Vec2 delta{static_cast<float>(dx), static_cast<float>(dy)};
    Input::PushPointer(PointerEvent::Type::Down, canvas->CanvasToWindow(centre));
    driver.AdvanceFrames(1);
    nlohmann::json out = {{"hit", PathOf(UI::EventSystem::pointer().rawPointerPress.Get())}};
    const int steps = static_cast<int>(frames);
    for (int i = 1; i <= steps; ++i) {
        // Each position is measured from the start instead of added to the last one, so rounding
        // does not build up and the final move reaches the full delta. With DX 100 and 4 frames
        // the offsets are 25, 50, 75 and 100.
        Input::PushPointer(PointerEvent::Type::Move, canvas->CanvasToWindow(centre + delta * (static_cast<float>(i) / steps)));
        driver.AdvanceFrames(1);
    }
    // Asked while the pointer is still down, so it names what is being dragged after the last
    // move, or null.
    out["dragged"] = PathOf(UI::EventSystem::pointer().pointerDrag.Get());
    // The release repeats the last move's point. With the press and this frame, a drag over 10
    // frames advances 12.
    Input::PushPointer(PointerEvent::Type::Up, canvas->CanvasToWindow(centre + delta));
    driver.AdvanceFrames(1);
    return DriverResult::Ok(std::move(out));
}

DriverResult Wheel(Driver& driver, const Driver::Args& args) {
    double y = 0, x = 0;
    if ((args.size() != 2 && args.size() != 3) || !ParseNumber(args[1], y) || (args.size() == 3 && !ParseNumber(args[2], x)))
        return DriverResult::Fail("usage: wheel PATH NOTCHES [X]");
    Canvas* canvas = nullptr;
    Vec2 centre;
    if (std::string error = Centre(args[0], canvas, centre); !error.empty()) return DriverResult::Fail(error);
    const Vec2 window = canvas->CanvasToWindow(centre);
    // Where the pointer rests, as the window's wheel events carry it.
    const GameObject* taker = UI::EventSystem::Raycast(window).gameObject;
    // Climbs from the object under the pointer to the nearest one with a scroll handler. This is
    // done before the wheel is pushed, since scrolling may change what lies under the pointer.
    nlohmann::json scrolled = nullptr;
    for (const GameObject* g = taker; g; g = g->parent())
        if (UI::ExecuteEvents::HasHandler<UI::IScrollHandler>(*g)) {
            scrolled = g->Path();
            break;
        }
    // NOTCHES comes first on the command line but is the vertical part, so it goes second here.
    Input::PushWheel({static_cast<float>(x), static_cast<float>(y)}, window);
    driver.AdvanceFrames(1);
    return DriverResult::Ok(nlohmann::json{{"scrolled", scrolled}});
}

DriverResult Resize(Driver& driver, const Driver::Args& args) {
    // A wrong argument count and an unreadable size both end as nullopt and share the usage
    // message.
    const auto size = args.size() == 1 ? ParseWindowSize(args[0]) : std::nullopt;
    if (!size) return DriverResult::Fail("usage: resize WIDTHxHEIGHT");
    // Casting the pointer gives null for another kind of backend, such as NullBackend, where
    // casting the reference would throw.
    auto* headless = dynamic_cast<HeadlessBackend*>(&driver.app().backend());
    if (!headless) return DriverResult::Fail("resize: only a headless frame can be resized by the driver");
    if (!headless->Resize(*size)) return DriverResult::Fail("resize: cannot make a " + args[0] + " frame");
    driver.AdvanceFrames(1);
    return DriverResult::Ok();
}

DriverResult Shot(Driver&, const Driver::Args& args) {
    if (args.size() != 1) return DriverResult::Fail("usage: shot FILE");
    RenderBackend* backend = RenderBackend::Current();
    if (!backend) return DriverResult::Fail("shot: this run has no frame to capture (no render backend)");
    std::error_code ec;
    // The full path goes into the answer, so the caller learns where the file went. The error_code
    // overload turns a failure into a message instead of an exception.
    const std::filesystem::path path = std::filesystem::absolute(args[0], ec);
    if (ec) return DriverResult::Fail("shot: bad path " + args[0]);
    if (!backend->WriteScreenshot(path)) return DriverResult::Fail("shot: cannot write " + path.string());
    return DriverResult::Ok(nlohmann::json{{"shot", path.string()}});
}

DriverResult Pixel(Driver&, const Driver::Args& args) {
    double x = 0, y = 0;
    if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y)) return DriverResult::Fail("usage: pixel X Y");
    RenderBackend* backend = RenderBackend::Current();
    if (!backend) return DriverResult::Fail("pixel: this run has no frame (no render backend)");
    const auto image = backend->ReadPixels();
    if (!image) return DriverResult::Fail("pixel: cannot read the frame");
    // Tested before the casts, which cut towards zero: -0.5 is refused instead of becoming 0,
    // while 539.5 in a frame 540 wide reads column 539.
    if (x < 0 || y < 0 || x >= image->w || y >= image->h) return DriverResult::Fail("pixel: outside the frame");
    const auto p = image->At(static_cast<int>(x), static_cast<int>(y));
    return DriverResult::Ok(nlohmann::json{{"r", p.r}, {"g", p.g}, {"b", p.b}});
}

DriverResult ExpectPixel(Driver&, const Driver::Args& args) {
    // Slots match the argument positions: 1 and 2 hold X and Y, 3 to 5 hold R, G and B, and slot 0
    // stays unused because args[0] is the file.
    double v[6] = {}, tol = 8;
    bool ok = (args.size() == 6 || args.size() == 7);
    // `ok` in the loop condition keeps args from being indexed when the count was wrong, and stops
    // at the first bad number.
    for (size_t i = 1; ok && i < 6; ++i) ok = ParseNumber(args[i], v[i]);
    if (ok && args.size() == 7) ok = ParseNumber(args[6], tol);
    if (!ok) return DriverResult::Fail("usage: expect-pixel FILE X Y R G B [TOL]");
    const auto image = ReadImageFile(std::filesystem::absolute(args[0]));
    if (!image) return DriverResult::Fail("expect-pixel: cannot read " + args[0]);
    if (v[1] < 0 || v[2] < 0 || v[1] >= image->w || v[2] >= image->h) return DriverResult::Fail("expect-pixel: outside the image");
    const int x = static_cast<int>(v[1]), y = static_cast<int>(v[2]);
    const auto p = image->At(x, y);
    const double want[3] = {v[3], v[4], v[5]};
    const int got[3] = {p.r, p.g, p.b};
    // The tolerance is inclusive: with TOL 8 a wanted 100 accepts 92 to 108. One channel outside
    // it fails the command, and the message shows all three.
    for (int k = 0; k < 3; ++k)
        if (std::fabs(got[k] - want[k]) > tol)
            return DriverResult::Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of " + args[0] + " is " +
                                      std::to_string(got[0]) + " " + std::to_string(got[1]) + " " + std::to_string(got[2]) +
                                      ", expected " + args[3] + " " + args[4] + " " + args[5]);
    return DriverResult::Ok();
}

DriverResult ExpectRange(Driver&, const Driver::Args& args) {
    double lo = 0, hi = 0;
    if (args.size() != 4 || !ParseNumber(args[2], lo) || !ParseNumber(args[3], hi))
        return DriverResult::Fail("usage: expect-range PATH KEY MIN MAX");
    GameObject* go = SceneManager::FindByPath(args[0]);
    if (!go) return DriverResult::Fail("no object at " + args[0]);
    // Kept in a local because Lookup answers a pointer into it.
    const nlohmann::json state = Driver::Describe(*go);
    const nlohmann::json* value = Lookup(state, args[1]);
    if (!value) return DriverResult::Fail(args[0] + " has no '" + args[1] + "'");
    // Text that looks like a number, such as "5", is not converted and fails here.
    if (!value->is_number()) return DriverResult::Fail(args[0] + " " + args[1] + " is not a number: " + value->dump());
    const double d = value->get<double>();
    // Both ends belong to the range, so equal MIN and MAX ask for an exact value.
    if (d < lo || d > hi)
        return DriverResult::Fail(args[0] + " " + args[1] + " is " + value->dump() + ", expected " + args[2] + " .. " + args[3]);
    return DriverResult::Ok();
}

}  // namespace

void RegisterUICommands() {
    // Lasts for the whole process, so later calls return without registering again.
    static bool s_registered = false;
    if (s_registered) return;
    s_registered = true;
    Driver::RegisterCommand("tap", &Tap);
    Driver::RegisterCommand("drag", &Drag);
    Driver::RegisterCommand("wheel", &Wheel);
    Driver::RegisterCommand("resize", &Resize);
    Driver::RegisterCommand("shot", &Shot);
    Driver::RegisterCommand("pixel", &Pixel);
    Driver::RegisterCommand("expect-pixel", &ExpectPixel);
    Driver::RegisterCommand("expect-range", &ExpectRange);
}

}  // namespace Engine
