#include "platform/core/jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// One ParallelFor call: its items are claimed one at a time by the caller and by the workers
// that pick up its helper tasks. The caller waits for the items others claimed, never for a
// worker to become free, so a body may itself call ParallelFor (from any thread) without
// deadlock; a helper task that finds nothing left to claim ends at once.
struct Loop {
    const std::function<void(size_t)>* body = nullptr;   // valid until every item has ended
    size_t count = 0;
    std::atomic<size_t> next{0};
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

class Pool {
public:
    static Pool& Shared() {
        // Never destroyed: Shutdown joins the workers; a pool torn down by the exit handlers
        // while another handler posts work would be worse than one left standing.
        static Pool* s_pool = new Pool();
        return *s_pool;
    }

    // False when the task was not queued (shut down, or no worker): the caller runs it.
    bool Post(std::function<void()>& task) {
        std::unique_lock lock(_mutex);
        if (_closed) return false;
        if (_workers.empty() && !Start()) return false;
        _queue.push_back(std::move(task));
        lock.unlock();
        _wake.notify_one();
        return true;
    }

    // False when shut down (the task is dropped) or no worker can be made (the caller decides).
    bool PostAt(std::chrono::steady_clock::time_point due, std::function<void()>& task) {
        std::unique_lock lock(_mutex);
        if (_closed) return false;
        if (_workers.empty() && !Start()) return false;
        _timed.emplace(due, std::move(task));
        lock.unlock();
        _wake.notify_all();   // the earliest deadline may have changed
        return true;
    }
    bool closed() {
        std::lock_guard lock(_mutex);
        return _closed;
    }

    void Shutdown() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(_mutex);
            _closed = true;
            _timed.clear();   // not due yet: dropped
            workers.swap(_workers);
        }
        _wake.notify_all();
        for (std::thread& t : workers)
            if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
        _running = 0;
    }

    size_t workers() const { return _running; }

    // Workers ParallelFor may count on (made now if need be).
    size_t Helpers() {
        std::lock_guard lock(_mutex);
        if (!_closed && _workers.empty()) Start();
        return _closed ? 0 : _workers.size();
    }

private:
    // Makes the workers (under _mutex). False when none could be made.
    bool Start() {
        const size_t wanted = DefaultParallelism() > 1 ? DefaultParallelism() - 1 : 0;
        for (size_t i = 0; i < wanted; ++i) {
            try {
                _workers.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
                break;   // fewer workers: callers do more of the work themselves
            }
        }
        _running = _workers.size();
        return !_workers.empty();
    }

    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(_mutex);
                for (;;) {
                    const auto now = std::chrono::steady_clock::now();
                    while (!_timed.empty() && _timed.begin()->first <= now) {
                        _queue.push_back(std::move(_timed.begin()->second));
                        _timed.erase(_timed.begin());
                    }
                    if (!_queue.empty() || _closed) break;
                    if (_timed.empty()) {
                        _wake.wait(lock);
                    } else {
                        // A copy: the wait reads its deadline again after it wakes, and by then
                        // another worker may have taken that entry out of the map.
                        const auto due = _timed.begin()->first;
                        _wake.wait_until(lock, due);
                    }
                }
                if (_queue.empty()) return;   // closed and drained
                task = std::move(_queue.front());
                _queue.pop_front();
            }
            task();   // packaged tasks and loop helpers keep their exceptions
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> _timed;
    std::vector<std::thread> _workers;
    std::atomic<size_t> _running{0};
    bool _closed = false;
};

}  // namespace

size_t DefaultParallelism() { return std::max<size_t>(1, std::thread::hardware_concurrency()); }

void ParallelFor(size_t count, const std::function<void(size_t)>& body, size_t maxThreads) {
    if (count == 0) return;
    const size_t threads = std::min(count, maxThreads ? maxThreads : DefaultParallelism());
    const size_t helpers = threads > 1 ? std::min(threads - 1, Pool::Shared().Helpers()) : 0;
    if (helpers == 0) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    auto loop = std::make_shared<Loop>();
    loop->body = &body;
    loop->count = count;
    for (size_t i = 0; i < helpers; ++i) {
        std::function<void()> helper = [loop] { loop->Work(); };
        if (!Pool::Shared().Post(helper)) break;   // shut down meanwhile: this thread does it all
    }
    loop->Work();
    std::unique_lock lock(loop->mutex);
    loop->ended.wait(lock, [&] { return loop->done == loop->count; });
    if (loop->failure) std::rethrow_exception(loop->failure);
}

namespace Jobs {

void Post(std::function<void()> task) {
    if (!task) return;
    if (!Pool::Shared().Post(task)) task();
}

void PostAfter(std::chrono::steady_clock::duration delay, std::function<void()> task) {
    if (!task) return;
    if (!Pool::Shared().PostAt(std::chrono::steady_clock::now() + delay, task) && !Pool::Shared().closed()) {
        std::this_thread::sleep_for(delay);   // no worker could be made: the caller waits
        task();
    }
}

void Shutdown() { Pool::Shared().Shutdown(); }

size_t Workers() { return Pool::Shared().workers(); }

}  // namespace Jobs
}  // namespace Platform
