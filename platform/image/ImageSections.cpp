#include "platform/image/ImageSections.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

int Cores()
{
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
}

// Worker threads kept for the sections, made on first use and ended when the library goes.
// One run at a time: a caller that finds the pool busy runs its sections itself.
class SectionPool {
public:
    static SectionPool& Instance()
    {
        static SectionPool pool;
        return pool;
    }

    ~SectionPool()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // Runs task(0) ... task(count - 1), on the workers and the calling thread; returns once all
    // have ended. The task raises nothing.
    void Run(int count, const std::function<void(int)>& task)
    {
        std::unique_lock busy(running_, std::try_to_lock);
        if (!busy.owns_lock() || !Started()) {
            for (int i = 0; i < count; ++i) task(i);
            return;
        }
        std::unique_lock lock(mutex_);
        task_ = &task;
        next_ = 0;
        count_ = count;
        left_ = count;
        wake_.notify_all();
        Work(lock);
        done_.wait(lock, [this] { return left_ == 0; });
        task_ = nullptr;
    }

private:
    SectionPool() = default;

    // Whether the workers run; they are started on first use.
    bool Started()
    {
        if (!threads_.empty()) return true;
        try {
            for (int i = 1; i < Cores(); ++i) threads_.emplace_back([this] { Serve(); });
        } catch (const std::exception&) {
            // Fewer threads than cores: those made serve.
        }
        return !threads_.empty();
    }

    // Takes sections until none is left; called with the lock held.
    void Work(std::unique_lock<std::mutex>& lock)
    {
        while (task_ != nullptr && next_ < count_) {
            const int index = next_++;
            const std::function<void(int)>& task = *task_;
            lock.unlock();
            task(index);
            lock.lock();
            if (--left_ == 0) done_.notify_all();
        }
    }

    void Serve()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || (task_ != nullptr && next_ < count_); });
            if (stop_) return;
            Work(lock);
        }
    }

    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* task_ = nullptr;
    int next_ = 0;
    int count_ = 0;
    int left_ = 0;
    bool stop_ = false;
};

}  // namespace

int SectionCount(int rows, std::int64_t pixels)
{
    // Four sections a core: a core that another program holds up leaves its share to the others.
    constexpr std::int64_t kSmallest = std::int64_t{1} << 16;
    const std::int64_t worth = std::max<std::int64_t>(1, pixels / kSmallest);
    return static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>({4 * Cores(), worth, rows})));
}

void RunSections(int sections, int rows, const std::function<void(int, int, int)>& work)
{
    if (sections <= 1) {
        work(0, 0, rows);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(sections));
    SectionPool::Instance().Run(sections, [&](int index) {
        const int first = static_cast<int>(std::int64_t{rows} * index / sections);
        const int last = static_cast<int>(std::int64_t{rows} * (index + 1) / sections);
        try {
            work(index, first, last);
        } catch (...) {
            failures[static_cast<std::size_t>(index)] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}
