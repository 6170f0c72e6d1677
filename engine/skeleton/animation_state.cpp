/*
 * Plays animations on numbered tracks, each holding a current entry, an outgoing one during a
 * crossfade, and a queue. Update advances the clocks, fires events and switches to queued entries;
 * Apply then writes the pose, track by track in rising order, so higher tracks overwrite what they
 * key. Animations that ended are remembered in _pendingResets until the next Apply puts their
 * slots back. Event handlers may call into the state, so UpdateTrack checks after firing that its
 * entry is still current.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/skeleton/skeleton_data.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

// Tracks are stored without gaps up to the highest one used, so this also bounds how far one call
// can grow the list.
constexpr int MAX_TRACKS = 64;
constexpr int MAX_SWITCHES_PER_UPDATE = 64;   // queued zero-length entries cannot spin forever

// Turns the short way round: from 350 to 10 the difference -340 becomes 20, so halfway is 360 and
// not 180. The result is not wrapped back into 0..360.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return a + d * t;
}

BonePose LerpPose(const BonePose& a, const BonePose& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, LerpAngle(a.rotation, b.rotation, t),
            a.scaleX + (b.scaleX - a.scaleX) * t, a.scaleY + (b.scaleY - a.scaleY) * t};
}

// A copied state needs entries of its own, since the clocks live in them; sharing them would
// advance both states at once.
TrackEntryPtr CloneEntry(const TrackEntryPtr& e) { return e ? std::make_shared<TrackEntry>(*e) : nullptr; }

}  // namespace

// Keeps the address of the animation, not a copy, so the animation must outlive the entry and any
// reset still pending for it.
TrackEntry::TrackEntry(Private, const Animation& animation, int track, bool loop)
    : _animation(&animation), _track(track), _loop(loop) {}

AnimationState::AnimationState(SkeletonDataPtr data) : _data(std::move(data)) {}

AnimationState::AnimationState(const AnimationState& other) { *this = other; }

AnimationState& AnimationState::operator=(const AnimationState& other) {
    if (this == &other) return *this;
    _data = other._data;
    _tracks.clear();
    for (const Track& t : other._tracks) {
        Track c;
        c.current = CloneEntry(t.current);
        c.from = CloneEntry(t.from);
        c.mixTime = t.mixTime;
        for (const auto& q : t.queue) c.queue.push_back(CloneEntry(q));
        _tracks.push_back(std::move(c));
    }
    _pendingResets = other._pendingResets;
    _timeScale = other._timeScale;
    _defaultMix = other._defaultMix;
    return *this;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    // Growing the list may move the tracks, so a Track reference is good only until the next call
    // that can add one.
    if (track >= static_cast<int>(_tracks.size())) _tracks.resize(track + 1);
    return _tracks[track];
}

// Handlers on the entry run before those on the state; the complete and end events keep the same
// order.
void AnimationState::FireStart(TrackEntry& e) {
    e.eventStart.Invoke(e);
    eventStart.Invoke(e);
}

void AnimationState::FireComplete(TrackEntry& e) {
    e.eventComplete.Invoke(e);
    eventComplete.Invoke(e);
}

void AnimationState::FireEnd(TrackEntry& e) {
    e.eventEnd.Invoke(e);
    eventEnd.Invoke(e);
}

void AnimationState::End(TrackEntry& entry) {
    if (entry._ended) return;
    // Set before the event fires, so a handler that leads back here cannot end the entry twice.
    entry._ended = true;
    _pendingResets.push_back(entry._animation);
    FireEnd(entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* a = _data->FindAnimation(name);
    if (!a) {
        Platform::Log::Warning("animation state '" + _data->name() + "': no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    return SetAnimation(track, *a, loop);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0 || track >= MAX_TRACKS) {
        Platform::Log::Warning("animation state: track " + std::to_string(track) + " out of range");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>(TrackEntry::Private{}, animation, track, loop);
    entry->_mixDuration = _defaultMix;
    // Take the queue out first: handlers of the end events may touch the track.
    std::deque<TrackEntryPtr> dropped;
    dropped.swap(TrackAt(track).queue);
    // Queued entries never played, so they get the end event but need no slot reset.
    for (auto& q : dropped) {
        q->_ended = true;
        FireEnd(*q);
    }
    // The start event fires in here, before the caller receives the entry, so a handler added to
    // the returned entry does not see it.
    Start(track, entry);
    return entry;
}

void AnimationState::Start(int track, TrackEntryPtr entry) {
    Track& t = TrackAt(track);
    // Both old entries are moved out and the new one put in before any event fires, so end
    // handlers already find the new entry as current. The local pointers keep the old ones alive
    // meanwhile.
    TrackEntryPtr old = std::move(t.current);
    TrackEntryPtr oldFrom = std::move(t.from);
    t.current = entry;
    t.mixTime = 0;
    // With a mix the old entry becomes the outgoing one and ends when the mix does; without one it
    // ends below. A track fades out one entry at a time: if C starts while A fades into B, A ends
    // at once and B fades into C.
    if (old && entry->_mixDuration > 0) t.from = old;
    if (oldFrom) End(*oldFrom);
    if (old && !t.from) End(*old);
    FireStart(*entry);
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* a = _data->FindAnimation(name);
    if (!a) {
        Platform::Log::Warning("animation state '" + _data->name() + "': no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    return AddAnimation(track, *a, loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (track < 0 || track >= MAX_TRACKS) {
        Platform::Log::Warning("animation state: track " + std::to_string(track) + " out of range");
        return nullptr;
    }
    if (!std::isfinite(delay)) delay = 0;
    Track& t = TrackAt(track);
    const TrackEntryPtr previous = !t.queue.empty() ? t.queue.back() : t.current;
    if (!previous) {
        auto entry = SetAnimation(track, animation, loop);
        // With nothing to wait for, the delay becomes a negative clock. The entry holds its pose
        // at time 0 until the clock passes 0.
        if (delay > 0) entry->_trackTime = -delay;
        return entry;
    }
    auto entry = std::make_shared<TrackEntry>(TrackEntry::Private{}, animation, track, loop);
    entry->_mixDuration = _defaultMix;
    if (delay > 0) {
        // _startTime is counted on the previous entry's clock, not on the new entry's own.
        entry->_startTime = delay;
    } else {
        const float d = previous->duration();
        // A delay of 0 starts at the end of the previous entry and a negative one before it:
        // duration 1 and delay -0.2 give 0.8.
        float at = d + delay;
        if (previous->_loop && d > 0) {
            // The end of the loop in progress (the first one when the entry has not played yet).
            const float k = std::max(1.0f, std::ceil((previous->_trackTime - delay) / d));
            at = k * d + delay;
        }
        entry->_startTime = std::max(0.0f, at);
    }
    t.queue.push_back(entry);
    return entry;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return nullptr;
    return _tracks[track].current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return;
    Track t = std::move(_tracks[track]);
    // Emptied before the events fire, so an entry that a handler starts here is not swept away
    // with the old ones.
    _tracks[track] = Track{};
    for (auto& q : t.queue) {
        q->_ended = true;
        FireEnd(*q);
    }
    if (t.from) End(*t.from);
    if (t.current) End(*t.current);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(float seconds) {
    if (!(seconds > 0)) return;
    const float dt = seconds * _timeScale;
    for (int i = 0; i < static_cast<int>(_tracks.size()); ++i) UpdateTrack(i, dt);
}

void AnimationState::UpdateTrack(int index, float dt) {
    TrackEntryPtr cur = _tracks[index].current;
    if (!cur) return;

    // Crossfade: the outgoing entry keeps playing until the mix is done.
    {
        Track& t = _tracks[index];
        if (t.from) {
            t.from->_trackTime += dt * t.from->_timeScale;
            // The mix runs on the state's clock, so the entries' own time scales do not change its
            // length.
            t.mixTime += dt;
            if (t.mixTime >= cur->_mixDuration) {
                TrackEntryPtr from = std::move(t.from);
                End(*from);
                if (_tracks[index].current != cur) return;
            }
        }
    }

    const float before = cur->_trackTime;
    cur->_trackTime += dt * cur->_timeScale;
    const float after = cur->_trackTime;
    const float d = cur->duration();
    bool completed = false;
    if (after >= 0) {
        if (d <= 0) completed = before <= 0;   // a zero-length entry completes once, on its first step
        else if (cur->_loop) completed = std::floor(after / d) > std::floor(std::max(before, 0.0f) / d);
        else completed = before < d && after >= d;
    }
    if (completed) {
        FireComplete(*cur);
        if (_tracks[index].current != cur) return;   // a handler replaced it
    }

    for (int n = 0; n < MAX_SWITCHES_PER_UPDATE; ++n) {
        Track& t = _tracks[index];
        if (t.queue.empty() || t.current != cur) return;
        TrackEntryPtr next = t.queue.front();
        if (cur->_trackTime < next->_startTime) return;
        t.queue.pop_front();
        // The time past the switch point is not lost: the next entry has already played it.
        next->_trackTime = (cur->_trackTime - next->_startTime) / std::max(cur->_timeScale, 1e-6f) * next->_timeScale;
        Start(index, next);
        if (_tracks[index].current != next) return;
        cur = next;
        // Completion of the new entry within the left-over time.
        const float nd = cur->duration();
        // An entry that lands exactly on 0 is left to the next update, whose zero-length test
        // accepts a clock of 0, so completion is neither lost nor fired twice.
        if (cur->_trackTime > 0 && ((nd <= 0) || (cur->_trackTime >= nd))) {
            FireComplete(*cur);
            if (_tracks[index].current != cur) return;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Bones restart from set-up on each call, so one that is no longer keyed returns by itself.
    // Slots keep their values between calls and need the resets that follow, done before the
    // tracks so that animations still playing can key them again.
    skeleton.SetBonesToSetupPose();
    for (const Animation* a : _pendingResets) a->ResetKeyedSlots(skeleton);
    _pendingResets.clear();

    auto& bones = skeleton.bones();
    for (Track& t : _tracks) {
        if (!t.current) continue;
        const TrackEntry& cur = *t.current;
        if (t.from && cur._mixDuration > 0) {
            const float alpha = std::clamp(t.mixTime / cur._mixDuration, 0.0f, 1.0f);
            _base.resize(bones.size());
            _fromPose.resize(bones.size());
            // Saves what the lower tracks produced, so that both sides of the mix start from the
            // same pose.
            for (size_t i = 0; i < bones.size(); ++i) _base[i] = bones[i].local();
            t.from->_animation->Apply(skeleton, t.from->_trackTime, t.from->_loop);
            for (size_t i = 0; i < bones.size(); ++i) {
                _fromPose[i] = bones[i].local();
                bones[i].setLocal(_base[i]);
            }
            // Applied after the outgoing animation, so where both key a slot the incoming one wins
            // at once; only bones are blended.
            cur._animation->Apply(skeleton, cur._trackTime, cur._loop);
            // At 0.1 s of a 0.4 s mix alpha is 0.25. A bone keyed by the outgoing animation alone
            // fades back to its saved pose.
            for (size_t i = 0; i < bones.size(); ++i) bones[i].setLocal(LerpPose(_fromPose[i], bones[i].local(), alpha));
        } else {
            cur._animation->Apply(skeleton, cur._trackTime, cur._loop);
        }
    }
}

}  // namespace Engine
