#pragma once
// The player's avatar picture: the image shows the avatar of DataPlayer::avatarIndex, on the
// first frame and after every change of the index (subscribed from waking to destruction). The
// index is clamped to the avatar list (past the end: the last, negative: the first); with an
// empty list the picture is left alone.
//
// The avatar pictures are the list set with setAvatars, the stand-in for the game
// configuration's avatar list until that asset exists. The image is the one set, else the
// Image on the same object. Main thread only.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "framework/persistence/z_value.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UIAvatarPlayer final : public Zintra::Framework::CachedComponent {
public:
    static void setAvatars(std::vector<Engine::Sprite> avatars) { s_avatars = std::move(avatars); }
    static const std::vector<Engine::Sprite>& avatars() { return s_avatars; }

    UIAvatarPlayer() = default;
    UIAvatarPlayer(const UIAvatarPlayer& other) : Zintra::Framework::CachedComponent(other), _image(other._image) {}
    UIAvatarPlayer& operator=(const UIAvatarPlayer&) = delete;

    Engine::UI::Image* image();
    void setImage(Engine::UI::Image* image) { _image = image; }

    std::string TypeName() const override { return "UIAvatarPlayer"; }

protected:
    void Awake() override;
    void Start() override { Apply(); }
    void OnDestroy() override;

private:
    void OnAvatarIndexChanged(int index);
    void Apply();

    static inline std::vector<Engine::Sprite> s_avatars;
    Engine::Ref<Engine::UI::Image> _image;
    Zintra::Framework::ZValue<int>* _index = nullptr;   // the subscribed value (blocks never die)
};

}  // namespace Game
