#pragma once
// Explicit layout sizes for one object, overriding what its other elements report (priority
// 1 by default). A negative value leaves that size to the others. ignoreLayout takes the object
// out of its parent's layout group altogether. Main thread only.
#include "engine/core/component.h"
#include "engine/ui/layout.h"

namespace Engine::UI {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return _ignoreLayout; }
    void setIgnoreLayout(bool v);
    float minWidth() const override { return _minWidth; }
    void setMinWidth(float v);
    float minHeight() const override { return _minHeight; }
    void setMinHeight(float v);
    float preferredWidth() const override { return _preferredWidth; }
    void setPreferredWidth(float v);
    float preferredHeight() const override { return _preferredHeight; }
    void setPreferredHeight(float v);
    float flexibleWidth() const override { return _flexibleWidth; }
    void setFlexibleWidth(float v);
    float flexibleHeight() const override { return _flexibleHeight; }
    void setFlexibleHeight(float v);
    int layoutPriority() const override { return _priority; }
    void setLayoutPriority(int p);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetDirty();
    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1, _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _priority = 1;
};

}  // namespace Engine::UI
