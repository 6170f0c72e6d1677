#pragma once
// Creates popups from templates under the common popup root.
//
// Create(name) builds the Engine::Template `name` as the last child of popupRoot() (local
// placement kept), so it draws on top; the popup's creation step runs inside Create, so the
// popup is already on the stack and opening when Create returns. Callers then fill it and
// subscribe to its events. Answers are valid for the call (keep an Engine::Ref); nullptr, with
// a log line, when there is no root, no such template, or the component asked for is missing.
//
// popupRoot(): the object set by the last UIPopupRootSetter to wake, else (when it is gone or
// was never set) the first UI canvas found in the loaded scenes. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "framework/singletons/cached_component.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

class UIPopupConfirm;
class UIPopupMessage;

class UIPopupHelper {
public:
    static Engine::GameObject* popupRoot() { return s_popupRoot.Get(); }
    static void setPopupRoot(Engine::GameObject* root) { s_popupRoot = root; }

    static UIPopupBehaviour* Create(std::string_view templateName) { return Create<UIPopupBehaviour>(templateName); }
    // A deep copy of a live popup object.
    static UIPopupBehaviour* Create(const Engine::GameObject& original) { return Create<UIPopupBehaviour>(original); }

    template <class T>
    static T* Create(std::string_view templateName) {
        Engine::GameObject* object = Spawn(templateName);
        return object ? Adopt<T>(*object) : nullptr;
    }
    template <class T>
    static T* Create(const Engine::GameObject& original) {
        Engine::GameObject* object = Spawn(original);
        return object ? Adopt<T>(*object) : nullptr;
    }

    // Creates the confirm popup `templateName`, then calls its Construct.
    static UIPopupConfirm* CreateConfirm(std::string_view templateName, std::string header, std::string content,
                                         std::function<void(bool)> onConfirm);
    // Creates the message popup `templateName` and sets its text.
    static UIPopupMessage* CreateMessage(std::string_view templateName, std::string msg);

private:
    static Engine::GameObject* ResolveRoot();
    static Engine::GameObject* Spawn(std::string_view templateName);
    static Engine::GameObject* Spawn(const Engine::GameObject& original);

    template <class T>
    static T* Adopt(Engine::GameObject& object) {
        T* component = object.GetComponent<T>();
        object.SetAsLastSibling();
        if (!component) Platform::Log::Error("UIPopupHelper: the popup " + object.name() + " lacks the component asked for");
        return component;
    }

    static inline Engine::Ref<Engine::GameObject> s_popupRoot;
};

// Makes its own object the popup root when it wakes (the one in the current scene wins).
class UIPopupRootSetter final : public CachedComponent {
public:

protected:
    void Awake() override { UIPopupHelper::setPopupRoot(&gameObject()); }
};

}  // namespace Zintra::Framework
