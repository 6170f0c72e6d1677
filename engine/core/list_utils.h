#pragma once
// List helpers shared by the whole game.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace Engine {

// An index past the end gives the last element, a negative one the first. The list must not be empty.
template <class List>
auto& GetClamped(List& list, long index) {
    if (index < 0) index = 0;
    if (index >= static_cast<long>(list.size())) index = static_cast<long>(list.size()) - 1;
    return list[static_cast<size_t>(index)];
}

// Index modulo the count (negative indices wrap too). The list must not be empty.
template <class List>
auto& GetLooped(List& list, long index) {
    const long n = static_cast<long>(list.size());
    long i = index % n;
    if (i < 0) i += n;
    return list[static_cast<size_t>(i)];
}

// A uniformly drawn element. The list must not be empty.
template <class List>
auto& GetRandom(List& list) {
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// In-place shuffle from the last position down, swapping each position with a uniformly drawn
// one at or below it.
template <class List>
void Shuffle(List& list) {
    for (size_t i = list.size(); i-- > 1;) {
        const size_t j = static_cast<size_t>(Random::Range(0, static_cast<int>(i) + 1));
        using std::swap;
        swap(list[i], list[j]);
    }
}

// Nearest integer, halves to even (12.5 -> 12, 37.5 -> 38).
inline long RoundHalfEven(double value) { return std::lrint(value); }
inline int RoundHalfEvenToInt(double value) { return static_cast<int>(std::lrint(value)); }

}  // namespace Engine
