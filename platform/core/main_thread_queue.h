#pragma once
// Threads of the HTTP, socket and analytics layers post here; the frame loop drains it once a
// frame on the main thread, in post order.
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

class MainThreadQueue {
public:
    static MainThreadQueue& Main();          // the process's queue, drained by the frame loop

    void Post(std::function<void()> task);   // any thread
    void Drain();                            // main thread only; tasks posted meanwhile run next drain
    size_t PendingCount() const;
private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace Platform
