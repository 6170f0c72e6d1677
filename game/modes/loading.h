#pragma once
// The loading cover: a progress bar and a row of costumed characters over the screens.
//
//   first frame          shuffles costumeCharacters (uniform) and dresses loading character i
//                        with outfit i modulo the list's length; later passes keep the outfits.
//                        A face slot (mouth, eyes, blush) the outfit leaves empty takes the
//                        item of the character's default outfit, so no figure stands there
//                        without a face
//   EventLoadingStart    shows the group, then StartLoading(onLoadingComplete)
//   StartLoading(done)   stops a fill still running (its callback is dropped, never called),
//                        fills imgProgress from 0 to 1 over duration() seconds (OutSine, game
//                        time); at the end runs `done` (when not empty), then hides the group
//                        (animated)
// Subscribes when it wakes, unsubscribes and kills the fill when destroyed. The outfits are
// items of the live CostumeManager (not owned). Main thread only.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/catalogue/costume_character.h"
#include "game/catalogue/events.h"
#include "game/rig/character.h"
#include "game/ui/ui_group.h"

namespace Game {

class Loading final : public Engine::Component {
public:
    static constexpr float DEFAULT_DURATION = 1.6f;

    Loading() = default;
    Loading(const Loading&) = delete;

    // ---- authored (set before the object wakes) ----
    void setUiGroup(UIGroup* group) { _uiGroup = group; }
    UIGroup* uiGroup() const { return _uiGroup.Get(); }
    void setImgProgress(Engine::UI::Image* image) { _imgProgress = image; }
    Engine::UI::Image* imgProgress() const { return _imgProgress.Get(); }
    void AddCharacter(Character* character) { _characters.emplace_back(character); }
    float duration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    // The outfits the loading characters may wear (in the order they are worn after Start).
    const std::vector<const CostumeCharacter*>& costumeCharacters() const { return _costumeCharacters; }
    void setCostumeCharacters(std::vector<const CostumeCharacter*> outfits) { _costumeCharacters = std::move(outfits); }

    void StartLoading(std::function<void()> onComplete);
    bool isLoading() const { return _tween.IsActive(); }

    void StaticBus_LoadingStart(const EventLoadingStart& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<UIGroup> _uiGroup;
    Engine::Ref<Engine::UI::Image> _imgProgress;
    std::vector<Engine::Ref<Character>> _characters;
    float _duration = DEFAULT_DURATION;
    std::vector<const CostumeCharacter*> _costumeCharacters;
    Engine::Tween _tween;
};

}  // namespace Game
