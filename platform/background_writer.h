#pragma once
// Writes one file on a thread of its own, so that the main thread never waits on the disk:
// it hands over the latest contents and goes on. The worker writes them atomically, in the
// order handed over; contents handed over before the worker took the previous ones replace
// them (only the latest matters). A write the caller must see on disk waits for its number.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace spider {

class BackgroundFileWriter {
public:
    struct Outcome {
        uint64_t number = 0;  // the contents written (later ones may have replaced earlier)
        bool ok = false;
        std::string error;
    };

    explicit BackgroundFileWriter(std::string path);
    ~BackgroundFileWriter();  // writes what is still pending, then ends
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Hands the contents over; their number, counting from 1.
    uint64_t Submit(std::vector<uint8_t> bytes);
    // Waits until contents `number` or newer are written: that write's outcome.
    Outcome WaitFor(uint64_t number);
    // Waits until everything handed over is written.
    void Flush();
    // The outcomes of the writes done since the last call, oldest first (main thread).
    std::vector<Outcome> TakeOutcomes();
    bool HasOutcomes() const;

    // Main thread: every writer alive lets its writes land (the script's kill stands for a
    // crash just after what the app had handed to the disk, not one racing it).
    static void FlushAll();

private:
    void Run();

    const std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<uint8_t> pending_;
    uint64_t submitted_ = 0;  // the newest contents handed over
    uint64_t taken_ = 0;      // the newest taken by the worker
    uint64_t written_ = 0;    // the newest whose write ended
    Outcome last_;
    std::vector<Outcome> outcomes_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace spider
