/*
 * Turns an archive record's filter index and value into an overlay colour; the setters and later
 * changes to the record show only after another UpdateFilter call.
 */
#include "game/rig/character_filter.h"

#include <algorithm>

namespace Game {

void CharacterFilter::Construct(std::shared_ptr<CharacterArchiveData> data) {
    _data = std::move(data);
    UpdateFilter();
}

Engine::Color CharacterFilter::FilterColor(const CharacterArchiveData* data) const {
    if (!data || data->filterIndex() == 0 || _colors.empty()) return Engine::Color::Clear();
    const int last = static_cast<int>(_colors.size()) - 1;
    // With 7 colours, index 9 uses entry 6 and index -2 entry 0.
    const Engine::Color c = _colors[static_cast<size_t>(std::clamp(data->filterIndex(), 0, last))];
    return c.WithAlpha(_alpha * data->filterValue());
}

void CharacterFilter::UpdateFilter() {
    if (Engine::UI::Graphic* overlay = _imgFilter.Get()) overlay->setColor(FilterColor(_data.get()));
}

}  // namespace Game
