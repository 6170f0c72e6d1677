#pragma once
// The full-screen picture behind the game's screens: the home picture on the hub, the dressing
// picture on the costume-choice screens. Shows the home picture when created and on every
// EventHomeStart, the dressing picture on every EventCostumeChoiceStart.
//
// The picture always covers its container (the image's parent rect): it is shown at its
// natural size, scaled uniformly so its width equals the container's, then, if the container is
// still taller, so its height does. What sticks out is cut off by the container (give it a
// RectMask). When the container changes size (the window was resized) the picture is fitted
// again before that frame is drawn. Subscribes when created, unsubscribes when destroyed. Main
// thread only.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/catalogue/events.h"

namespace Game {

class BackgroundManager : public Engine::Component {
public:
    // ---- authored (set before the object is created) ----
    void setImgBackground(Engine::UI::Image* image) { _imgBackground = image; }
    Engine::UI::Image* imgBackground() const { return _imgBackground.Get(); }
    const Engine::Sprite& txrHome() const { return _txrHome; }
    void setTxrHome(Engine::Sprite sprite) { _txrHome = std::move(sprite); }
    const Engine::Sprite& txrGame() const { return _txrGame; }
    void setTxrGame(Engine::Sprite sprite) { _txrGame = std::move(sprite); }

    // Shows `picture` covering the container (see above). Without an image: nothing.
    void ShowBackground(const Engine::Sprite& picture);
    // The uniform scale that makes a picture of `natural` size cover `container`.
    static float CoverScale(Engine::Vec2 natural, Engine::Vec2 container);

    void StaticBus_HomeStart(const EventHomeStart& e);
    void StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart& e);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UI::Image> _imgBackground;
    Engine::Sprite _txrHome, _txrGame;
    Engine::Vec2 _fittedTo{-1, -1};   // the container size of the last fit
};

}  // namespace Game
