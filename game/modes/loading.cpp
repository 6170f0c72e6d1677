/*
 * Covers the screen for a timed pass and runs the caller's completion while the cover is still up.
 * The event handler shows the group and passes the callback to StartLoading, which keeps a single
 * tween. The figures on the cover are dressed separately, once, in Start.
 */
#include "game/modes/loading.h"

#include <memory>
#include <utility>

#include "engine/core/random.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_tweens.h"
#include "game/rig/character_skin.h"

namespace Game {
namespace {

// The slots without which a figure has no face; the rig draws no default for them.
bool IsFaceSlot(CostumeType type) {
    return type == CostumeType::Mouth || type == CostumeType::Eyes || type == CostumeType::Cheekbone;
}

}  // namespace
void Loading::Awake() { Hold(Zintra::Framework::Listen<&Loading::StaticBus_LoadingStart>(*this)); }

// The delayed call used without a progress image is not linked to the object, so this kill is what
// stops it.
void Loading::OnDestroy() { _tween.Kill(); }

void Loading::Start() {
    // Fisher-Yates: every order equally likely.
    for (size_t i = _costumeCharacters.size(); i > 1; --i) {
        // Relies on Range leaving out its upper bound: with 4 outfits the first draw must be 0 to
        // 3, as 4 would be past the end.
        const size_t j = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(i)));
        std::swap(_costumeCharacters[i - 1], _costumeCharacters[j]);
    }
    // Also keeps the modulo below from dividing by zero.
    if (_costumeCharacters.empty()) return;
    for (size_t i = 0; i < _characters.size(); ++i) {
        Character* character = _characters[i].Get();
        CharacterSkin* skin = character ? character->skin() : nullptr;
        if (!skin) continue;
        // With 3 outfits, characters 0 to 4 wear outfits 0, 1, 2, 0, 1.
        skin->EquipCostumeCharacter(_costumeCharacters[i % _costumeCharacters.size()], false);
        const std::shared_ptr<Outfit>& worn = skin->costumeDict();
        if (const CostumeCharacter* base = skin->costumeBase())
            for (const Costume* c : base->costumes())
                if (IsFaceSlot(c->type()) && worn && !worn->count(c->type())) skin->Equip(c, false);
        // Comes after the outfit and the face items so that the combined skin includes both.
        skin->UpdateCombinedSkin();
    }
}

void Loading::StaticBus_LoadingStart(const EventLoadingStart& e) {
    if (UIGroup* group = _uiGroup.Get()) group->Show();
    StartLoading(e.onLoadingComplete());
}

void Loading::StartLoading(std::function<void()> onComplete) {
    // Otherwise the older pass would end during the new one and hide its cover.
    _tween.Kill();
    Engine::UI::Image* image = _imgProgress.Get();
    Engine::Ref<Loading> self(this);
    auto finish = [self, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        // The Ref is read only after the completion has run, because that call may have destroyed
        // this object.
        if (Loading* loading = self.Get())
            if (UIGroup* group = loading->_uiGroup.Get()) group->Hide(false);
    };
    if (!image) {
        // Nothing to fill: the pass still takes its time.
        _tween = Engine::Tween::DelayedCall(_duration, std::move(finish));
        return;
    }
    image->setFillAmount(0);
    _tween = Engine::UI::TweenFillAmount(*image, 1, _duration);
    _tween.SetEase(Engine::Ease::OutSine).SetLink(gameObject()).OnComplete(std::move(finish));
}

}  // namespace Game
