#pragma once
// The player's avatar picture: the image shows the avatar of DataPlayer::avatarIndex, on the
// first frame and after every change of the index (subscribed from waking to destruction). The
// index is clamped to the avatar list (past the end: the last, negative: the first); with an
// empty list the picture is left alone.
//
// The avatar pictures are the list set with setAvatars, or a count and a loader set with
// setAvatarSource whose pictures are loaded the first time one is shown and kept (decoding all
// of them up front would slow the start of the game for pictures most runs never show). The
// image is the one set, else the Image on the same object. Main thread only.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "framework/persistence/z_value.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UIAvatarPlayer final : public Zintra::Framework::CachedComponent {
public:
    static void setAvatars(std::vector<Engine::Sprite> avatars);
    static void setAvatarSource(size_t count, std::function<Engine::Sprite(size_t)> load);
    static size_t avatarCount() { return s_avatars.size(); }
    // The picture at `index` (clamped to the list), loaded now if the source has not yet given
    // it; empty with an empty list.
    static Engine::Sprite Avatar(int index);

    UIAvatarPlayer() = default;
    UIAvatarPlayer(const UIAvatarPlayer& other) : Zintra::Framework::CachedComponent(other), _image(other._image) {}
    UIAvatarPlayer& operator=(const UIAvatarPlayer&) = delete;

    Engine::UI::Image* image();
    void setImage(Engine::UI::Image* image) { _image = image; }

protected:
    void Awake() override;
    void Start() override { Apply(); }
    void OnDestroy() override;

private:
    void OnAvatarIndexChanged(int index);
    void Apply();

    static inline std::vector<Engine::Sprite> s_avatars;
    static inline std::vector<bool> s_loaded;   // per entry: given by the list or the loader
    static inline std::function<Engine::Sprite(size_t)> s_load;
    Engine::Ref<Engine::UI::Image> _image;
    Zintra::Framework::ZValue<int>* _index = nullptr;   // the subscribed value (blocks never die)
};

}  // namespace Game
