#pragma once
// Runs independent pieces of CPU work at once: ParallelFor(count, body) calls body(i) for every
// i in [0, count) on up to `maxThreads` threads (the calling thread is one of them) and returns
// when all calls have ended. For start-up work made of many small, independent jobs (drawing
// pictures from code, decoding files); the body must not touch SDL or the object tree.
// An exception thrown by a body is rethrown on the calling thread after every call has ended
// (the first one, if several throw). count 0 or 1 runs on the calling thread alone.
#include <cstddef>
#include <functional>

namespace Engine {

// The threads ParallelFor uses by default: the hardware's, at least 1.
size_t DefaultParallelism();

void ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t maxThreads = 0);

}  // namespace Engine
