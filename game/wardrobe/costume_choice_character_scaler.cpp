/*
 * Frames the character to suit the current view. Opening the screen, changing tab and starting the
 * confirm step each choose a target rectangle and either the whole or the upper body, then hand
 * both to Fit. Fit moves the view through CameraFitRect when one is set and otherwise turns to
 * CharacterScaler.
 */
#include "game/wardrobe/costume_choice_character_scaler.h"

#include "game/rig/camera_fit_rect.h"
#include "game/rig/character_bounds.h"
#include "game/rig/character_scaler.h"
#include "game/wardrobe/choice_bus.h"

namespace Game {

// Decides which tabs get the close-up; a slot not listed here, including a newly added type, is
// framed with the whole body.
bool CostumeChoiceCharacterScaler::IsHeadSlot(CostumeType type) {
    switch (type) {
        case CostumeType::Hat:
        case CostumeType::Cheekbone:
        case CostumeType::Mouth:
        case CostumeType::Hair:
        case CostumeType::Eyes:
        case CostumeType::Mask:
        case CostumeType::Blindfold:
        case CostumeType::Choker:
        case CostumeType::Earring_R:
        case CostumeType::Earring_L:
        case CostumeType::Glasses:
        case CostumeType::Necklace:
        case CostumeType::Headphone: return true;
        default: return false;
    }
}

void CostumeChoiceCharacterScaler::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacterScaler::StaticBus_CostumeChoiceStart>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacterScaler::StaticBus_CostumeChoiceTabItem>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceCharacterScaler::StaticBus_CostumeChoiceConfirmStart>(*this));
}

void CostumeChoiceCharacterScaler::Fit(Engine::UI::RectTransform* target, bool upper) {
    // Without a target both the framing and _upper stay as they were.
    if (!target) return;
    _upper = upper;
    if (CameraFitRect* fit = _cameraFit.Get()) {
        const CharacterBounds* bounds = _characterBounds.Get();
        const Engine::UI::RectTransform* canvas = _rectCanvas.Get();
        // Returns rather than falling through to the scaler, so one call never mixes the two ways
        // of framing.
        if (!bounds || !canvas) return;
        fit->Fit(*canvas, *target, upper ? bounds->WorldBoundsBodyUpper() : bounds->WorldBoundsBody(), _fitPivot);
        return;
    }
    if (CharacterScaler* scaler = _characterScaler.Get()) {
        if (upper) scaler->FitBodyUpper(*target);
        else scaler->FitBody(*target);
    }
}

void CostumeChoiceCharacterScaler::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) {
    Fit(_rectCharacterNormal.Get(), false);
}

void CostumeChoiceCharacterScaler::StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e) {
    const bool upper = IsHeadSlot(e.costumeType());
    // Without an upper rectangle a head tab uses the normal one but still passes upper as true:
    // Hat then fits the upper body into the normal rectangle, while Shoes fits the whole body
    // there.
    Engine::UI::RectTransform* target = upper && _rectCharacterUpper ? _rectCharacterUpper.Get() : _rectCharacterNormal.Get();
    Fit(target, upper);
}

void CostumeChoiceCharacterScaler::StaticBus_CostumeChoiceConfirmStart(const EventCostumeChoiceConfirmStart&) {
    // Passes false whatever tab was open, so confirming from the Hat tab goes back to the whole
    // body.
    Fit(_rectCharacterConfirm.Get(), false);
}

}  // namespace Game
