#pragma once
// The reward fly-out: a burst of currency icons that pop up where a reward was earned, dip,
// and fly along a cubic Bézier curve into the top bar, with a rising "+N" text over a dimmed
// screen. Made by ResourceBarSpread from a template ("ResourceSpread", "ResourceSpreadGem") and
// destroyed when done.
//
// Construct(start, destination, count), canvas positions (y up):
//   plays the config's sfxStart; forces the control offsets' x sign so the curve leaves towards
//   the destination and comes in from the start's side; puts the spawn-point root at `start`;
//   shuffles the spawn points; starts one icon per spawn point (the count does not change the
//   number of icons), the first at once and the last at sequenceDuration, while the backdrop
//   fades from clear to its authored colour and, after every icon has landed, back to clear;
//   then posts EventResourceSpreadEnd and destroys its object. The "+N" text pops at `start`,
//   rises by textRise over 1 s, then by textRiseEnd over 0.5 s while fading out.
// One icon: a copy of the icon template at its spawn point with a random tilt, scaled 0 -> 1,
// a pause, a dip of backDistance down and back, then the flight (flyCurve ease) while the tilt
// returns to 0; on arrival it hides, a copy of vfxEnd appears where it landed and sfxEnd plays.
//
// Destroying the object early stops both sequences; no end event is posted. Needs at least two
// spawn points (with one, its icon starts at once). Sequences run on real time.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singletons/cached_component.h"
#include "game/progression/resource_spread_config.h"

namespace Game {

class ResourceSpread final : public Zintra::Framework::CachedComponent {
public:
    ResourceSpread() = default;
    ResourceSpread(const ResourceSpread& other);
    ResourceSpread& operator=(const ResourceSpread&) = delete;

    void Construct(Engine::Vec3 start, Engine::Vec3 destination, int count);
    Engine::Sequence SpawnItem(Engine::Vec3 spawnPosition);
    Engine::Sequence PlayText();

    const ResourceSpreadConfig& config() const { return ResourceSpreadConfig::Get(); }
    // The icon template; empty: the config's.
    const std::string& iconTemplate() const { return _iconTemplate; }
    void setIconTemplate(std::string name) { _iconTemplate = std::move(name); }

    void setSpawnPoints(std::vector<Engine::GameObject*> points);
    size_t spawnPointCount() const { return _spawnPoints.size(); }
    Engine::GameObject* spawnPointRoot() const { return _spawnPointRoot.Get(); }
    void setSpawnPointRoot(Engine::GameObject* root) { _spawnPointRoot = root; }
    Engine::UI::Text* textCount() const { return _textCount.Get(); }
    void setTextCount(Engine::UI::Text* text) { _textCount = text; }
    Engine::UI::CanvasGroup* textGroup() const { return _textGroup.Get(); }
    void setTextGroup(Engine::UI::CanvasGroup* group) { _textGroup = group; }
    // The dimming image; it is stretched over the whole canvas when the fly-out starts.
    Engine::UI::Image* backdrop() const { return _backdrop.Get(); }
    void setBackdrop(Engine::UI::Image* image) { _backdrop = image; }

    Engine::Vec3 destination() const { return _destination; }
    Engine::Vec3 controlStart() const { return _controlStart; }
    Engine::Vec3 controlEnd() const { return _controlEnd; }
    bool isPlaying() const { return _sequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void CoverCanvas();

    std::string _iconTemplate;
    std::vector<Engine::Ref<Engine::GameObject>> _spawnPoints;
    Engine::Ref<Engine::GameObject> _spawnPointRoot;
    Engine::Ref<Engine::UI::Text> _textCount;
    Engine::Ref<Engine::UI::CanvasGroup> _textGroup;
    Engine::Ref<Engine::UI::Image> _backdrop;
    Engine::Vec3 _destination{};
    Engine::Vec3 _controlStart{};
    Engine::Vec3 _controlEnd{};
    Engine::Sequence _sequence;
    Engine::Sequence _sequenceText;
};

}  // namespace Game
