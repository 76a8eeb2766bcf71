/*
 * Keeps a queue of closures in the engine state, guarded by one mutex, and runs them in posting
 * order when RunPending is called.
 */
#include "platform/main_thread.h"

#include <mutex>
#include <vector>

#include "platform/engine_state.h"

namespace spider {
namespace {
std::mutex& QueueMutex() { return detail::State().posted.mutex; }
std::vector<std::function<void()>>& Queue() { return detail::State().posted.queue; }
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(work));
}

bool MainThread::HasPending() {
    std::lock_guard lock(QueueMutex());
    return !Queue().empty();
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        // Taking the whole queue under the lock lets work call Post without deadlock; what it
        // posts waits for the next RunPending.
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& work : batch) work();
}

}  // namespace spider
