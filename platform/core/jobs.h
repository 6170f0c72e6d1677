#pragma once
// The job system: one pool of worker threads that runs every piece of background work of the
// platform services, the engine and the game. Nothing else in them makes threads (the audio
// device and the network clients keep their own). It lives on the ground floor so every floor
// can use it; the engine names it Engine::Jobs (engine/core/jobs.h).
//
//   std::future<int> f = Platform::Jobs::Run([] { return Decode(); });   // a background task
//   Platform::ParallelFor(count, [&](size_t i) { Draw(i); });            // a loop side by side
//
// Run queues a task and answers its future (an exception the task throws is rethrown by
// get()). Tasks run in the order queued, on the first free worker. ParallelFor calls body(i)
// for every i in [0, count) on up to `maxThreads` threads (the calling thread is one of them)
// and returns when all calls have ended; the caller works too and waits only for items other
// threads have started, so a body or a task may call ParallelFor itself. An exception thrown
// by a body is rethrown on the calling thread after every call has ended (one of them, if
// several throw). count 0 or 1 runs on the calling thread alone. Bodies and tasks must not
// touch SDL or the object tree, and a task must not wait for a task queued after it.
//
// Life: the workers are made on first use (DefaultParallelism() - 1 of them). Shutdown, called
// before the program ends, runs what is still queued (a delayed task not due yet is dropped),
// then ends and joins every worker; no thread of the pool outlives it, and work posted
// afterwards runs at once on the caller.
// Threads: every function may be called from any thread (Shutdown from the main thread).
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

// The threads ParallelFor uses by default: the hardware's, at least 1.
size_t DefaultParallelism();

void ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t maxThreads = 0);

namespace Jobs {

// Queues `task` (runs it at once on this thread once the pool has shut down, or when no worker
// can be made).
void Post(std::function<void()> task);

// Queues `task` to run once `delay` has passed. Shutdown drops it when it is not due yet.
void PostAfter(std::chrono::steady_clock::duration delay, std::function<void()> task);

// Queues `fn` and answers the future of its result.
template <class Fn>
auto Run(Fn&& fn) -> std::future<std::invoke_result_t<std::decay_t<Fn>&>> {
    using Result = std::invoke_result_t<std::decay_t<Fn>&>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<Fn>(fn));
    std::future<Result> future = task->get_future();
    Post([task] { (*task)(); });
    return future;
}

// Runs what is queued, then ends and joins the workers. Later work runs on its caller.
void Shutdown();

// Worker threads running now (0 before the first use and after Shutdown).
size_t Workers();

}  // namespace Jobs
}  // namespace Platform
