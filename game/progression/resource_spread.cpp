/*
 * Plays one reward fly-out on two independent timelines, one for the icons and backdrop and one
 * for the count text. Construct fixes the curve offsets, places and shuffles the spawn points,
 * then nests one SpawnItem sequence per point into the main timeline. When that timeline
 * completes, it posts the end event and destroys the object. SpawnItem reads the offsets and
 * destination stored by Construct, and PlayText reads the text's position, so both depend on
 * Construct having set these first.
 */
#include "game/progression/resource_spread.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "platform/core/log.h"

namespace Game {

namespace {

// An empty name or a config that does not load means silence, not an error.
void PlaySound(const std::string& name) {
    if (name.empty()) return;
    if (auto config = Zintra::Framework::AudioConfig::Load(name)) Zintra::Framework::AudioManager::Play(config);
}

}  // namespace

// Copies the wiring only. Offsets, destination and sequences belong to a single run and are set by
// Construct.
ResourceSpread::ResourceSpread(const ResourceSpread& other)
    : Zintra::Framework::CachedComponent(other),
      _iconTemplate(other._iconTemplate),
      _spawnPoints(other._spawnPoints),
      _spawnPointRoot(other._spawnPointRoot),
      _textCount(other._textCount),
      _textGroup(other._textGroup),
      _backdrop(other._backdrop) {}

void ResourceSpread::setSpawnPoints(std::vector<Engine::GameObject*> points) {
    _spawnPoints.clear();
    for (Engine::GameObject* p : points) _spawnPoints.emplace_back(p);
}

// With both anchors at the centre, the size delta is the image's full size, so it can take the
// canvas's width and height directly. Without an image or a canvas nothing is changed.
void ResourceSpread::CoverCanvas() {
    Engine::UI::Image* image = _backdrop.Get();
    if (!image) return;
    auto* rect = image->gameObject().GetComponent<Engine::UI::RectTransform>();
    Engine::UI::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    auto* canvasRect = canvas ? canvas->gameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!canvasRect) return;
    const Engine::Rect area = canvasRect->WorldRect();
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setSizeDelta({area.width, area.height});
    image->gameObject().transform().setPosition({area.center().x, area.center().y, 0});
}

void ResourceSpread::Construct(Engine::Vec3 start, Engine::Vec3 destination, int count) {
    const ResourceSpreadConfig& c = config();
    PlaySound(c.sfxStart());

    _destination = destination;
    const bool rightwards = start.x < destination.x;
    _controlStart = c.controlStart();
    // Only the sign of x is forced. With the built-in offsets a flight to the right gets 560 and
    // -260, and one to the left -560 and 260. An equal x counts as leftwards.
    _controlStart.x = rightwards ? std::fabs(_controlStart.x) : -std::fabs(_controlStart.x);
    _controlEnd = c.controlEnd();
    _controlEnd.x = rightwards ? -std::fabs(_controlEnd.x) : std::fabs(_controlEnd.x);

    if (Engine::GameObject* root = _spawnPointRoot.Get()) {
        // Has to come before the icons are made, because they start from the points' world
        // positions, which move with the root. The local z is then flattened to keep the root in
        // its parent's plane.
        root->transform().setPosition(start);
        Engine::Vec3 local = root->transform().localPosition();
        local.z = 0;
        root->transform().setLocalPosition(local);
    }

    // Fisher-Yates shuffle, so the icons pop up in a different order each time. It relies on Range
    // leaving out its upper bound, as index i is past the part being shuffled.
    for (size_t i = _spawnPoints.size(); i > 1; --i)
        std::swap(_spawnPoints[i - 1], _spawnPoints[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(i)))]);

    CoverCanvas();
    Engine::UI::Image* backdrop = _backdrop.Get();
    // Read before the alpha is cleared, because the original alpha is what the fade-in goes back
    // to.
    Engine::Color authored = backdrop ? backdrop->color() : Engine::Color::Clear();
    // Clear at first; the authored tint comes back with the fade.
    if (backdrop) backdrop->setColor(authored.WithAlpha(0));

    _sequence.Kill();
    _sequence = Engine::Sequence::Create();
    // Insert positions count from the start of the sequence, so this interval does not hold back
    // the icons or the fade-in.
    _sequence.AppendInterval(c.sequenceDelay());
    if (backdrop) _sequence.Insert(0, Engine::UI::TweenFade(*backdrop, authored.a, c.fadeInDuration()));
    const size_t n = _spawnPoints.size();
    if (n < 2) Platform::Log::Warning("ResourceSpread on " + gameObject().name() + " has fewer than two spawn points");
    for (size_t i = 0; i < n; ++i) {
        Engine::GameObject* point = _spawnPoints[i].Get();
        if (!point) continue;
        // Spreads the starts evenly: 8 points over 0.35 s start 0.05 s apart, the last at exactly
        // 0.35 s. The check on n avoids dividing by zero for a single point.
        const float at = n > 1 ? static_cast<float>(i) * c.sequenceDuration() / static_cast<float>(n - 1) : 0.0f;
        _sequence.Insert(at, SpawnItem(point->transform().position()));
    }
    // Append goes after the longest inserted part, so the fade-out waits for the last icon.
    if (backdrop) _sequence.Append(Engine::UI::TweenFade(*backdrop, 0.0f, c.fadeOutDuration()));
    // Held as a Ref because a listener to the end event may already have destroyed the object by
    // the time it is looked up.
    Engine::Ref<Engine::GameObject> self(gameObject());
    _sequence.SetUpdate(true).SetLink(*this).OnComplete([self] {
        Zintra::Framework::StaticBus<EventResourceSpreadEnd>::Post(EventResourceSpreadEnd());
        if (Engine::GameObject* go = self.Get()) Engine::Destroy(*go);
    });

    // Placed before PlayText runs, which takes the current position as the base of the rise.
    if (Engine::UI::CanvasGroup* group = _textGroup.Get()) group->gameObject().transform().setPosition(start);
    if (Engine::UI::Text* text = _textCount.Get()) text->setText("+" + std::to_string(count));
    _sequenceText.Kill();
    _sequenceText = PlayText();
}

// Creates the icon at once and returns its animation for the caller to place in time. When the
// root or template is missing it returns an empty sequence, so the rest of the fly-out still runs.
Engine::Sequence ResourceSpread::SpawnItem(Engine::Vec3 spawnPosition) {
    const ResourceSpreadConfig& c = config();
    Engine::Sequence sequence = Engine::Sequence::Create();
    const std::string& name = _iconTemplate.empty() ? c.iconTemplate() : _iconTemplate;
    Engine::GameObject* root = _spawnPointRoot.Get();
    if (!root || !Engine::Template::Has(name)) {
        Platform::Log::Warning("ResourceSpread: no icon template \"" + name + "\" or no spawn point root");
        return sequence;
    }
    Engine::GameObject& icon = Engine::Instantiate(name, root);
    Engine::Transform& t = icon.transform();
    t.setPosition(spawnPosition);
    const Engine::Vec2 tilt = c.rotationStart();
    t.setLocalEulerAngles({0, 0, Engine::Random::Range(tilt.x, tilt.y)});
    // All icons are made within one Construct call, so zero scale keeps the later ones unseen
    // until their turn.
    t.setLocalScale({0, 0, 1});

    sequence.Append(Engine::TweenLocalScale(t, 1.0f, c.scaleDuration()).SetEase(c.scaleEase()));
    sequence.AppendInterval(c.flyDelay());
    // Two yoyo loops go down and come back, taking twice backDuration, and end at the spawn
    // position where the curve begins.
    sequence.Append(Engine::TweenPosition(t, spawnPosition + Engine::Vec3{0, -c.backDistance(), 0}, c.backDuration())
                        .SetLoops(2, Engine::LoopType::Yoyo));
    // The first control point is relative to the spawn point and the second to the destination, so
    // the curve's shape shifts with both ends.
    const Engine::BezierSegment segment{spawnPosition + _controlStart, _destination + _controlEnd, _destination};
    sequence.Append(Engine::TweenPath(t, {segment}, c.flyDuration(), 10).SetEase(c.flyCurve()));
    sequence.Join(Engine::TweenLocalRotation(t, {0, 0, 0}, c.flyDuration()));
    Engine::Ref<Engine::GameObject> iconRef(icon);
    Engine::Ref<Engine::GameObject> self(gameObject());
    const std::string vfx = c.vfxEnd();
    const std::string sfx = c.sfxEnd();
    sequence.AppendCallback([iconRef, self, vfx, sfx] {
        Engine::GameObject* landed = iconRef.Get();
        Engine::GameObject* owner = self.Get();
        if (!landed || !owner) return;
        landed->SetActive(false);
        if (!vfx.empty() && Engine::Template::Has(vfx)) {
            // Parented to the fly-out and not to the icon, which has just been deactivated and
            // would hide it.
            Engine::GameObject& effect = Engine::Instantiate(vfx, owner);
            effect.transform().setPosition(landed->transform().position());
        }
        PlaySound(sfx);
    });
    return sequence;
}

Engine::Sequence ResourceSpread::PlayText() {
    const ResourceSpreadConfig& c = config();
    Engine::Sequence sequence = Engine::Sequence::Create();
    Engine::UI::CanvasGroup* group = _textGroup.Get();
    if (!group) return sequence;
    Engine::Transform& t = group->gameObject().transform();
    const Engine::Vec3 at = t.position();
    t.setLocalScale({0, 0, 1});
    group->setAlpha(1);
    sequence.Append(Engine::TweenLocalScale(t, 1.0f, 0.3f).SetEase(Engine::Ease::Linear));
    sequence.Append(Engine::TweenPosition(t, at + Engine::Vec3{0, c.textRise(), 0}, 1.0f).SetEase(Engine::Ease::Linear));
    // Both rises are measured from the same base, so with 40 and 260 this leg covers the remaining
    // 220. The join below fades the text during this leg only.
    sequence.Append(Engine::TweenPosition(t, at + Engine::Vec3{0, c.textRiseEnd(), 0}, 0.5f).SetEase(Engine::Ease::Linear));
    sequence.Join(Engine::UI::TweenFade(*group, 0.0f, 0.5f).SetEase(Engine::Ease::Linear));
    sequence.SetUpdate(true).SetLink(*this);
    return sequence;
}

void ResourceSpread::OnDestroy() {
    _sequence.Kill();
    _sequenceText.Kill();
}

}  // namespace Game
