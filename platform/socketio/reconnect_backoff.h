#pragma once
// The waiting times between reconnection attempts: exponential, capped and jittered, so that
// many clients that lost the same server do not all come back in the same instant.
//
//   attempt n (0-based):  base = min(first * 2^n, max)
//                         delay = clamp(base * (1 + jitter * (2r - 1)), 0, max),  r in [0, 1)
//
// With first 1 s, max 5 s and jitter 0.5 the delays are about 1, 2, 4, 5, 5, ... seconds, each
// within ±50 % (and never above 5 s). Not thread-safe; owned by one connection.
#include <cstdint>

namespace Platform::SocketIo {

class ReconnectBackoff {
public:
    // Seconds; `jitter` is clamped to [0, 1], `maxDelay` raised to at least `firstDelay`.
    ReconnectBackoff(double firstDelay, double maxDelay, double jitter);

    // The delay before the next attempt, in seconds, for a uniform draw `random01` in [0, 1);
    // counts the attempt.
    double Next(double random01);
    // After a successful connection: the next delay starts from `firstDelay` again.
    void Reset() { _attempts = 0; }
    int attempts() const { return _attempts; }

private:
    double _first;
    double _max;
    double _jitter;
    int _attempts = 0;
};

}  // namespace Platform::SocketIo
