/*
 * Checks the job pool through its public calls: results and exceptions carried by futures, 300
 * tasks posted from six threads with a loop nested in each, and the way the pool ends. The first
 * two tests use the process-wide pool and leave it running. The shutdown test does its work in a
 * child process, whose exit code carries the verdict back.
 */
#include "platform/core/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// Linux lists one entry per live thread in this folder. An error ends the loop through ec instead
// of throwing, so an unreadable folder counts as 0.
size_t ThreadsOfThisProcess() {
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++n;
    return n;
}

TEST(Jobs, RunAnswersTheResultOrTheExceptionOnAnotherThread) {
    auto value = Jobs::Run([] { return std::this_thread::get_id(); });
    auto failing = Jobs::Run([]() -> int { throw std::runtime_error("broken file"); });
    auto nothing = Jobs::Run([] {});
    // With a parallelism of 1 there are no workers and the task runs on the caller, so the two ids
    // would be equal; the result is then only fetched.
    if (DefaultParallelism() > 1) {
        EXPECT_NE(value.get(), std::this_thread::get_id());
        EXPECT_GE(Jobs::Workers(), 1u);
    } else {
        value.get();
    }
    EXPECT_THROW(failing.get(), std::runtime_error);
    nothing.get();
}

TEST(Jobs, TasksPostedFromManyThreadsAndLoopsInsideTasksAllRunOnce) {
    constexpr int POSTERS = 6, EACH = 50, INNER = 40;
    // One counter per task, at p * EACH + i: poster 2, task 7 counts in slot 107. A lost task
    // leaves a 0 and a repeated one a 2, which a single total could hide.
    std::vector<std::atomic<int>> ran(POSTERS * EACH);
    std::atomic<int> inner{0};
    std::vector<std::future<void>> futures[POSTERS];
    std::vector<std::thread> posters;
    // Each poster appends only to its own futures[p], so the lists need no lock; they are read
    // after the posters are joined.
    for (int p = 0; p < POSTERS; ++p)
        posters.emplace_back([&, p] {
            for (int i = 0; i < EACH; ++i)
                futures[p].push_back(Jobs::Run([&, slot = p * EACH + i] {
                    ran[slot].fetch_add(1);
                    ParallelFor(INNER, [&](size_t) { inner.fetch_add(1); });
                }));
        });
    for (std::thread& t : posters) t.join();
    // Waiting on every future makes the counters final before they are read, and keeps the locals
    // captured by reference alive until the last task has ended.
    for (auto& list : futures)
        for (auto& f : list) f.get();
    for (size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i].load(), 1) << i;
    EXPECT_EQ(inner.load(), POSTERS * EACH * INNER);
}

// Shutdown ends the pool for the rest of the process, so it runs in a child of its own.
TEST(JobsDeathTest, ShutdownRunsWhatIsQueuedJoinsEveryWorkerAndLaterWorkRunsOnTheCaller) {
    // This style starts the test program afresh for the child, so no workers left by earlier tests
    // are in the thread count taken before the first Post.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const size_t before = ThreadsOfThisProcess();
            std::atomic<int> done{0};
            for (int i = 0; i < 64; ++i)
                Jobs::Post([&] {
                    // The pause makes it likely that tasks are still queued when Shutdown is
                    // called, so a count of 64 shows the queue was run and not dropped.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    done.fetch_add(1);
                });
            Jobs::Shutdown();
            bool ok = done.load() == 64 && Jobs::Workers() == 0 && ThreadsOfThisProcess() == before;
            // Afterwards every kind of work still runs, here.
            ok = ok && Jobs::Run([] { return std::this_thread::get_id(); }).get() == std::this_thread::get_id();
            std::atomic<int> loop{0};
            ParallelFor(10, [&](size_t) { loop.fetch_add(1); });
            ok = ok && loop.load() == 10 && ThreadsOfThisProcess() == before;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Platform
