#pragma once
// Builds the costume-choice screen and registers the templates and pop-ups it uses.
//
//   CostumeChoiceScreen::RegisterTemplates(options);   // once, before building (again after
//                                                      // a renderer change replaces them)
//   GameObject& screen = BuildCostumeChoiceScreen(canvas, options);
//
// The screen "CostumeChoice" is stretched over `parent` (a canvas object); the top 140 units
// stay free for the shared top bar. It is hidden until EventCostumeChoiceStart. Needs the live
// CostumeManager when it first opens; the character is built from options.rig (or
// CharacterRig::Shared(); without a rig the screen works without a character).
//
// Stable object paths for scripts, under CostumeChoice/:
//   Stage/RectNormal/Character                      the dressed character (CharacterSkin); head tabs
//                                                   move it to Stage/RectUpper, the confirm view to
//                                                   Stage/RectConfirm (the fits re-parent it)
//   Dressing/BtnReset, Dressing/BtnShuffle          side buttons: ObjCount (TxtCount), ObjAds
//   Dressing/PhotoHolder/BtnPhoto                   hidden until the photo screen exists
//   Dressing/BtnConfirm, Dressing/BtnHome
//   Dressing/PK/BtnConfirm                          battle only (replaces BtnConfirm)
//   Dressing/Panel/Tabs/Viewport/Content/Tab_<Type> slot tabs (Tab_Hat, Tab_BodyColor, ...)
//   Dressing/Panel/Items/Viewport/Content/Item_<key>  item entries; key = skin key with "/" as "_"
//       children ObjSelected, ObjUnlockAd, ObjUnlockCoin/Text; only the items of the shown
//       tab whose cells are in view (plus a row) have an entry: scroll the list to reach others
//   Dressing/Panel/Items/Viewport/Content/ItemNone_<Type>  empty-slot entries (child ObjSelected)
//   Dressing/Panel/Unlock/BtnAdReward, .../Unlock/BtnCoin (Text), .../Unlock/BtnCancel
//   Confirm/BtnOK, Confirm/BtnCancel                the confirm view
//   ColorOption                                     the colour-option panel (hidden)
// Pop-up templates: CostumeChoiceTabRecommend, CostumeChoiceItemEquip, CostumeChoiceUnlockPreview
// (BtnOk), CostumeChoiceCoinShort (BtnGacha, BtnShop), CostumeChoiceGachaSoon, CostumeChoiceShopSoon.
//
// The cosplay variant (match bar, preview character) will sit in Stage beside the character
// and in Dressing like the PK part; nothing of it is built yet. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "game/catalogue/costume_type.h"

namespace Engine {
class GameObject;
}

namespace Game {

class CharacterRig;

struct CostumeChoiceScreenOptions {
    // Where pop-ups open (null: UIPopupHelper's root).
    Engine::Ref<Engine::GameObject> popupRoot;
    // The rig of the screen's character (null: CharacterRig::Shared()).
    std::shared_ptr<const CharacterRig> rig;
    // Generated UI pictures by name (icon_reset, icon_shuffle, icon_photo, icon_confirm,
    // icon_home, icon_video, icon_lock, icon_close, halo); empty answers use drawn shapes.
    std::function<Engine::Sprite(const std::string&)> picture;
    // The tab picture of a slot; empty answers show the slot's name only.
    std::function<Engine::Sprite(CostumeType)> tabPicture;
};

class CostumeChoiceScreen {
public:
    static void RegisterTemplates(const CostumeChoiceScreenOptions& options = {});
};

Engine::GameObject& BuildCostumeChoiceScreen(Engine::GameObject& parent, const CostumeChoiceScreenOptions& options = {});

}  // namespace Game
