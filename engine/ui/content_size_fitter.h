#pragma once
// Sizes its own rect to the min or preferred size its object's layout elements report (for
// example a list's content to what its layout group needs, or a label to its text), per axis.
// The size is set with the current anchors, around the pivot. Main thread only.
#include "engine/core/component.h"
#include "engine/ui/layout.h"

namespace Engine::UI {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return _horizontal; }
    void setHorizontalFit(FitMode m);
    FitMode verticalFit() const { return _vertical; }
    void setVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace Engine::UI
