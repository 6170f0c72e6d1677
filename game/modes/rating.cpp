/*
 * Builds the rating popup as a template and drives it once it wakes. BuildRating assembles the
 * node tree and hands the finished text, buttons and popup behaviour to a Rating component, whose
 * Awake reads those references to connect the clicks, fill the text and store the flag. Both
 * clicks end in Close, and the good one first passes the store address to the replacement opener
 * if one is set, otherwise to OpenLink.
 */
#include "game/modes/rating.h"

#include <SDL.h>

#include <exception>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/ui_node.h"
#include "framework/popup/popup_skin.h"
#include "framework/popup/ui_popup_transition.h"
#include "game/core/data_master.h"
#include "game/ui/localized_text.h"
#include "game/ui/screen_kit.h"
#include "platform/core/log.h"
#include "sdk/config/app_utils.h"

namespace Game {
namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using Zintra::Framework::PopupPalette;
using Zintra::Framework::PopupSkin;

constexpr float CARD_WIDTH = 900;
constexpr float CARD_HEIGHT = 1000;
constexpr Color GOLD = Color::FromBytes(255, 196, 64);
constexpr Color GOLD_RIM = Color::FromBytes(222, 150, 40);

void OpenLink(const std::string& url) {
    const Engine::Application* app = Engine::Application::Current();
    // With no current application this test is skipped and the link goes to SDL.
    if (app && app->headless()) {
        Platform::Log::Info("Rating: headless run, not opening " + url);
        return;
    }
    // SDL answers 0 on success. A failure is only logged, so the caller still goes on to close the
    // popup.
    if (SDL_OpenURL(url.c_str()) != 0) Platform::Log::Warning(std::string("Rating: cannot open the store page: ") + SDL_GetError());
}

void BuildRating(Engine::GameObject& root) {
    UINode popup(root);
    popup.Stretch();
    root.AddComponent<Zintra::Framework::UIPopupTransitionBackground>().setColor(PopupPalette::DIM);
    root.AddComponent<Zintra::Framework::UIPopupTransitionScale>();
    root.AddComponent<Zintra::Framework::UIPopupTransitionFade>();
    auto& behaviour = root.AddComponent<Zintra::Framework::UIPopupBehaviour>();
    // Only the two answers close it: the question is asked once.
    behaviour.setAllowClose(false);

    UINode panel = Kit::TitledCard(popup, CARD_WIDTH, CARD_HEIGHT, "rating.title");

    // Five gold stars under the header, the middle one largest.
    UINode stars = panel.Child("Stars").Anchors({0.5f, 1}, {0.5f, 1}).Size(700, 150).Pos(0, -Kit::PopupLook()._headerHeight - 100);
    // Both arrays are indexed by the same star number, so they must keep equal lengths and match
    // the loop bound.
    const float sizes[5] = {96, 112, 132, 112, 96};
    const float xs[5] = {-270, -140, 0, 140, 270};
    for (int i = 0; i < 5; ++i) {
        // The rim star is 12 units larger than its face, 144 against 132 for the middle one, so
        // the darker gold shows around it.
        UINode star = stars.Child("Star" + std::to_string(i)).Size(sizes[i] + 12, sizes[i] + 12).Pos(xs[i], i == 2 ? 10 : 0);
        star.AddImage(PopupSkin::Star(), GOLD_RIM).setRaycastTarget(false);
        star.Child("Face").Size(sizes[i], sizes[i]).AddImage(PopupSkin::Star(), GOLD).setRaycastTarget(false);
    }

    // The bottom inset includes the button height and the top inset the header height plus 200,
    // which keeps the text clear of the button row and the stars.
    UINode content = panel.Child("TxtContent").Stretch(70, 60 + Kit::PopupLook()._buttonHeight + 40, 70, Kit::PopupLook()._headerHeight + 200);
    // Stays empty until Rating::Awake writes the localised content.
    Engine::UI::Text& text = content.AddText("", 50, PopupPalette::TEXT, TextAnchor::MiddleCenter);
    text.setWrap(true);
    text.setBestFit(true, 30);
    text.setLineSpacing(1.15f);
    // ContentText wraps the product name in a colour tag, which would be shown as plain characters
    // without rich text.
    text.setRichText(true);
    text.setRaycastTarget(false);

    auto& rating = root.AddComponent<Rating>();
    rating.setPopup(&behaviour);
    rating.setTxtContent(&text);
    // Half a button plus 26 on either side of the centre leaves a gap of 52 between the buttons. A
    // width of 360, for example, gives centres at -206 and 206.
    const float offset = Kit::PopupLook()._buttonWidth / 2 + 26;
    rating.setBtnRateBad(&Kit::LargeButton(panel, "BtnRateBad", "rating.btn.bad", PopupPalette::SECONDARY, -offset, Kit::PopupLook()));
    rating.setBtnRateGood(&Kit::LargeButton(panel, "BtnRateGood", "rating.btn.good", PopupPalette::PRIMARY, offset, Kit::PopupLook()));
}

}  // namespace

void Rating::RegisterTemplate() { Engine::Template::Register(TEMPLATE, &BuildRating); }

std::string Rating::StoreUrl() {
    return std::string("https://play.google.com/store/apps/details?id=") + Zintra::Sdk::AppUtils::IDENTIFIER;
}

// The arguments are inserted as they are, so markup inside a localised line also reaches the rich
// text.
std::string Rating::ContentText(const std::string& line1, const std::string& productName, const std::string& line2) {
    return line1 + " <color=\"orange\">" + productName + "</color>\n" + line2;
}

// Each reference is tested on its own, so a missing button or text skips only its own step and the
// flag is still set.
void Rating::Awake() {
    if (auto* b = _btnRateGood.Get()) b->onClick.Add(Engine::Delegate<>::From<&Rating::BtnRateGood_OnClick>(*this));
    if (auto* b = _btnRateBad.Get()) b->onClick.Add(Engine::Delegate<>::From<&Rating::BtnRateBad_OnClick>(*this));
    if (auto* t = _txtContent.Get()) t->setText(ContentText(_strRating1.Get(), Zintra::Sdk::AppUtils::PRODUCT_NAME, _strRating2.Get()));
    DataMaster::setRatingDone(true);
    // Written now: a player who kills the game from the popup is not asked again.
    try {
        DataMaster::Save();
    } catch (const std::exception& e) {
        // A failed save does not stop the popup: the flag stays set in memory and the buttons keep
        // working.
        Platform::Log::Error(std::string("Rating: cannot save the rating flag: ") + e.what());
    }
}

void Rating::BtnRateGood_OnClick() {
    const std::string url = StoreUrl();
    if (s_linkOpener) s_linkOpener(url);
    else OpenLink(url);
    Close();
}

void Rating::BtnRateBad_OnClick() { Close(); }

void Rating::Close() {
    // BuildRating turned ordinary closing off, so the answers have to force it.
    if (auto* p = _popup.Get()) p->ForceClose();
}

}  // namespace Game
