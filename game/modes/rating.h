#pragma once
// The rating popup (template "PopupRating", registered by RegisterTemplate): asks the player
// once to rate the game in the store.
//
//   created   binds the buttons; the content reads rating.line1, a space, the product name in
//             orange (<color="orange">...</color>), a line break and rating.line2; sets
//             DataMaster ratingDone at once, so the request is made only once
//   good      opens the store page (https://play.google.com/store/apps/details?id=<app id>)
//             through the link opener, then force-closes the popup
//   bad       force-closes the popup
//
// The link opener defaults to SDL_OpenURL (an argument list, no shell); headless runs only log
// the link. Only that fixed https store link is ever opened. Main thread only.
//
// Stable paths under the popup: Panel/TxtTitle, Panel/TxtContent, Panel/BtnRateGood,
// Panel/BtnRateBad.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "platform/locale/localized_string.h"

namespace Game {

class Rating final : public Engine::Component {
public:
    static constexpr const char* TEMPLATE = "PopupRating";
    using LinkOpener = std::function<void(const std::string& url)>;

    Rating() = default;
    Rating(const Rating&) = delete;

    // Registers the template TEMPLATE (again after a renderer change).
    static void RegisterTemplate();
    // The store page of this application.
    static std::string StoreUrl();
    // Replaces the link opener (tests); an empty one restores the default.
    static void SetLinkOpener(LinkOpener opener) { s_linkOpener = std::move(opener); }

    // ---- authored (set before the object wakes) ----
    void setBtnRateGood(Engine::UI::Button* b) { _btnRateGood = b; }
    void setBtnRateBad(Engine::UI::Button* b) { _btnRateBad = b; }
    void setTxtContent(Engine::UI::Text* t) { _txtContent = t; }
    void setPopup(Zintra::Framework::UIPopupBehaviour* p) { _popup = p; }

    void BtnRateGood_OnClick();
    void BtnRateBad_OnClick();

    // The content text for `line1`, `line2` and the product name.
    static std::string ContentText(const std::string& line1, const std::string& productName, const std::string& line2);

protected:
    void Awake() override;

private:
    void Close();

    Engine::Ref<Engine::UI::Button> _btnRateGood, _btnRateBad;
    Engine::Ref<Engine::UI::Text> _txtContent;
    Engine::Ref<Zintra::Framework::UIPopupBehaviour> _popup;
    Platform::LocalizedString _strRating1{"rating.line1"};
    Platform::LocalizedString _strRating2{"rating.line2"};
    static inline LinkOpener s_linkOpener;
};

}  // namespace Game
