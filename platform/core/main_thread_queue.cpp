/*
 * Collects tasks from other threads under a mutex and runs them in batches.
 */
#include "platform/core/main_thread_queue.h"

namespace Platform {

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue s_queue;
    return s_queue;
}

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(task));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the queue in one step and lets tasks run unlocked, so a task may call
        // Post itself.
        batch.swap(_pending);
    }
    for (auto& task : batch) task();
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

}  // namespace Platform
