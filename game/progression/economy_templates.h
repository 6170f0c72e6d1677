#pragma once
// Builders of the economy's objects, registered with Engine::Template (WidgetTemplates::Register
// registers them too), in the look of the art brief (WidgetSkin):
//
//   "ResourceSpread" / "ResourceSpreadGem"   the coin / gem fly-out: Backdrop (a dim over the
//        canvas), SpawnPoints (SpawnPoint0..9 in a loose ring), TextGroup/TxtCount ("+N", gold
//        with a plum outline); ResourceSpread on the root, which takes no part in layouts
//   "ResourceSpreadIcon" / "ResourceSpreadIconGem"   one flying coin / gem
//   "ResourceSpreadLanding"   the sparkle burst where an icon lands (plays once)
//   "Receive"   the received list: ContentGrid/RootGrid (4 columns) and ContentScroll (a
//        vertical scroll view)/Viewport/RootScroll; Receive on the root
//   "ReceiveCoinEntry", "ReceiveCostumeEntry"   the list's entries: a card with a coin icon and
//        TxtCount / with the item's picture, or its name in TxtName
// Main thread only.

namespace Game {

class EconomyTemplates {
public:
    static constexpr const char* SPREAD_COIN = "ResourceSpread";
    static constexpr const char* SPREAD_GEM = "ResourceSpreadGem";
    static constexpr const char* ICON_COIN = "ResourceSpreadIcon";
    static constexpr const char* ICON_GEM = "ResourceSpreadIconGem";
    static constexpr const char* LANDING = "ResourceSpreadLanding";
    static constexpr const char* RECEIVE = "Receive";
    static constexpr const char* RECEIVE_COIN = "ReceiveCoinEntry";
    static constexpr const char* RECEIVE_COSTUME = "ReceiveCostumeEntry";

    static constexpr int SPAWN_POINTS = 10;

    static void Register();
};

}  // namespace Game
