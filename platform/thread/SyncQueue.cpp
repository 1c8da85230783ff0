/*
 * Lets worker threads run calls on the UI thread. A worker pushes a pointer to a Request on its
 * own stack under mutex_, posts a queued Drain to wakeTarget_, and waits on changed_ until the
 * request is done. The UI thread runs requests from Drain or WaitServing, releasing mutex_ while
 * each call runs. The UI thread is the Qt application's thread, or, without an application, the
 * first thread that called PrepareWakeups.
 */
#include "platform/thread/SyncQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <thread>

namespace {
// The UI thread when no Qt application exists: the first thread that started a worker.
std::thread::id fallbackUiThread;
bool fallbackUiThreadSet = false;
}

SyncQueue& SyncQueue::Instance()
{
    // A function-local static, built on first use; C++ makes that first initialisation
    // thread-safe.
    static SyncQueue queue;
    return queue;
}

SyncQueue::~SyncQueue() = default;

void SyncQueue::PrepareWakeups()
{
    std::lock_guard lock(mutex_);
    if (!fallbackUiThreadSet) {
        fallbackUiThread = std::this_thread::get_id();
        fallbackUiThreadSet = true;
    }
    QCoreApplication* app = QCoreApplication::instance();
    // The wake target is created only once, and only on the application's thread. This gives it
    // that thread's affinity, so the queued lambdas posted to it run on the UI thread.
    if (wakeTarget_ || !app || QThread::currentThread() != app->thread())
        return;
    wakeTarget_ = std::make_unique<QObject>();
    wakeTarget_->setObjectName("SyncQueueWakeTarget");
}

bool SyncQueue::IsUiThread() const
{
    if (QCoreApplication* app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return fallbackUiThreadSet && std::this_thread::get_id() == fallbackUiThread;
}

void SyncQueue::PostWakeup()
{
    // Called with the lock held; the wake target is only replaced under it.
    if (wakeTarget_)
        QMetaObject::invokeMethod(wakeTarget_.get(), [] { SyncQueue::Instance().Drain(); }, Qt::QueuedConnection);
}

void SyncQueue::RunOnUiThread(const std::function<void()>& call)
{
    // On the UI thread the call runs directly; queuing it would wait for a drain only this same
    // thread could do.
    if (IsUiThread()) {
        call();
        return;
    }
    // The Request lives in this frame. Its pointer stays valid because this function does not
    // return until `done` is set.
    Request request;
    request.call = &call;
    std::unique_lock lock(mutex_);
    queue_.push_back(&request);
    PostWakeup();
    // Wakes a UI thread blocked in WaitServing, which also waits on changed_.
    changed_.notify_all();
    changed_.wait(lock, [&] { return request.done; });
    lock.unlock();
    if (request.error)
        std::rethrow_exception(request.error);
}

void SyncQueue::RunRequest(Request& request, std::unique_lock<std::mutex>& lock)
{
    // The lock is released during the call so the call can reach the queue and other workers can
    // enqueue. Any exception is caught, so `done` is set whatever the call does.
    lock.unlock();
    try {
        (*request.call)();
    } catch (...) {
        request.error = std::current_exception();
    }
    lock.lock();
    // `done` is set under the lock, so the worker's wait predicate sees it when notified.
    request.done = true;
    changed_.notify_all();
}

bool SyncQueue::Drain()
{
    std::unique_lock lock(mutex_);
    bool ran = false;
    // The loop rechecks emptiness after each call, since new requests can arrive while the lock is
    // released.
    while (!queue_.empty()) {
        Request* request = queue_.front();
        queue_.pop_front();
        RunRequest(*request, lock);
        ran = true;
    }
    return ran;
}

void SyncQueue::WaitServing(const std::function<bool()>& done)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!queue_.empty()) {
            Request* request = queue_.front();
            queue_.pop_front();
            RunRequest(*request, lock);
        }
        // `done` is checked under the lock only after the queue is empty. The wait below also
        // wakes for new requests, so they are served before finishing.
        if (done())
            return;
        changed_.wait(lock, [&] { return !queue_.empty() || done(); });
    }
}

void SyncQueue::Wait(const std::function<bool()>& done)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, done);
}

void SyncQueue::Wake()
{
    {
        // Taking and releasing the lock orders this notify after any waiter that tested its
        // predicate under the lock. That waiter is then either already waiting or will see the new
        // state, so the wake-up is not lost.
        std::lock_guard lock(mutex_);
    }
    changed_.notify_all();
}
