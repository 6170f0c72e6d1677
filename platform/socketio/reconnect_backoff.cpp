#include "platform/socketio/reconnect_backoff.h"

#include <algorithm>
#include <cmath>

namespace Platform::SocketIo {

ReconnectBackoff::ReconnectBackoff(double firstDelay, double maxDelay, double jitter)
    : _first(std::max(0.0, firstDelay)),
      _max(std::max(_first, maxDelay)),
      _jitter(std::clamp(jitter, 0.0, 1.0)) {}

double ReconnectBackoff::Next(double random01) {
    // The exponent stops growing once the cap is reached, so a long outage cannot overflow it.
    const int exponent = std::min(_attempts, 30);
    if (_attempts < 1 << 30) ++_attempts;
    const double base = std::min(_first * std::ldexp(1.0, exponent), _max);
    const double r = std::clamp(random01, 0.0, 1.0);
    return std::clamp(base * (1.0 + _jitter * (2.0 * r - 1.0)), 0.0, _max);
}

}  // namespace Platform::SocketIo
