#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

// The calls that worker threads hand to the user-interface thread. A worker queues a call and
// blocks until the UI thread has run it; the UI thread runs queued calls from its event loop
// (a queued wake-up is posted for each call) and from every wait of its own on a worker, so a
// UI wait never blocks a worker that needs the UI. One queue per library.
class SyncQueue {
public:
    static SyncQueue& Instance();

    // Worker side: runs `call` on the UI thread and waits for it. An exception that leaves the
    // call is carried back and raised again here.
    void RunOnUiThread(const std::function<void()>& call);

    // UI side: runs every call queued so far. Returns whether any ran.
    bool Drain();
    // UI side: blocks until `done()` holds, running queued calls meanwhile. `done` is read
    // under the queue's lock; whoever makes it true calls Wake() afterwards.
    void WaitServing(const std::function<bool()>& done);
    // Any side: blocks until `done()` holds, without running calls.
    void Wait(const std::function<bool()>& done);
    void Wake();

    // Makes sure the UI event loop can be woken: creates the object that receives the wake-ups
    // in the UI thread. Called on the thread that starts a worker.
    void PrepareWakeups();
    bool IsUiThread() const;

    ~SyncQueue();

private:
    struct Request {
        const std::function<void()>* call = nullptr;
        bool done = false;
        std::exception_ptr error;
    };

    SyncQueue() = default;
    void PostWakeup();
    void RunRequest(Request& request, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request*> queue_;
    std::unique_ptr<QObject> wakeTarget_;
};
