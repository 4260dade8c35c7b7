#pragma once

// A routine that runs in turns with its host: resume() runs it until it
// gives control back (giveBack(), called from inside it) or ends, and the
// next resume() carries on where it stopped. It runs on a thread of its own
// with a strict hand-off, so exactly one of the two runs at any time and
// a run is the same, turn for turn, every time: nothing depends on how the
// threads are scheduled.
//
// What the routine throws ends it; resume() throws it again on the host's
// side. A routine destroyed before it ended is resumed once more with its
// giveBack() throwing RoutineCancelled, which unwinds it (the reader never
// catches anything) to its end.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zx::frontend {

struct RoutineCancelled {};

class ReaderRoutine {
  public:
    explicit ReaderRoutine(std::function<void()> body);
    ~ReaderRoutine();
    ReaderRoutine(const ReaderRoutine&) = delete;
    ReaderRoutine& operator=(const ReaderRoutine&) = delete;

    // From the host: runs the routine's next turn. False once it has ended
    // (then and later it does nothing).
    bool resume();
    bool ended() const { return ended_; }

    // From inside the routine: hands control back to the host until the
    // next resume().
    void giveBack();

  private:
    void run();

    std::function<void()> body_;
    std::mutex mutex_;
    std::condition_variable turn_;
    bool routineTurn_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool cancelled_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace zx::frontend
