#pragma once
// The start-up part of the "Game" scene: what its build and the hub's first frames need, made
// ahead while the splash shows. The order of these steps is the application's start-up list
// (app/startup.cpp); BuildGameScene takes what they made in the same application run and
// makes what they did not get to, so the scene also builds without them (tests, a splash too
// short for them).
//
//   GameSceneStartup::LoadFilesAhead();               // jobs: files read, decoded, parsed
//   if (GameSceneStartup::PicturesDecoded()) GameSceneStartup::MakeUiTextures();   // main thread
//
// Main thread only (the file work runs on the job system).
#include <memory>
#include <optional>

#include "game/modes/game_scene.h"

namespace Game {

class CostumeManager;

namespace GameSceneStartup {

// Starts reading on the job system what the scene needs from files: the UI pictures and the
// character's skeleton with its atlas pages through the asset loader, the costume catalogue
// parsed, the texts' tables. Works before the renderer exists (the default asset folders).
void LoadFilesAhead();

// What the steps below wait for (true also when LoadFilesAhead was not called).
bool PicturesDecoded();   // the pictures asked for are decoded
bool CatalogueParsed();
bool SkeletonRead();      // the skeleton file is parsed (its pages may still be decoding)

// Steps on the main thread, once each per run; each makes one piece of what the scene's build
// would otherwise make.
void MakeUiTextures();       // the UI pictures become textures
void DrawTheme();            // the scene's code-drawn pictures
void DrawWidgetPictures();   // every widget picture
void DrawPopupPictures();    // every popup picture
void DecodeHubMusic();       // the hub's music starts decoding
void MakeCostumeManager();   // the catalogue becomes the costume manager
void BindCharacterRig();     // the character rig is bound to its skeleton

// For BuildGameScene, each taken once: whether MakeUiTextures ran in this run; the theme drawn
// ahead in this run, if any; the costume manager made ahead, or made now (null when the
// catalogue is missing).
bool TakeUiTexturesMade();
std::optional<GameSceneTheme> TakeTheme();
std::unique_ptr<CostumeManager> TakeCostumeManager();

}  // namespace GameSceneStartup
}  // namespace Game
