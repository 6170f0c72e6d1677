#pragma once
// Value types of the configuration assets that JSON has no word for, each with its Engine::Codec:
//
//   ConfigColor   [r, g, b] or [r, g, b, a], numbers 0 … 1 (alpha 1 when left out), the form
//                 the costume catalogue uses too
//   ConfigEase    an easing curve by the tweening library's name ("OutSine", "OutBack", …);
//                 the authored-curve value "Curve" is refused (a config holds no curve)
//   IntRange      [min, max], two integers with min <= max
//
// Anything else (a wrong type, a number outside 0 … 1, an unknown ease name, min above max)
// throws Engine::CodecError, so the asset that holds it is refused as a whole. Value types; any
// thread.
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/serialize.h"
#include "engine/tween/ease.h"

namespace Game {

struct ConfigColor {
    Engine::Color value;

    constexpr ConfigColor() = default;
    constexpr ConfigColor(Engine::Color c) : value(c) {}
    constexpr operator Engine::Color() const { return value; }
    bool operator==(const ConfigColor&) const = default;
};

struct ConfigEase {
    Engine::Ease value = Engine::Ease::Linear;

    constexpr ConfigEase() = default;
    constexpr ConfigEase(Engine::Ease e) : value(e) {}
    constexpr operator Engine::Ease() const { return value; }
    bool operator==(const ConfigEase&) const = default;
};

// An integer interval; which ends are included is up to the reader.
struct IntRange {
    int min = 0;
    int max = 0;
    bool operator==(const IntRange&) const = default;
};

}  // namespace Game

template <>
struct Engine::Codec<Game::ConfigColor> {
    static void Write(const Game::ConfigColor& c, nlohmann::json& out);
    static void Read(const nlohmann::json& in, Game::ConfigColor& c);
};

template <>
struct Engine::Codec<Game::ConfigEase> {
    static void Write(const Game::ConfigEase& e, nlohmann::json& out);
    static void Read(const nlohmann::json& in, Game::ConfigEase& e);
};

template <>
struct Engine::Codec<Game::IntRange> {
    static void Write(const Game::IntRange& r, nlohmann::json& out);
    static void Read(const nlohmann::json& in, Game::IntRange& r);
};
