#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A worker thread in the platform's manner. `Create<T>(...)` builds the thread object and
// starts it at once; the object never frees itself: its owner keeps it (a `ThreadPtr`) and
// destroys it once it is no longer needed, which stops it and waits for it first.
//
// A worker reaches the user-interface thread only through `Synchronize`, which runs a function
// there while the worker waits. A `WaitFor` on the UI thread keeps running those calls, so a
// window may wait for its worker without dead-locking it. The stop request (`Terminate`) is a
// flag the worker's `Execute` reads through `Terminated`; nothing else stops the thread.
class TThread {
public:
    struct Deleter {
        void operator()(TThread* thread) const;
    };
    template <class T>
    using Ptr = std::unique_ptr<T, Deleter>;

    // Builds a T and starts it; T's constructor runs before the thread does.
    template <class T, class... Args>
    static Ptr<T> Create(Args&&... args)
    {
        Ptr<T> thread(new T(std::forward<Args>(args)...));
        thread->Start();
        return thread;
    }

    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // Stops and waits when still running. Derived classes are destroyed before this runs, so
    // owners destroy threads through `Deleter` (what `Ptr` does), which waits first.
    virtual ~TThread();

    // Starts the thread; raises EThread when it was started before.
    void Start();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Started() const { return started_; }
    bool Finished() const { return finished_; }

    // Blocks until the thread has ended and returns its ReturnValue. On the UI thread the
    // synchronised calls of every worker are run meanwhile. Raises EThread when called from
    // the thread itself or before Start.
    int WaitFor();

    int ReturnValue() const { return returnValue_; }
    // What escaped Execute, if anything; the thread ended there.
    std::exception_ptr FatalException() const { return fatalException_; }

    // Runs after Execute, on the UI thread (synchronised); what it raises is dropped.
    std::function<void(TThread* Sender)> OnTerminate;

    // Runs `method` on the UI thread and waits for it; an exception it raises is raised again
    // in the caller. Called on the UI thread itself, it runs `method` directly.
    void Synchronize(const std::function<void()>& method);
    static void Synchronize(TThread* thread, const std::function<void()>& method);

    // Runs the synchronised calls pending right now; for the UI thread. Returns whether any ran.
    static bool CheckSynchronize();
    static bool IsUiThread();

protected:
    TThread() = default;
    virtual void Execute() = 0;
    void SetReturnValue(int value) { returnValue_ = value; }

private:
    void Run();

    std::thread thread_;
    std::atomic<std::thread::id> workerId_{};
    std::once_flag joined_;
    std::atomic<bool> started_{false};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> returnValue_{0};
    std::exception_ptr fatalException_;
};

template <class T>
using ThreadPtr = TThread::Ptr<T>;
