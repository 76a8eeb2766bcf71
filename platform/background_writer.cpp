/*
 * Hands a file's newest contents to a worker thread through a single pending slot, guarded by one
 * mutex and one condition variable. Submit numbers the contents, Run takes and writes them, and
 * waiters compare their number with the last one written. Writers list themselves in the engine
 * state, where FlushAll finds them.
 */
#include "platform/background_writer.h"

#include <algorithm>

#include "platform/engine_state.h"
#include "platform/files.h"

namespace spider {

BackgroundFileWriter::BackgroundFileWriter(std::string path) : path_(std::move(path)) {
    detail::State().fileWriters.push_back(this);
    worker_ = std::thread([this] { Run(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        // Run looks for untaken contents before it obeys this, so the join below returns only
        // after the last write has ended.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
    auto& writers = detail::State().fileWriters;
    writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
}

uint64_t BackgroundFileWriter::Submit(std::vector<uint8_t> bytes) {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);
        number = ++submitted_;
    }
    changed_.notify_all();
    return number;
}

BackgroundFileWriter::Outcome BackgroundFileWriter::WaitFor(uint64_t number) {
    std::unique_lock lock(mutex_);
    // Newer contents count too: if 3 replaces 2 before the worker takes it, waiting for 2 returns
    // outcome 3.
    changed_.wait(lock, [&] { return written_ >= number; });
    return last_;
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return written_ >= submitted_; });
}

std::vector<BackgroundFileWriter::Outcome> BackgroundFileWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

bool BackgroundFileWriter::HasOutcomes() const {
    std::lock_guard lock(mutex_);
    return !outcomes_.empty();
}

void BackgroundFileWriter::FlushAll() {
    for (BackgroundFileWriter* writer : detail::State().fileWriters) writer->Flush();
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return taken_ < submitted_ || stopping_; });
        if (taken_ == submitted_) return;  // stopping with nothing left
        const uint64_t number = submitted_;
        std::vector<uint8_t> bytes = std::move(pending_);
        taken_ = number;
        // Unlocked during the disk write, so Submit can refill the slot meanwhile.
        lock.unlock();
        Outcome outcome{number, false, {}};
        outcome.ok = Files::WriteAtomic(path_, bytes, outcome.error);
        lock.lock();
        // Advances after a failed write too, so waiters wake and find the error in the outcome.
        written_ = number;
        last_ = outcome;
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }
}

}  // namespace spider
