#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// One ParallelFor call: its items are claimed one at a time by the caller and by the pool's
// threads that join it. The caller waits for the items others claimed, never for a thread to
// become free, so a body may itself call ParallelFor (from any thread) without deadlock.
struct Job {
    const std::function<void(size_t)>* body = nullptr;   // valid until every item has ended
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::atomic<int> seats{0};   // pool threads that may still join
    std::mutex mutex;
    std::condition_variable ended;
    size_t done = 0;   // items ended (under mutex)
    std::exception_ptr failure;

    // Runs items until none is left to claim.
    void Work() {
        size_t ran = 0;
        std::exception_ptr error;
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                (*body)(i);
            } catch (...) {
                if (!error) error = std::current_exception();
            }
            ++ran;
        }
        if (ran == 0) return;
        std::lock_guard lock(mutex);
        if (error && !failure) failure = error;
        done += ran;
        if (done == count) ended.notify_all();
    }
};

// Threads made once (DefaultParallelism() - 1 of them) that join posted jobs. Never destroyed:
// they sleep on the queue until the process ends.
class Pool {
public:
    static Pool& Shared() {
        static Pool* s_pool = new Pool();
        return *s_pool;
    }

    // Offers `job` to up to `helpers` pool threads.
    void Post(const std::shared_ptr<Job>& job, int helpers) {
        job->seats = helpers;
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(job);
        }
        for (int i = 0; i < helpers; ++i) _wake.notify_one();
    }

    size_t threads() const { return _threads; }

private:
    Pool() {
        const size_t wanted = DefaultParallelism() > 1 ? DefaultParallelism() - 1 : 0;
        for (size_t i = 0; i < wanted; ++i) {
            try {
                std::thread([this] { Run(); }).detach();
                ++_threads;
            } catch (const std::system_error&) {
                break;   // fewer helpers: the callers do more of the work themselves
            }
        }
    }

    void Run() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return !_queue.empty(); });
                job = _queue.front();
                // The last seat taken (or none left: the job is finished) retires the job.
                if (job->seats.fetch_sub(1) <= 1) _queue.pop_front();
            }
            job->Work();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _queue;
    size_t _threads = 0;
};

}  // namespace

size_t DefaultParallelism() { return std::max<size_t>(1, std::thread::hardware_concurrency()); }

void StartParallelWorkers() { Pool::Shared(); }

void ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t maxThreads) {
    if (count == 0) return;
    const size_t threads = std::min(count, maxThreads ? maxThreads : DefaultParallelism());
    const size_t helpers = threads > 1 ? std::min(threads - 1, Pool::Shared().threads()) : 0;
    if (helpers == 0) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    Pool& pool = Pool::Shared();
    auto job = std::make_shared<Job>();
    job->body = &body;
    job->count = count;
    pool.Post(job, static_cast<int>(helpers));
    job->Work();
    std::unique_lock lock(job->mutex);
    job->ended.wait(lock, [&] { return job->done == job->count; });
    if (job->failure) std::rethrow_exception(job->failure);
}

}  // namespace Engine
