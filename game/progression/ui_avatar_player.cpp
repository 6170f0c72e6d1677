/*
 * Keeps one picture list, its loaded flags and an optional loader in static state shared by all
 * avatar widgets, and paints the entry for the saved index at the first frame and on each change.
 */
#include "game/progression/ui_avatar_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/data_player.h"

namespace Game {

void UIAvatarPlayer::setAvatars(std::vector<Engine::Sprite> avatars) {
    s_loaded.assign(avatars.size(), true);
    s_avatars = std::move(avatars);
    s_load = nullptr;
}

void UIAvatarPlayer::setAvatarSource(size_t count, std::function<Engine::Sprite(size_t)> load) {
    s_avatars.assign(count, Engine::Sprite{});
    // Without a loader the entries count as loaded, so Avatar answers the empty sprite instead of
    // calling an empty function.
    s_loaded.assign(count, load == nullptr);
    s_load = std::move(load);
}

Engine::Sprite UIAvatarPlayer::Avatar(int index) {
    if (s_avatars.empty()) return {};
    // With 24 entries, 30 becomes 23 and -1 becomes 0. The empty check must come first, since
    // clamp needs a high bound not below the low one.
    const size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s_avatars.size()) - 1));
    if (!s_loaded[i]) {
        // Marked before the call, so an entry is requested only once even when the loader answers
        // an empty sprite.
        s_loaded[i] = true;
        s_avatars[i] = s_load(i);
    }
    return s_avatars[i];
}

Engine::UI::Image* UIAvatarPlayer::image() {
    if (!_image) _image = gameObject().GetComponent<Engine::UI::Image>();
    return _image.Get();
}

void UIAvatarPlayer::Awake() {
    _index = &DataPlayer::avatarIndex();
    Hold(_index->eventValueChanged.Connect(Engine::Delegate<int>::From<&UIAvatarPlayer::OnAvatarIndexChanged>(*this)));
}

void UIAvatarPlayer::OnDestroy() { _index = nullptr; }

void UIAvatarPlayer::OnAvatarIndexChanged(int) { Apply(); }

void UIAvatarPlayer::Apply() {
    Engine::UI::Image* img = image();
    if (!img || s_avatars.empty()) return;
    img->setSprite(Avatar(DataPlayer::avatarIndex().value()));
}

}  // namespace Game
