/*
 * Implements the worker's life cycle. Start sets started_ and spawns a std::thread running Run,
 * which runs Execute, keeps any escaping exception, runs OnTerminate through Synchronize, then
 * sets finished_ and wakes SyncQueue waiters. WaitFor waits through SyncQueue, serving UI requests
 * when on the UI thread, then joins once through joined_.
 */
#include "platform/thread/TThread.h"

#include "platform/core/Exceptions.h"
#include "platform/thread/SyncQueue.h"

void TThread::Deleter::operator()(TThread* thread) const
{
    if (!thread)
        return;
    // Stopping and waiting happen before `delete`, while the derived object that Execute may be
    // using still exists.
    if (thread->Started()) {
        thread->Terminate();
        thread->WaitFor();
    }
    delete thread;
}

TThread::~TThread()
{
    // On its own worker thread, joining would wait for itself, so the std::thread is detached
    // instead.
    if (started_ && workerId_.load() == std::this_thread::get_id()) {
        // Destroyed from its own OnTerminate or Execute: nothing can wait for it any more.
        thread_.detach();
        return;
    }
    if (started_ && !finished_) {
        Terminate();
        WaitFor();
    }
    // The call_once shared with WaitFor makes sure the thread is joined at most once.
    std::call_once(joined_, [this] {
        if (thread_.joinable())
            thread_.join();
    });
}

void TThread::Start()
{
    bool expected = false;
    // The atomic exchange makes only one of several concurrent Start calls succeed.
    if (!started_.compare_exchange_strong(expected, true))
        throw EThread("Thread error: the thread has already been started");
    // Wake-ups are prepared before the worker exists, so its first Synchronize already has a
    // target to post to.
    SyncQueue::Instance().PrepareWakeups();
    thread_ = std::thread([this] { Run(); });
}

void TThread::Run()
{
    // Recorded here, not read from thread_: the worker may run before thread_ is assigned.
    workerId_ = std::this_thread::get_id();
    try {
        Execute();
    } catch (...) {
        fatalException_ = std::current_exception();
    }
    // Synchronize raises again what OnTerminate threw; it is dropped here so Run still reaches
    // finished_.
    if (OnTerminate) {
        try {
            Synchronize([this] { OnTerminate(this); });
        } catch (...) {
        }
    }
    // finished_ is set after OnTerminate, then Wake lets WaitFor's predicate see it.
    finished_ = true;
    SyncQueue::Instance().Wake();
}

int TThread::WaitFor()
{
    if (!started_)
        throw EThread("Thread error: the thread has not been started");
    if (workerId_.load() == std::this_thread::get_id())
        throw EThread("Thread error: a thread cannot wait for itself");
    SyncQueue& queue = SyncQueue::Instance();
    auto done = [this] { return finished_.load(); };
    // On the UI thread the wait keeps serving requests; a plain wait would leave a worker blocked
    // in Synchronize forever.
    if (queue.IsUiThread())
        queue.WaitServing(done);
    else
        queue.Wait(done);
    std::call_once(joined_, [this] {
        if (thread_.joinable())
            thread_.join();
    });
    return returnValue_;
}

void TThread::Synchronize(const std::function<void()>& method)
{
    SyncQueue::Instance().RunOnUiThread(method);
}

// The thread argument is not used; this behaves like the member Synchronize.
void TThread::Synchronize(TThread*, const std::function<void()>& method)
{
    SyncQueue::Instance().RunOnUiThread(method);
}

bool TThread::CheckSynchronize()
{
    SyncQueue& queue = SyncQueue::Instance();
    // Off the UI thread nothing is drained and the result is false.
    if (!queue.IsUiThread())
        return false;
    return queue.Drain();
}

bool TThread::IsUiThread()
{
    return SyncQueue::Instance().IsUiThread();
}
