#include "game/progression/ui_avatar_player.h"

#include "engine/core/game_object.h"
#include "engine/core/list_utils.h"
#include "game/core/data_player.h"

namespace Game {

Engine::UI::Image* UIAvatarPlayer::image() {
    if (!_image) _image = gameObject().GetComponent<Engine::UI::Image>();
    return _image.Get();
}

void UIAvatarPlayer::Awake() {
    _index = &DataPlayer::avatarIndex();
    _index->eventValueChanged.Add(Engine::Delegate<int>::From<&UIAvatarPlayer::OnAvatarIndexChanged>(*this));
}

void UIAvatarPlayer::OnDestroy() {
    if (_index) _index->eventValueChanged.Remove(Engine::Delegate<int>::From<&UIAvatarPlayer::OnAvatarIndexChanged>(*this));
    _index = nullptr;
}

void UIAvatarPlayer::OnAvatarIndexChanged(int) { Apply(); }

void UIAvatarPlayer::Apply() {
    Engine::UI::Image* img = image();
    if (!img || s_avatars.empty()) return;
    img->setSprite(Engine::GetClamped(s_avatars, DataPlayer::avatarIndex().value()));
}

}  // namespace Game
