#pragma once
// The game's start-up hook. The app calls it once per run, after the SDK's start-up
// (Zintra::Sdk::ZintraSdk::RuntimeInit) and before the game scene is built:
//   GameStateManager::RuntimeInit   EventHomeStart returns to Home; mode Home
//   GameMasterInit::RuntimeInit     frame rate; saved volumes, vibration and remove-ads flag
//                                   pushed into the audio, vibration and advert layers
// Neither step depends on the other or on the SDK's. A second call does no harm. Main thread only.
namespace Game {

void RuntimeInit();

}  // namespace Game
