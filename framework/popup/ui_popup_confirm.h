#pragma once
// A ready-made yes / no popup.
//
// No closes the popup and reports false, Yes reports true; both close whatever allowClose()
// says. The back key, a background tap and a close control obey allowClose() and report false.
// The callback runs once, when the popup object is destroyed (after its closing animation).
// A button press that comes while the popup is still opening or already closing is ignored
// and changes nothing. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/popup/ui_popup_behaviour.h"

namespace Zintra::Framework {

class UIPopupConfirm : public UIPopupBehaviour {
public:
    // The template of the framework's own confirm popup (see popup_templates.h).
    static constexpr std::string_view DEFAULT_TEMPLATE = "PopupConfirm";

    UIPopupConfirm() = default;
    // A copy keeps its parts but not the original's callback or answer.
    UIPopupConfirm(const UIPopupConfirm& other)
        : UIPopupBehaviour(other), _txtHeader(other._txtHeader), _txtContent(other._txtContent),
          _btnYes(other._btnYes), _btnNo(other._btnNo) {}
    UIPopupConfirm& operator=(const UIPopupConfirm&) = delete;

    // Sets both texts and the callback (which may be empty).
    void Construct(std::string header, std::string content, std::function<void(bool)> onConfirm);

    bool confirmed() const { return _confirmed; }

    // Parts of the template, set by its builder.
    Engine::UI::Text* txtHeader() const { return _txtHeader.Get(); }
    void setTxtHeader(Engine::UI::Text* text) { _txtHeader = text; }
    Engine::UI::Text* txtContent() const { return _txtContent.Get(); }
    void setTxtContent(Engine::UI::Text* text) { _txtContent = text; }
    Engine::UI::Button* btnYes() const { return _btnYes.Get(); }
    void setBtnYes(Engine::UI::Button* button) { _btnYes = button; }
    Engine::UI::Button* btnNo() const { return _btnNo.Get(); }
    void setBtnNo(Engine::UI::Button* button) { _btnNo = button; }

protected:
    void Awake() override;

private:
    void BtnYes_OnClick();
    void BtnNo_OnClick();
    void HandleClosed();

    Engine::Ref<Engine::UI::Text> _txtHeader;
    Engine::Ref<Engine::UI::Text> _txtContent;
    Engine::Ref<Engine::UI::Button> _btnYes;
    Engine::Ref<Engine::UI::Button> _btnNo;
    std::function<void(bool)> _onConfirm;
    bool _confirmed = false;
};

}  // namespace Zintra::Framework
