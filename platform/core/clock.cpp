/*
 * Answers the current time from process-wide atomics, either as a stored virtual time that moves
 * only when told to, or as the system clock plus an adjustable offset.
 */
#include "platform/core/clock.h"

#include <atomic>

namespace Platform {
namespace {
std::atomic<bool> s_virtual{false};
std::atomic<int64_t> s_virtualMicros{0};   // since the epoch, when virtual
std::atomic<int64_t> s_offsetMicros{0};    // added to the real clock otherwise
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    using namespace std::chrono;
    if (s_virtual.load(std::memory_order_relaxed))
        return TimePoint(duration_cast<TimePoint::duration>(microseconds(s_virtualMicros.load())));
    return system_clock::now() + duration_cast<TimePoint::duration>(microseconds(s_offsetMicros.load()));
}

int64_t Clock::UnixSeconds() {
    using namespace std::chrono;
    // The cast drops the fraction, so 1714560000.123 seconds reads as 1714560000.
    return duration_cast<seconds>(UtcNow().time_since_epoch()).count();
}

void Clock::SetVirtual(TimePoint start) {
    using namespace std::chrono;
    s_virtualMicros = duration_cast<microseconds>(start.time_since_epoch()).count();
    s_virtual = true;
}

// From a virtual 10 s, a delta of -250 ms reads 9.75 s; on the real clock the same delta keeps
// later readings 250 ms behind.
void Clock::Advance(std::chrono::microseconds delta) {
    if (s_virtual) s_virtualMicros += delta.count();
    else s_offsetMicros += delta.count();
}

bool Clock::IsVirtual() { return s_virtual; }

void Clock::Reset() {
    s_virtual = false;
    s_virtualMicros = 0;
    s_offsetMicros = 0;
}

}  // namespace Platform
