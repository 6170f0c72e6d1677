#pragma once
// The "Game" scene (build index 1): every screen of the game in one scene, shown and hidden as
// UI groups on their start events.
//
//   RegisterGameScene();                       // before Zintra::Sdk::RegisterScenes()
//   GameSceneScreens::Add(builder);            // screens of other libraries, in call order
//
// Draw order (back to front) and the stable object paths for scripts:
//   Game                                  root: CostumeManager owner, GameBGM
//   Game/Canvas                           the root canvas (1080 x 1920 reference)
//     Background/Picture                  the full-screen picture (BackgroundManager)
//     Screens                             one child per screen, each hidden until its event
//       Home                              the hub (UIGroup, Home, HomeStart, HomeCharacter)
//         Title                           logo (logo_title), or the product name
//         Stage                           the platform the character stands on (hub_stage)
//         Character                       the hub character (CharacterSkin: query "drawn")
//         BtnCharacterInteract            the tap area over the character
//         Hint/Text                       "tap me" bubble
//         Cards/BtnPK, Cards/BtnCosplay, Cards/BtnDollMaker, Cards/BtnGacha   mode cards
//                                         (children Picture, Label/Text)
//         BtnArchive                      round archive button (child Label)
//       CosplaySelection, Archive         "coming soon" cards (Card/Text, Card/BtnHome)
//       ...                               the screens added with GameSceneScreens::Add
//     Top                                 the shared top bar (UITop): Resources/ResourceBarCoin,
//                                         Resources/ResourceBarGem, BtnHome, BtnBack, BtnSettings
//     Loading                             the loading cover (UIGroup, Loading): Title,
//                                         Texts/TxtTitle, Texts/TxtSubtitle,
//                                         Characters/Character0..2, Bar/ImgProgress (fill)
//     Popups                              popup root (UIPopupRootSetter); the notification
//                                         line and every popup open here (PopupRating:
//                                         Panel/BtnRateGood, Panel/BtnRateBad, Panel/TxtContent)
//     TouchVFX                            touch effects (VFXTouch)
//
// Needs the costume catalogue asset and the character rig; without a rig the screens work
// without characters. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {
class GameObject;
class Scene;
}

namespace Game {

class CharacterRig;
class CostumeManager;

inline constexpr int GAME_SCENE_BUILD_INDEX = 1;

// What a screen builder gets: the shared pieces of the scene being built.
struct GameSceneContext {
    std::shared_ptr<const CharacterRig> rig;            // null: no characters
    CostumeManager* costumes = nullptr;                 // the live catalogue of the scene
    Engine::GameObject* canvas = nullptr;               // Game/Canvas
    Engine::GameObject* popupRoot = nullptr;            // Game/Canvas/Popups
    std::function<Engine::Sprite(const std::string&)> picture;   // UiArt::Get
};

// Builders of extra screens, called in order while the scene is built, each with the screens
// root (Game/Canvas/Screens); what they add draws above the hub and below the loading cover.
class GameSceneScreens {
public:
    using Builder = std::function<void(Engine::GameObject& screensRoot, const GameSceneContext& context)>;
    static void Add(Builder builder);
    static void Clear();
    static const std::vector<Builder>& builders();

private:
    static std::vector<Builder>& list();
};

// Registers "Game" at GAME_SCENE_BUILD_INDEX; call it before the SDK registers its scenes, so
// no placeholder takes the name.
void RegisterGameScene();
// Builds the scene into `scene`: registers the templates it uses (top bar, popups, rating,
// effects), installs the avatar pictures and adds the root "Game". What the start-up made
// ahead (game_scene_startup.h) is taken; the rest is made here.
void BuildGameScene(Engine::Scene& scene);
// The sprites the scene draws in code (empty without a renderer), drawn at the frame's size.
struct GameSceneTheme {
    Engine::Sprite background, bar, barBack, stage;
};
GameSceneTheme DrawGameSceneTheme();

}  // namespace Game
