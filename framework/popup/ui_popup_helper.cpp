/*
 * Instantiates popups under one shared root object. Both Spawn overloads take their parent from
 * ResolveRoot and give up with null when it finds none; the header's Create templates pass the new
 * object to Adopt, which picks out the requested component. CreateConfirm and CreateMessage then
 * hand the caller's texts and callback to the popup's Construct.
 */
#include "framework/popup/ui_popup_helper.h"

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "framework/popup/ui_popup_confirm.h"
#include "framework/popup/ui_popup_message.h"

namespace Zintra::Framework {

Engine::GameObject* UIPopupHelper::ResolveRoot() {
    if (Engine::GameObject* root = s_popupRoot.Get()) return root;
    if (auto* canvas = Engine::SceneManager::FindObjectOfType<Engine::UI::Canvas>()) {
        // Caches the canvas object, so later calls skip the scene search until it is gone.
        // setPopupRoot can still replace it.
        s_popupRoot = &canvas->gameObject();
        return s_popupRoot.Get();
    }
    Platform::Log::Error("UIPopupHelper: no popup root and no canvas in the loaded scenes; the popup is not created");
    return nullptr;
}

Engine::GameObject* UIPopupHelper::Spawn(std::string_view templateName) {
    if (!Engine::Template::Has(templateName)) {
        Platform::Log::Error("UIPopupHelper: no popup template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    Engine::GameObject* root = ResolveRoot();
    return root ? &Engine::Instantiate(templateName, root) : nullptr;
}

Engine::GameObject* UIPopupHelper::Spawn(const Engine::GameObject& original) {
    Engine::GameObject* root = ResolveRoot();
    return root ? &Engine::Instantiate(original, root) : nullptr;
}

UIPopupConfirm* UIPopupHelper::CreateConfirm(std::string_view templateName, std::string header, std::string content,
                                             std::function<void(bool)> onConfirm) {
    UIPopupConfirm* popup = Create<UIPopupConfirm>(templateName);
    // When no popup was made, onConfirm is dropped uncalled, so a caller must check for null and
    // not wait for an answer.
    if (popup) popup->Construct(std::move(header), std::move(content), std::move(onConfirm));
    return popup;
}

UIPopupMessage* UIPopupHelper::CreateMessage(std::string_view templateName, std::string msg) {
    UIPopupMessage* popup = Create<UIPopupMessage>(templateName);
    if (popup) popup->Construct(std::move(msg));
    return popup;
}

}  // namespace Zintra::Framework
