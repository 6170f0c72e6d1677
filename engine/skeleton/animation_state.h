#pragma once
// Plays animations of one skeleton on numbered tracks: the current entry of each track, a
// queue of entries that follow it, and an optional short crossfade.
//
//   auto idle = state.SetAnimation(0, "idle", true);      // replaces what track 0 plays
//   auto wave = state.AddAnimation(0, "wave", false, 0);  // after idle's current loop ends
//   wave->eventComplete.AddListener(this, "wave-done", [](TrackEntry&) { ... });
//   state.Update(Time::deltaTime());                      // advances time, fires events
//   state.Apply(skeleton);                                // poses it; time does not move
//   skeleton.UpdateWorldTransform();
//
// Apply() starts from the set-up pose of the bones, so the bone pose is exactly what the tracks
// give (tracks in ascending order, a higher one overriding what a lower one keys). Slot colours
// and attachments are only written where an animation keys them; when an entry stops playing,
// the slot properties its animation keyed go back to the set-up pose at the next Apply.
// Applying again without Update gives the same pose (re-apply after a skin change).
//
// Events fire inside Update (complete) and inside SetAnimation / AddAnimation / Clear*
// (start, end), on the entry's own lists first, then on the state's. Handlers may call back
// into the state (a complete handler starting the next animation, say).
//
// Time: Update(dt) takes seconds; the state's time scale multiplies every track, an entry's own
// time scale multiplies that entry. Main thread only. A copy is an independent state with
// copies of the entries (without their subscribers).
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/fwd.h"
#include "engine/skeleton/skeleton.h"

namespace Engine {

class TrackEntry {
    struct Private {};

public:
    TrackEntry(Private, const Animation& animation, int track, bool loop);

    const Animation& animation() const { return *_animation; }
    int track() const { return _track; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Seconds of the animation (its duration, whatever the time scale).
    float duration() const { return _animation->duration(); }
    // Seconds played so far in this entry's own (scaled) time; negative while a delay runs.
    float trackTime() const { return _trackTime; }
    void setTrackTime(float t) { _trackTime = t; }
    // Position in the animation (wrapped when looping, held at the end otherwise).
    float animationTime() const { return _animation->AnimationTime(_trackTime, _loop); }
    float timeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
    // Seconds of crossfade from the entry before it (0: switch at once). Set it before the
    // entry starts; the state's defaultMix() is the initial value.
    float mixDuration() const { return _mixDuration; }
    void setMixDuration(float s) { _mixDuration = s < 0 ? 0 : s; }
    // Queued entries only: seconds of the previous entry's track time at which this one starts.
    float startTime() const { return _startTime; }
    // Played to its end at least once.
    bool isComplete() const { return _trackTime >= _animation->duration(); }
    // Stopped playing: replaced, cleared, crossfaded out or dropped from a queue.
    bool hasEnded() const { return _ended; }

    // Fired when the entry becomes the current one of its track.
    Event<TrackEntry&> eventStart;
    // Fired each time a loop finishes, and once when a non-looping entry reaches its end.
    Event<TrackEntry&> eventComplete;
    // Fired once when the entry stops playing (see hasEnded).
    Event<TrackEntry&> eventEnd;

private:
    friend class AnimationState;
    const Animation* _animation;
    int _track;
    bool _loop;
    float _trackTime = 0;
    float _timeScale = 1;
    float _mixDuration = 0;
    float _startTime = 0;
    bool _ended = false;
};

class AnimationState {
public:
    // `data` must not be null; it is kept alive by the state.
    explicit AnimationState(SkeletonDataPtr data);
    AnimationState(const AnimationState& other);
    AnimationState& operator=(const AnimationState& other);

    const SkeletonData& data() const { return *_data; }

    // Plays the named animation on `track` now, replacing the current entry (crossfading when
    // the new entry's mix duration is above 0) and dropping the queue. An unknown name logs a
    // line and answers null, leaving the track as it was.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    TrackEntryPtr SetAnimation(int track, const Animation& animation, bool loop);
    // Queues the named animation after the last entry of `track`. With delay > 0 it starts
    // when that entry has played `delay` seconds; with delay <= 0 when it completes (a
    // looping entry: at the end of the loop in progress) plus `delay`. On an empty track it
    // starts at once (after `delay` seconds when positive). Unknown name: null, logged.
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // The playing entry of `track`, or null.
    TrackEntryPtr GetCurrent(int track) const;
    // Ends every entry of the track / of all tracks; the bones return to the set-up pose at
    // the next Apply.
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
    // Mix duration given to new entries (seconds; 0: no crossfade).
    float defaultMix() const { return _defaultMix; }
    void setDefaultMix(float s) { _defaultMix = s < 0 ? 0 : s; }

    // Advances every track by `seconds` (times the time scales), starts queued entries whose
    // time has come and fires the events.
    void Update(float seconds);
    // Poses `skeleton` (of the same data) for the current time; call UpdateWorldTransform
    // afterwards. Does not advance time.
    void Apply(Skeleton& skeleton);

    // State-wide lists, fired after the entry's own.
    Event<TrackEntry&> eventStart;
    Event<TrackEntry&> eventComplete;
    Event<TrackEntry&> eventEnd;

private:
    struct Track {
        TrackEntryPtr current;
        TrackEntryPtr from;          // crossfading out, or null
        float mixTime = 0;
        std::deque<TrackEntryPtr> queue;
    };

    Track& TrackAt(int track);
    void Start(int track, TrackEntryPtr entry);
    void End(TrackEntry& entry);
    void FireStart(TrackEntry& e);
    void FireComplete(TrackEntry& e);
    void FireEnd(TrackEntry& e);
    void UpdateTrack(int index, float seconds);

    SkeletonDataPtr _data;
    std::vector<Track> _tracks;
    std::vector<const Animation*> _pendingResets;   // ended entries whose keyed slots go back to set-up
    std::vector<BonePose> _base, _fromPose;         // scratch of Apply's crossfade
    float _timeScale = 1;
    float _defaultMix = 0;
};

}  // namespace Engine
