#pragma once
// A marker on screen elements that a clean capture could leave out. It has no behaviour of its
// own: nothing hides marked elements (the debug toggle of DataMaster::uiHidden only stores its
// flag). Main thread only.
#include "engine/core/component.h"

namespace Game {

class UIHidden final : public Engine::Component {
public:
};

}  // namespace Game
