#pragma once
// Runs independent pieces of CPU work at once: ParallelFor(count, body) calls body(i) for every
// i in [0, count) on up to `maxThreads` threads (the calling thread is one of them) and returns
// when all calls have ended. For work made of many small, independent jobs (drawing pictures
// from code, decoding files, composing characters); the body must not touch SDL or the object
// tree. The other threads come from a pool made on first use and kept (making a thread per
// call cost more than small jobs take); the caller works too and waits only for items other
// threads have started, so a body may call ParallelFor itself. An exception thrown by a body
// is rethrown on the calling thread after every call has ended (one of them, if several
// throw). count 0 or 1 runs on the calling thread alone.
#include <cstddef>
#include <functional>

namespace Engine {

// The threads ParallelFor uses by default: the hardware's, at least 1.
size_t DefaultParallelism();

void ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t maxThreads = 0);

// Makes the pool's threads now rather than at the first ParallelFor (a start-up makes its
// threads before it loads libraries on other threads: making one waits for such a load).
void StartParallelWorkers();

}  // namespace Engine
