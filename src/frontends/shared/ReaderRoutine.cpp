#include "frontends/shared/ReaderRoutine.h"

#include <utility>

namespace zx::frontend {

ReaderRoutine::ReaderRoutine(std::function<void()> body) : body_(std::move(body)) {}

ReaderRoutine::~ReaderRoutine() {
    if (started_ && !ended_) {
        cancelled_ = true;
        try {
            resume();
        } catch (...) {
            // The routine's own end; nothing is left to tell it to.
        }
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ReaderRoutine::run() {
    {
        std::unique_lock lock(mutex_);
        turn_.wait(lock, [this] { return routineTurn_; });
    }
    std::exception_ptr failure;
    try {
        if (!cancelled_) {
            body_();
        }
    } catch (const RoutineCancelled&) {
        // Unwound on purpose.
    } catch (...) {
        failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    failure_ = failure;
    ended_ = true;
    routineTurn_ = false;
    turn_.notify_all();
}

bool ReaderRoutine::resume() {
    if (ended_) {
        return false;
    }
    if (!started_) {
        started_ = true;
        thread_ = std::thread([this] { run(); });
    }
    std::unique_lock lock(mutex_);
    routineTurn_ = true;
    turn_.notify_all();
    turn_.wait(lock, [this] { return !routineTurn_; });
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    return !ended_;
}

void ReaderRoutine::giveBack() {
    {
        std::unique_lock lock(mutex_);
        routineTurn_ = false;
        turn_.notify_all();
        turn_.wait(lock, [this] { return routineTurn_; });
    }
    if (cancelled_) {
        throw RoutineCancelled{};
    }
}

}  // namespace zx::frontend
