#pragma once
// Frames the screen's character for what the player is doing: the whole body in the normal
// rectangle when the screen opens and for body tabs, head and shoulders for the head tabs (hat,
// face parts, glasses, jewellery, headphones), the whole body in the confirm rectangle on
// EventCostumeChoiceConfirmStart.
//
// Two ways to frame, the first one set wins: a camera filming a world character (CameraFitRect
// with the character's CharacterBounds and the canvas rectangle), or a UI character fitted by
// its CharacterScaler (the screen builder uses this one). Subscribes when created,
// unsubscribes when destroyed. Main thread only.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/events.h"
#include "game/rig/camera_fit_rect.h"
#include "game/rig/character_bounds.h"
#include "game/rig/character_scaler.h"

namespace Game {

class CostumeChoiceCharacterScaler : public Engine::Component {
public:
    void setCameraFit(CameraFitRect* fit, CharacterBounds* bounds, Engine::UI::RectTransform* canvas) {
        _cameraFit = fit;
        _characterBounds = bounds;
        _rectCanvas = canvas;
    }
    void setCharacterScaler(CharacterScaler* scaler) { _characterScaler = scaler; }
    // `upper` (optional) frames the head tabs instead of `normal`: a smaller rectangle keeps the
    // zoomed head clear of the panel below.
    void setRects(Engine::UI::RectTransform* normal, Engine::UI::RectTransform* confirm, Engine::UI::RectTransform* upper = nullptr) {
        _rectCharacterNormal = normal;
        _rectCharacterConfirm = confirm;
        _rectCharacterUpper = upper;
    }
    void setFitPivot(Engine::Vec2 pivot) { _fitPivot = pivot; }

    // Whether `type`'s tab frames head and shoulders.
    static bool IsHeadSlot(CostumeType type);
    // Whether the last fit framed head and shoulders.
    bool isUpperFit() const { return _upper; }

    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);
    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);
    void StaticBus_CostumeChoiceConfirmStart(const EventCostumeChoiceConfirmStart& e);

protected:
    void Awake() override;

private:
    void Fit(Engine::UI::RectTransform* target, bool upper);

    Engine::Ref<CameraFitRect> _cameraFit;
    Engine::Ref<CharacterBounds> _characterBounds;
    Engine::Ref<CharacterScaler> _characterScaler;
    Engine::Ref<Engine::UI::RectTransform> _rectCanvas, _rectCharacterNormal, _rectCharacterConfirm, _rectCharacterUpper;
    Engine::Vec2 _fitPivot{0.5f, 0.5f};
    bool _upper = false;
};

}  // namespace Game
