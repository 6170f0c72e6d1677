#pragma once
// The photo colour filter over a character: a colour overlay whose colour and strength come
// from an archive record (its filterIndex and filterValue). Index 0, or no record, is no
// filter (a fully transparent overlay). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "game/catalogue/character_archive_data.h"

namespace Game {

class CharacterFilter : public Engine::Component {
public:
    // ---- authored ----
    void setImgFilter(Engine::UI::Graphic* overlay) { _imgFilter = overlay; }
    Engine::UI::Graphic* imgFilter() const { return _imgFilter.Get(); }
    const std::vector<Engine::Color>& colors() const { return _colors; }
    void setColors(std::vector<Engine::Color> colors) { _colors = std::move(colors); }
    // Overlay opacity at full strength.
    float alpha() const { return _alpha; }
    void setAlpha(float alpha) { _alpha = alpha; }

    // Shows the filter of `data` (may be null: no filter).
    void Construct(std::shared_ptr<CharacterArchiveData> data);
    // Colours the overlay: transparent without a record or at index 0; otherwise
    // colors()[index clamped to the list] with opacity alpha() x filterValue.
    void UpdateFilter();
    // The overlay colour UpdateFilter gives for a record (null: none).
    Engine::Color FilterColor(const CharacterArchiveData* data) const;

    const std::shared_ptr<CharacterArchiveData>& data() const { return _data; }

private:
    Engine::Ref<Engine::UI::Graphic> _imgFilter;
    std::vector<Engine::Color> _colors;
    float _alpha = 0.35f;
    std::shared_ptr<CharacterArchiveData> _data;
};

}  // namespace Game
