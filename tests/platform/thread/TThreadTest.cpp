/*
 * Exercises the worker-thread base through LambdaThread, whose Execute runs a body the test
 * supplies and hands it the thread itself. The tests check that a thread made by Create is already
 * started, that WaitFor returns the value set with SetReturnValue, and that Synchronize runs its
 * call on the UI thread. That call may be served by the UI's WaitFor, by CheckSynchronize or by
 * the Qt event loop. Terminate only raises a flag the body must poll. Exceptions from synchronised
 * calls come back to the worker, and one that leaves Execute is kept as FatalException.
 */
#include "platform/thread/TThread.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// A worker that runs a body given by the test.
class LambdaThread : public TThread {
public:
    // The body is only stored here; it runs when the thread calls Execute.
    explicit LambdaThread(std::function<void(LambdaThread&)> body) : body_(std::move(body)) {}
    using TThread::SetReturnValue;

protected:
    // Passing the thread itself lets the body reach Synchronize, Terminated and SetReturnValue on
    // its own worker.
    void Execute() override { body_(*this); }

private:
    std::function<void(LambdaThread&)> body_;
};

// Dereferences QCoreApplication::instance(), so it needs the application object that main creates
// before the tests run.
bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

}  // namespace

TEST(TThread, StartsOnCreationAndKeepsItsObjectAfterTheEnd)
{
    std::atomic<bool> ran{false};
    auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
        ran = true;
        self.SetReturnValue(42);
    });
    EXPECT_TRUE(thread->Started());
    // WaitFor blocks until the body has returned and yields what the body passed to
    // SetReturnValue, here 42.
    EXPECT_EQ(thread->WaitFor(), 42);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(thread->Finished());
    // The object outlives its thread until its owner lets it go; a second wait is harmless.
    EXPECT_EQ(thread->WaitFor(), 42);
    // A body that returns normally leaves no exception behind.
    EXPECT_EQ(thread->FatalException(), nullptr);
}

TEST(TThread, SynchronizeRunsOnTheUiThreadWhileTheUiWaitsForTheWorker)
{
    // Every progress step goes through Synchronize while the UI thread sits in WaitFor: the
    // wait must serve the calls, in order, on the UI thread, with the worker blocked meanwhile.
    std::vector<int> seen;
    std::atomic<int> uiCalls{0};
    auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
        for (int i = 0; i < 50; ++i) {
            // The size is taken before each call so the worker can prove afterwards that exactly
            // one element was added. A throw here would leave Execute and show up as the
            // FatalException checked below.
            int before = static_cast<int>(seen.size());
            self.Synchronize([&, i] {
                if (OnUiThread())
                    ++uiCalls;
                seen.push_back(i);
            });
            // The call has run by the time Synchronize returns.
            if (static_cast<int>(seen.size()) != before + 1)
                throw std::runtime_error("Synchronize returned before its call ran");
        }
    });
    // No event loop runs here, so all 50 calls must be served from inside this WaitFor.
    thread->WaitFor();
    EXPECT_EQ(thread->FatalException(), nullptr);
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(seen[i], i);
    // uiCalls only counts calls that found themselves on the UI thread, so 50 means every call ran
    // there.
    EXPECT_EQ(uiCalls, 50);
}

TEST(TThread, SynchronizeIsServedByTheUiEventLoop)
{
    // Without any WaitFor the UI thread's event loop runs the call.
    std::atomic<bool> served{false};
    auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
        self.Synchronize([&] { served = OnUiThread(); });
    });
    QElapsedTimer clock;
    clock.start();
    // Events are pumped in 20 ms slices until the worker ends or 10 s pass, so a Synchronize that
    // is never served fails the test instead of hanging it.
    while (!thread->Finished() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(thread->Finished());
    EXPECT_TRUE(served);
}

TEST(TThread, StopRequestEndsAWorkerThatLooksAtIt)
{
    std::atomic<int> rounds{0};
    auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
        // Terminate does not interrupt the body; the loop ends only because it checks this flag
        // each round.
        while (!self.Terminated()) {
            ++rounds;
            self.Synchronize([] {});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Each round blocks in Synchronize, so the UI thread has to keep serving with CheckSynchronize
    // for rounds to reach 3.
    while (rounds < 3)
        TThread::CheckSynchronize();
    // Nothing but Terminate sets the flag, so it is still false after three rounds.
    EXPECT_FALSE(thread->Terminated());
    thread->Terminate();
    EXPECT_TRUE(thread->Terminated());
    thread->WaitFor();
    EXPECT_TRUE(thread->Finished());
}

TEST(TThread, ExceptionsOfSynchronisedCallsComeBackToTheWorker)
{
    std::string caught;
    auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
        try {
            // The EConvertError is thrown on the UI thread and rethrown out of this Synchronize in
            // the worker, where it is caught with its message intact.
            self.Synchronize([] { throw EConvertError("bad value"); });
        } catch (const EConvertError& e) {
            caught = e.Message();
        }
        self.Synchronize([] { throw EAbort(); });  // leaves Execute
    });
    thread->WaitFor();
    EXPECT_EQ(caught, "bad value");
    // The EAbort was not caught in the body, so it ended Execute and was stored rather than lost.
    ASSERT_NE(thread->FatalException(), nullptr);
    EXPECT_THROW(std::rethrow_exception(thread->FatalException()), EAbort);
}

TEST(TThread, MisuseRaisesThreadErrors)
{
    std::atomic<bool> selfWaitRaised{false};
    auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
        try {
            // A thread waiting for itself could never return, so WaitFor raises EThread instead.
            self.WaitFor();
        } catch (const EThread&) {
            selfWaitRaised = true;
        }
    });
    thread->WaitFor();
    EXPECT_TRUE(selfWaitRaised);
    // The thread has already run, so a second Start is refused with EThread.
    EXPECT_THROW(thread->Start(), EThread);
}

TEST(TThread, DestroyingARunningThreadStopsItAndServesItsCallsMeanwhile)
{
    std::atomic<int> calls{0};
    std::atomic<bool> looping{false};
    {
        // The owning pointer is released at the end of this block while the loop still runs. The
        // release must request the stop and keep serving Synchronize calls, including the extra
        // one after the stop, or the worker would stay blocked.
        auto thread = TThread::Create<LambdaThread>([&](LambdaThread& self) {
            looping = true;
            while (!self.Terminated())
                self.Synchronize([&] { ++calls; });
            self.Synchronize([&] { ++calls; });  // one more after the stop request
        });
        // Spins until the body is running, so the release hits a live thread and not one still
        // starting.
        while (!looping)
            std::this_thread::yield();
    }
    EXPECT_GE(calls, 1);
}

TEST(TThread, OnTerminateRunsOnTheUiThreadAfterExecute)
{
    std::atomic<bool> executed{false};
    bool terminateSawExecute = false;
    bool terminateOnUi = false;
    // Made with new rather than Create and started explicitly afterwards, so OnTerminate is in
    // place before the thread runs.
    ThreadPtr<LambdaThread> thread(new LambdaThread([&](LambdaThread&) { executed = true; }));
    thread->OnTerminate = [&](TThread*) {
        // Reads executed on the UI thread after the worker set it; true means OnTerminate came
        // after Execute.
        terminateSawExecute = executed;
        terminateOnUi = OnUiThread();
    };
    thread->Start();
    thread->WaitFor();
    EXPECT_TRUE(terminateSawExecute);
    EXPECT_TRUE(terminateOnUi);
}

TEST(TThread, SynchronizeOnTheUiThreadRunsDirectly)
{
    bool ran = false;
    // Called on the UI thread with no thread object, Synchronize runs the call at once instead of
    // queueing it.
    TThread::Synchronize(nullptr, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TThread::IsUiThread());
}
