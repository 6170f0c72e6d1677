#pragma once
// The one screen-building kit of the game: every screen and popup is laid out with these parts,
// so a label, a pill button or a popup card looks the same wherever it is made.
//
//   Decor(node, sprite, colour)      an image that never takes a touch
//   Label(node, key, size, ...)      a bold, wrapping, best-fit text showing `key` of the
//                                    localisation tables (empty key: the text is set by code)
//   PillButton(node, tint, look)     a two-tone button on `node`: a darker base of the popup
//                                    button shape under a lifted face "Face" (FaceOf)
//   LargeButton(parent, name, ...)   a pill button at the bottom of `parent` with a white,
//                                    outlined label "Text" on its face
//   PopupTransitions(root)           the dimmer, scale and fade every popup opens with
//   PopupCard(popup, w, h, look)     the popup's "Panel": shadow, white card and the lavender
//                                    header band "Header" (with "Fill" squaring its lower corners)
//   TitledCard(popup, w, h, key)     the same with the title "TxtTitle" over the band
//   CloseControl(header, look, icon) the round close control "BtnClose" at the header's right
//                                    end: a white disc with the icon, or a cross of two bars
//   ButtonTints() / BarTints()       the press tints of buttons (a disabled button keeps its
//                                    colour) and of the bar's round buttons (a disabled one greys)
//
// The sizes and tints are authored data, assets/config/ScreenKit.json, with two looks: "screen"
// (the hub, the wardrobe and their popups) and "popup" (the standalone popups: rating, free
// coins). A missing or malformed asset gives the defaults below (logged once). Main thread only.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "framework/singletons/asset_singleton.h"

namespace Game {

class ScreenKit : public Zintra::Framework::AssetSingleton<ScreenKit> {
public:
    // Press tints; colours are multipliers [r, g, b, a].
    struct Tints {
        std::vector<float> _highlighted{0.97f, 0.97f, 0.97f, 1};
        std::vector<float> _pressed{0.86f, 0.86f, 0.88f, 1};
        std::vector<float> _disabled{1, 1, 1, 1};
        float _fadeDuration = 0.08f;

        Engine::UI::ColorBlock Block() const;

        template <class V>
        void Fields(V& v) {
            v("_highlighted", _highlighted);
            v("_pressed", _pressed);
            v("_disabled", _disabled);
            v("_fadeDuration", _fadeDuration);
        }
    };

    // One look of labels, buttons, cards and close controls, in canvas units (1080 x 1920).
    struct Look {
        float _labelMinScale = 0.55f;   // best fit shrinks a label down to this share of its size
        float _outline = 4;
        float _buttonWidth = 360;
        float _buttonHeight = 150;
        float _buttonBottom = 60;
        float _faceLift = 9;                                // the base shows this much under the face
        std::vector<float> _baseShade{0.8f, 0.8f, 0.8f, 1};  // base colour = tint x shade
        std::vector<float> _buttonText{18, 12, 18, 8};      // label insets: left, bottom, right, top
        float _buttonTextSize = 54;
        float _cardLift = 20;
        float _headerHeight = 170;
        float _closeSize = 124;   // touch target
        float _closeInset = 30;
        float _closeDisc = 92;
        float _closeBar = 52;
        float _closeBarWidth = 13;

        template <class V>
        void Fields(V& v) {
            v("_labelMinScale", _labelMinScale);
            v("_outline", _outline);
            v("_buttonWidth", _buttonWidth);
            v("_buttonHeight", _buttonHeight);
            v("_buttonBottom", _buttonBottom);
            v("_faceLift", _faceLift);
            v("_baseShade", _baseShade);
            v("_buttonText", _buttonText);
            v("_buttonTextSize", _buttonTextSize);
            v("_cardLift", _cardLift);
            v("_headerHeight", _headerHeight);
            v("_closeSize", _closeSize);
            v("_closeInset", _closeInset);
            v("_closeDisc", _closeDisc);
            v("_closeBar", _closeBar);
            v("_closeBarWidth", _closeBarWidth);
        }
    };

    // The asset, or an object with the defaults.
    static const ScreenKit& Get();

    const Look& screen() const { return _screen; }
    const Look& popup() const { return _popup; }
    Engine::UI::ColorBlock buttonTints() const { return _buttonTints.Block(); }
    Engine::UI::ColorBlock barTints() const { return _barTints.Block(); }

    template <class V>
    void Fields(V& v) {
        v("_buttonTints", _buttonTints);
        v("_barTints", _barTints);
        v("_screen", _screen);
        v("_popup", _popup);
    }

private:
    Tints _buttonTints;
    Tints _barTints{{0.97f, 0.97f, 0.97f, 1}, {0.86f, 0.86f, 0.88f, 1}, {0.85f, 0.85f, 0.85f, 1}, 0.08f};
    Look _screen;
    Look _popup{0.6f, 4, 360, 150, 60, 10, {0.78f, 0.74f, 0.8f, 1}, {16, 12, 16, 8}, 54, 20, 190, 124, 34, 96, 54, 13};
};

namespace Kit {

struct Card {
    Engine::UI::UINode panel;
    Engine::UI::UINode header;
};

inline Engine::UI::ColorBlock ButtonTints() { return ScreenKit::Get().buttonTints(); }
inline Engine::UI::ColorBlock BarTints() { return ScreenKit::Get().barTints(); }
inline const ScreenKit::Look& ScreenLook() { return ScreenKit::Get().screen(); }
inline const ScreenKit::Look& PopupLook() { return ScreenKit::Get().popup(); }
// The outline width of the screen look's outlined labels.
inline float Outline() { return ScreenLook()._outline; }

Engine::UI::Image& Decor(Engine::UI::UINode node, const Engine::Sprite& sprite, Engine::Color colour);
// A label outlined in plum `outline` units wide (0: none; look._outline is the kit's width),
// shrinking by best fit down to the look's floor.
Engine::UI::Text& Label(Engine::UI::UINode node, const std::string& key, float size, Engine::Color colour, float outline = 0,
                        const ScreenKit::Look& look = ScreenLook());
Engine::UI::Button& PillButton(Engine::UI::UINode node, Engine::Color tint, const ScreenKit::Look& look = ScreenLook());
// The face of a pill button (made by PillButton).
Engine::UI::UINode FaceOf(Engine::UI::UINode button);
// A pill button "name" of the look's size, centred at `x` and `y` above the bottom of `parent`
// (y < 0: the look's bottom margin).
Engine::UI::Button& LargeButton(Engine::UI::UINode parent, const std::string& name, const std::string& labelKey,
                                Engine::Color tint, float x, const ScreenKit::Look& look = ScreenLook(), float y = -1);
void PopupTransitions(Engine::GameObject& root);
Card PopupCard(Engine::UI::UINode popup, float width, float height, const ScreenKit::Look& look = ScreenLook());
// A popup card with the title "TxtTitle" (reading `titleKey`) over its header band; answers the
// panel.
Engine::UI::UINode TitledCard(Engine::UI::UINode popup, float width, float height, const std::string& titleKey,
                              const ScreenKit::Look& look = PopupLook());
void CloseControl(Engine::UI::UINode header, const ScreenKit::Look& look = ScreenLook(), const Engine::Sprite& icon = {});

}  // namespace Kit

}  // namespace Game
