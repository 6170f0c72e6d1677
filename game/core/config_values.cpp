/*
 * Converts colours, eases and integer ranges between JSON and the configuration value types. Each
 * Read checks the shape of the JSON first, builds its result in a local and assigns the target in
 * its last statement, so a throw on the way leaves the caller's object as it was.
 */
#include "game/core/config_values.h"

#include <cmath>
#include <string>

namespace {

// The range is checked on the double, before narrowing: 1.00000001 is refused here, though as a
// float it would round to 1. NaN passes both comparisons, so isfinite is what stops it.
float ReadUnitNumber(const nlohmann::json& in) {
    if (!in.is_number()) throw Engine::CodecError(std::string("expected number, got ") + in.type_name());
    const double d = in.get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > 1.0) throw Engine::CodecError("colour component " + std::to_string(d) + " is not in 0 … 1");
    return static_cast<float>(d);
}

// What a refused value looked like, without echoing a document of any size into the log.
std::string Shape(const nlohmann::json& in) {
    if (in.is_array()) return "an array of " + std::to_string(in.size());
    return in.type_name();
}

}  // namespace

void Engine::Codec<Game::ConfigColor>::Write(const Game::ConfigColor& c, nlohmann::json& out) {
    out = nlohmann::json::array();
    // emplace_back appends a null and returns a reference to it, which WriteJson then fills. Alpha
    // is written even when it is 1, so a colour read from three numbers is written back as four.
    for (float v : {c.value.r, c.value.g, c.value.b, c.value.a}) Engine::WriteJson(v, out.emplace_back());
}

void Engine::Codec<Game::ConfigColor>::Read(const nlohmann::json& in, Game::ConfigColor& c) {
    if (!in.is_array() || (in.size() != 3 && in.size() != 4))
        throw Engine::CodecError(std::string("expected a colour [r, g, b] or [r, g, b, a], got ") + Shape(in));
    Engine::Color colour;
    colour.r = ReadUnitNumber(in[0]);
    colour.g = ReadUnitNumber(in[1]);
    colour.b = ReadUnitNumber(in[2]);
    colour.a = in.size() == 4 ? ReadUnitNumber(in[3]) : 1.0f;
    c.value = colour;
}

void Engine::Codec<Game::ConfigEase>::Write(const Game::ConfigEase& e, nlohmann::json& out) {
    out = std::string(Engine::EaseName(e.value));
}

void Engine::Codec<Game::ConfigEase>::Read(const nlohmann::json& in, Game::ConfigEase& e) {
    if (!in.is_string()) throw Engine::CodecError(std::string("expected an ease name, got ") + in.type_name());
    // The reference points into `in` and avoids a copy; get_ref throws the library's own type
    // error on a non-string, so the check above has to come first.
    const auto& name = in.get_ref<const std::string&>();
    const auto ease = Engine::EaseFromName(name);
    if (!ease || *ease == Engine::Ease::Curve) throw Engine::CodecError("unknown ease \"" + name + "\"");
    e.value = *ease;
}

void Engine::Codec<Game::IntRange>::Write(const Game::IntRange& r, nlohmann::json& out) {
    out = nlohmann::json::array({r.min, r.max});
}

void Engine::Codec<Game::IntRange>::Read(const nlohmann::json& in, Game::IntRange& r) {
    if (!in.is_array() || in.size() != 2) throw Engine::CodecError(std::string("expected [min, max], got ") + Shape(in));
    // A null end would silently keep 0: both ends must be integers.
    if (in[0].is_null() || in[1].is_null()) throw Engine::CodecError("expected [min, max], got a null end");
    Game::IntRange value;
    Engine::FromJson(in[0], value.min);
    Engine::FromJson(in[1], value.max);
    // Equal ends pass: [3, 3] is a valid range, while [5, 2] is refused.
    if (value.min > value.max)
        throw Engine::CodecError("range [" + std::to_string(value.min) + ", " + std::to_string(value.max) + "] has min above max");
    r = value;
}
