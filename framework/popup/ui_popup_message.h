#pragma once
// A ready-made popup that shows one message; its template closes it with a button, the back
// key or a background tap. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/popup/ui_popup_behaviour.h"

namespace Zintra::Framework {

class UIPopupMessage : public UIPopupBehaviour {
public:
    // The template of the framework's own message popup (see popup_templates.h).
    static constexpr std::string_view DEFAULT_TEMPLATE = "PopupMessage";

    void Construct(std::string msg);

    Engine::UI::Text* txtContent() const { return _txtContent.Get(); }
    void setTxtContent(Engine::UI::Text* text) { _txtContent = text; }

private:
    Engine::Ref<Engine::UI::Text> _txtContent;
};

}  // namespace Zintra::Framework
