#pragma once
// Wiring of the simulated advert network into the running game, and the driver's `ads`
// command.
//
// InstallAdverts(seed) (after the settings are loaded; a second call only reads the settings and
// seeds again): reads the network's settings, seeds its draws, installs the advert
// screens (AdOverlayPresenter) on Platform::AdNetwork::Main(), advances the network once a frame
// (Engine::Application::eventPoll, with the engine's real time) and registers the command:
//
//   ads state                          the network's state, the SDK's readiness and the answers
//                                      of the rewarded requests made by this command
//   ads init                           starts the advert layer (ZintraAdsSdk::InitAds) when the
//                                      SDK start-up has not; reads the service settings first
//                                      when the SDK is not initialised
//   ads force-fill yes|no|CODE [FORMAT] [COUNT|always]
//                                      the next COUNT (default 1) loads of FORMAT (default any)
//                                      fill, fail with NoFill, or fail with the named error code
//   ads force-watch end|close|fail|CODE [FORMAT] [COUNT|always]
//                                      the next full-screen shows are watched to the end, closed
//                                      early, or fail to display (DisplayFailed or CODE)
//   ads clear-forced                   drops every forced result
//   ads fill-rate RATE                 share of loads that fill from now on (0..1)
//   ads show-interstitial PLACEMENT    ZintraAdsSdk::ShowInterstitial; prints {"shown": bool}
//   ads show-rewarded PLACEMENT        ZintraAdsSdk::ShowRewarded; the answer is recorded
//   ads show-app-open                  ZintraAdsSdk::ShowAppOpen
//   ads expect-reward true|false|none  fails unless the last rewarded answer is that (none: no
//                                      answer yet to the last request)
//   ads banner top|bottom|hide         ZintraAdsSdk::ShowBanner(Top/Bottom) or HideBanner
//   ads close [watched]                ends the advert on screen as if closed (watched: to the end)
//   ads remove-ads on|off              ZintraAdsSdk::SetRemoveAds
// FORMAT is interstitial, rewarded, banner or app-open; CODE an error code name (NoFill,
// NetworkError, NetworkTimeout, InternalError, InvalidAdUnit, ...). Main thread only.
#include <cstdint>

namespace App {

void InstallAdverts(uint64_t seed = 1);
// The `ads` command alone (InstallAdverts registers it).
void RegisterAdCommands();

}  // namespace App
