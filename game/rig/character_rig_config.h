#pragma once
// The authored values of the character rig: which skeleton and pictures to load, the skins of
// the bare body, the slots tinted by the body colour, the default outfit and default items,
// the animations, the interaction sounds, the fitting boxes and the photo filter colours.
//
// Asset: assets/config/CharacterRig.json (resource "config/CharacterRig"), optional. Every key
// may be left out and keeps the default below, which matches the rig tools/artgen writes:
//
//   { "_skeleton": "skeleton/chibi.json",     // skeleton data, relative to the asset folders
//     "_atlas": "",                           // atlas JSON; empty: the skeleton's own "atlas"
//     "_skinBase": ["body"],                  // skins of the bare body, added in this order
//     "_bodySlots": ["leg_l", "head", ...],   // slots tinted with the body colour
//     "_costumeBase": 1,                      // owner of the default outfit (CostumeCharacterType)
//     "_equipCostumeBaseAtStart": true,
//     "_defaultShirt": "", "_defaultPants": "", "_defaultShoes": "",
//                                             // skin keys drawn in an empty slot; empty: the
//                                             //   slot's first default item of the catalogue
//     "_animIdle": "idle", "_animPose": ["wave", "twirl", "jump", "peace", "curtsy"],
//     "_interacts": ["button_pop"],           // audio configs (config/audio/<name>), in turn
//     "_boundsBody": [0, 480, 620, 1000],     // centre x, centre y, width, height (skeleton
//     "_boundsBodyUpper": [0, 640, 520, 520], //   units); absent: measured from the rig
//     "_fitDuration": 0.3, "_fitEase": "OutSine",
//     "_itemPictures": "items/items_index.json",
//     "_backgroundPictures": "backgrounds/backgrounds_index.json",
//     "_filterColors": [[1, 1, 1, 0], [1, 0.6, 0.75]],   // RGB or RGBA 0 … 1; index 0 = none
//     "_filterAlpha": 0.35 }
//
// The settings `character.skeleton` and `character.atlas` (assets/settings, --set) override the
// two paths for one run. A malformed asset (not JSON, a value of the wrong type) is refused as
// a whole with one log line and the defaults are used; a box or colour of the wrong shape is
// dropped with a log line. Pure functions apart from the log; main thread for Load.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace Game {

struct CharacterRigConfig {
    static constexpr const char* ASSET_PATH = "config/CharacterRig";
    static constexpr const char* SETTING_SKELETON = "character.skeleton";
    static constexpr const char* SETTING_ATLAS = "character.atlas";

    std::string _skeleton = "skeleton/chibi.json";
    std::string _atlas;
    std::vector<std::string> _skinBase{"body"};
    std::vector<std::string> _bodySlots{"leg_l",       "leg_r", "foot_l", "foot_r",  "arm_upper_l", "arm_lower_l",
                                        "arm_upper_r", "arm_lower_r", "torso", "neck", "head",        "eyelids",
                                        "hand_l",      "hand_r", "weapon_grip"};
    int _costumeBase = 1;
    bool _equipCostumeBaseAtStart = true;
    std::string _defaultShirt;
    std::string _defaultPants;
    std::string _defaultShoes;
    std::string _animIdle = "idle";
    std::vector<std::string> _animPose{"wave", "twirl", "jump", "peace", "curtsy"};
    std::vector<std::string> _interacts{"button_pop", "reward_sparkle"};
    std::vector<float> _boundsBody;
    std::vector<float> _boundsBodyUpper;
    float _fitDuration = 0.3f;
    std::string _fitEase = "OutSine";
    std::string _itemPictures = "items/items_index.json";
    std::string _backgroundPictures = "backgrounds/backgrounds_index.json";
    std::vector<std::vector<float>> _filterColors{{1, 1, 1, 0},         {1.0f, 0.62f, 0.76f}, {0.62f, 0.78f, 1.0f},
                                                  {1.0f, 0.86f, 0.5f},  {0.7f, 0.95f, 0.75f}, {0.78f, 0.66f, 0.95f},
                                                  {0.45f, 0.4f, 0.55f}};
    float _filterAlpha = 0.35f;

    template <class V>
    void Fields(V& v) {
        v("_skeleton", _skeleton);
        v("_atlas", _atlas);
        v("_skinBase", _skinBase);
        v("_bodySlots", _bodySlots);
        v("_costumeBase", _costumeBase);
        v("_equipCostumeBaseAtStart", _equipCostumeBaseAtStart);
        v("_defaultShirt", _defaultShirt);
        v("_defaultPants", _defaultPants);
        v("_defaultShoes", _defaultShoes);
        v("_animIdle", _animIdle);
        v("_animPose", _animPose);
        v("_interacts", _interacts);
        v("_boundsBody", _boundsBody);
        v("_boundsBodyUpper", _boundsBodyUpper);
        v("_fitDuration", _fitDuration);
        v("_fitEase", _fitEase);
        v("_itemPictures", _itemPictures);
        v("_backgroundPictures", _backgroundPictures);
        v("_filterColors", _filterColors);
        v("_filterAlpha", _filterAlpha);
    }

    // Reads the asset text (see above); `origin` names it in log lines.
    static CharacterRigConfig Parse(std::string_view text, std::string_view origin = ASSET_PATH);
    // The asset when present (defaults otherwise), then the path settings.
    static CharacterRigConfig Load();

    // Typed views of the authored values.
    // A box as a rectangle (lower-left corner and size); nothing when not authored.
    static std::optional<Engine::Rect> Box(const std::vector<float>& centreAndSize);
    std::optional<Engine::Rect> boundsBody() const { return Box(_boundsBody); }
    std::optional<Engine::Rect> boundsBodyUpper() const { return Box(_boundsBodyUpper); }
    Engine::Ease fitEase() const;
    std::vector<Engine::Color> filterColors() const;
};

}  // namespace Game
