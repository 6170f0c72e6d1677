/*
 * Turns the optional rig asset into a checked CharacterRigConfig and gives typed views of its raw
 * lists. Load passes the asset text to Parse, which reads the JSON over a default config and hands
 * the result to Check; the path settings are applied last, so they win over the asset. Box,
 * fitEase and filterColors handle bad values themselves as well, because the fields are public and
 * a config filled in code does not go through Check.
 */
#include "game/rig/character_rig_config.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/core/serialize.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/json_parse.h"

namespace Game {
namespace {

bool Finite(const std::vector<float>& values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Drops authored values of the wrong shape, so the typed views never see them.
void Check(CharacterRigConfig& c, std::string_view origin) {
    auto box = [&](std::vector<float>& b, const char* name) {
        // Empty already means "measure it", so it passes without a log line; a bad box is cleared
        // into that same state.
        if (b.empty()) return;
        if (b.size() != 4 || !Finite(b) || b[2] <= 0 || b[3] <= 0) {
            Platform::Log::Warning(std::string(origin) + ": " + name +
                                   " is not [centre x, centre y, width, height] with a positive size; it is measured instead");
            b.clear();
        }
    };
    box(c._boundsBody, "_boundsBody");
    box(c._boundsBodyUpper, "_boundsBodyUpper");
    for (size_t i = 0; i < c._filterColors.size(); ++i) {
        const auto& f = c._filterColors[i];
        bool ok = (f.size() == 3 || f.size() == 4) && Finite(f);
        for (float v : f) ok = ok && v >= 0 && v <= 1;
        if (!ok) {
            Platform::Log::Warning(std::string(origin) + ": _filterColors[" + std::to_string(i) +
                                   "] is not 3 or 4 numbers in 0 … 1; it becomes transparent");
            // Replaced rather than erased: filters are picked by position, so erasing entry 2
            // would shift entry 3 and those after it to other indices.
            c._filterColors[i] = {0, 0, 0, 0};
        }
    }
    if (!std::isfinite(c._fitDuration) || c._fitDuration < 0) {
        Platform::Log::Warning(std::string(origin) + ": _fitDuration must be a number of seconds of at least 0; 0.3 is used");
        c._fitDuration = 0.3f;
    }
    if (!std::isfinite(c._filterAlpha)) c._filterAlpha = 0.35f;
    if (!Engine::EaseFromName(c._fitEase)) {
        Platform::Log::Warning(std::string(origin) + ": _fitEase \"" + c._fitEase + "\" names no ease; OutSine is used");
        c._fitEase = "OutSine";
    }
}

}  // namespace

CharacterRigConfig CharacterRigConfig::Parse(std::string_view text, std::string_view origin) {
    const nlohmann::json root = Platform::JsonParseOrDiscarded(text);
    if (!root.is_object()) {
        Platform::Log::Warning(std::string(origin) + ": not a JSON object; the default character rig is used");
        return {};
    }
    CharacterRigConfig config;
    try {
        Engine::FromJson(root, config);
    } catch (const Engine::CodecError& e) {
        Platform::Log::Warning(std::string(origin) + ": " + e.what() + "; the default character rig is used");
        // Returns fresh defaults instead of config, which may already hold fields read before the
        // bad one.
        return {};
    }
    Check(config, origin);
    return config;
}

CharacterRigConfig CharacterRigConfig::Load() {
    CharacterRigConfig config;
    if (auto text = Engine::Resources::LoadText(ASSET_PATH)) config = Parse(*text, ASSET_PATH);
    // An empty skeleton setting is ignored and keeps the path so far; an empty atlas setting does
    // count, as it selects the skeleton's own atlas.
    if (auto skeleton = Platform::Settings::Find(SETTING_SKELETON); skeleton && !skeleton->empty()) config._skeleton = *skeleton;
    if (auto atlas = Platform::Settings::Find(SETTING_ATLAS)) config._atlas = *atlas;
    return config;
}

std::optional<Engine::Rect> CharacterRigConfig::Box(const std::vector<float>& b) {
    if (b.size() != 4 || !Finite(b) || b[2] <= 0 || b[3] <= 0) return std::nullopt;
    // From centre to lower-left corner: [0, 480, 620, 1000] gives the corner (-310, -20) with size
    // 620 x 1000.
    return Engine::Rect(b[0] - b[2] / 2, b[1] - b[3] / 2, b[2], b[3]);
}

Engine::Ease CharacterRigConfig::fitEase() const { return Engine::EaseFromName(_fitEase).value_or(Engine::Ease::OutSine); }

std::vector<Engine::Color> CharacterRigConfig::filterColors() const {
    std::vector<Engine::Color> out;
    out.reserve(_filterColors.size());
    for (const auto& f : _filterColors) {
        // Three numbers carry no alpha and count as opaque.
        if (f.size() == 3) out.emplace_back(f[0], f[1], f[2], 1.0f);
        else if (f.size() == 4) out.emplace_back(f[0], f[1], f[2], f[3]);
        else out.push_back(Engine::Color::Clear());
    }
    return out;
}

}  // namespace Game
