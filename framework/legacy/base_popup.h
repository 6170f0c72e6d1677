#pragma once
// The common library's popup: a SingletonTemplate whose `body` panel scales in on Show and out
// on Close. No popup of the game uses it; it is kept for screens written against it.
//
//   Show(data)  stores the data pairs (readable with GetData), activates body and the popup,
//               calls PopupShowBegin (which may call Close to cancel the showing), stretches the
//               popup's rect over its parent, then scales body 0 -> 1 over timeAnimScaleShow
//               and calls PopupShowComplete (at once without body or animation)
//   Close()     scales body 1 -> 0 over timeAnimScaleClose, then destroys the popup object (at
//               once without body or animation)
// The scale tweens run on real time and die with the popup. Main thread only.
#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/legacy/singleton_template.h"

namespace Zintra::Framework {

struct PopupAdvancedConfig {
    bool animScaleWhenShow = true;
    bool animScaleWhenClose = true;
    float timeAnimScaleShow = 0.3f;    // seconds
    float timeAnimScaleClose = 0.2f;   // seconds
};

template <class T>
class BasePopup : public SingletonTemplate<T> {
public:
    using Data = std::vector<std::pair<std::string, std::any>>;

    PopupAdvancedConfig advancedConfig;
    Engine::Ref<Engine::GameObject> body;   // the panel that scales; may be unset
    bool closing = false;
    std::map<std::string, std::any> dataDic;
    Engine::Tween tweenerClose;             // the running close animation

    virtual void Show(Data data = {}) {
        dataDic.clear();
        for (auto& [key, value] : data) dataDic[key] = std::move(value);
        if (Engine::GameObject* b = body.Get()) b->SetActive(true);
        this->gameObject().SetActive(true);
        closing = false;
        tweenerClose.Kill();
        PopupShowBegin();
        if (closing) return;
        if (auto* rect = this->gameObject().template GetComponent<Engine::UI::RectTransform>()) rect->Stretch();
        Engine::GameObject* b = body.Get();
        if (b && advancedConfig.animScaleWhenShow) {
            _tweenShow.Kill();
            b->transform().setLocalScale({0, 0, 1});
            _tweenShow = Engine::TweenLocalScale(b->transform(), 1.0f, advancedConfig.timeAnimScaleShow)
                             .SetUpdate(true)
                             .SetLink(*this)
                             .OnComplete([this] { PopupShowComplete(); });
        } else {
            PopupShowComplete();
        }
    }

    virtual void Close() {
        closing = true;
        _tweenShow.Kill();
        Engine::GameObject* b = body.Get();
        if (b && advancedConfig.animScaleWhenClose) {
            tweenerClose.Kill();
            b->transform().setLocalScale({1, 1, 1});
            tweenerClose = Engine::TweenLocalScale(b->transform(), 0.0f, advancedConfig.timeAnimScaleClose)
                               .SetUpdate(true)
                               .SetLink(*this)
                               .OnComplete([this] { Engine::Destroy(this->gameObject()); });
        } else {
            Engine::Destroy(this->gameObject());
        }
    }

    // The value stored for `key` by the last Show, or `defaultValue` when it is missing or of
    // another type.
    template <class V>
    V GetData(const std::string& key, V defaultValue) const {
        auto it = dataDic.find(key);
        if (it == dataDic.end()) return defaultValue;
        if (const V* v = std::any_cast<V>(&it->second)) return *v;
        return defaultValue;
    }

protected:
    virtual void PopupShowBegin() {}
    virtual void PopupShowComplete() {}

    void OnDestroy() override {
        _tweenShow.Kill();
        tweenerClose.Kill();
        SingletonTemplate<T>::OnDestroy();
    }

private:
    Engine::Tween _tweenShow;
};

}  // namespace Zintra::Framework
