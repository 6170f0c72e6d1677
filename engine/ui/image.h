#pragma once
// A picture in a rect: a sprite (or, without one, a solid colour) drawn
//   Simple   stretched over the rect (preserveAspect: fitted inside it, centred)
//   Sliced   as a 9-slice: the sprite's borders keep their size, the rest stretches
//            (pixelsPerUnitMultiplier > 1 makes the borders smaller)
//   Filled   partly, by fillMethod (horizontal, vertical, radial 90/180/360), fillAmount
//            (0..1), fillOrigin and fillClockwise (see engine/render/mesh.h for the origins)
// Reports its sprite's size as its preferred layout size. Main thread only.
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Engine::UI {

class Image final : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite& sprite() const { return _sprite; }
    void setSprite(Sprite sprite);
    Type type() const { return _type; }
    void setType(Type t);
    bool preserveAspect() const { return _preserveAspect; }
    void setPreserveAspect(bool v) { _preserveAspect = v; }
    bool fillCenter() const { return _fillCenter; }
    void setFillCenter(bool v) { _fillCenter = v; }
    FillMethod fillMethod() const { return _fill.method; }
    void setFillMethod(FillMethod m) { _fill.method = m; }
    float fillAmount() const { return _fill.amount; }
    void setFillAmount(float amount);
    int fillOrigin() const { return _fill.origin; }
    void setFillOrigin(int origin) { _fill.origin = origin; }
    bool fillClockwise() const { return _fill.clockwise; }
    void setFillClockwise(bool v) { _fill.clockwise = v; }
    float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void setPixelsPerUnitMultiplier(float m);

    // Sprite pixels per canvas unit (the sprite's pixelsPerUnit / 100 * multiplier).
    float pixelsPerUnit() const;
    // Sizes the rect to the sprite's natural size (anchors kept).
    void SetNativeSize();

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(const UIDrawContext& context) override;
    // Opaque colour, and an opaque sprite region (or none) drawn whole and upright over `area`.
    bool Covers(const UIDrawContext& context, const PixelRect& area) const override;
    // query: "sprite" (name), "fill" (amount), "imageType", plus the Graphic's keys.
    void WriteState(nlohmann::json& out) const override;

private:
    Sprite _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillSettings _fill{FillMethod::Horizontal, 0, 1, true};
    float _ppuMultiplier = 1;
};

}  // namespace Engine::UI
