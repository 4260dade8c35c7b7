// The input pacer on poll sequences written out step by step: at each poll
// what the program does (the kind of poll, whether it drew since the poll
// before, the keys waiting), what the front-end has pending, and what the
// pacer must decide (finished screen or not, deliver or hold).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontends/shared/InputPacer.h"

namespace zx::frontend {
namespace {

using machine::PollKind;

constexpr PollKind Q = PollKind::MouseQuery;
constexpr PollKind T = PollKind::KeyTest;
constexpr PollKind R = PollKind::KeyRead;

enum class Want { Hold, Deliver, Nothing };
constexpr Want Hold = Want::Hold, Deliver = Want::Deliver, None = Want::Nothing;

struct Step {
    PollKind kind;
    bool drawn;       // the program drew since the poll before
    int keysWaiting;  // in the BIOS buffer when the poll comes
    PendingInput pending;
    Want want;  // for `pending`; Nothing: nothing is pending
    bool finished;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

const char* KindName(PollKind kind) {
    return kind == Q ? "query" : kind == T ? "key test" : "key read";
}

const char* InputName(PendingInput input) {
    switch (input) {
        case PendingInput::Key:
            return "key";
        case PendingInput::TypedKey:
            return "typed key";
        case PendingInput::Move:
            return "move";
        case PendingInput::Press:
            return "press";
        case PendingInput::Release:
            return "release";
        case PendingInput::Output:
            return "shot";
        case PendingInput::Step:
            return "step";
    }
    return "?";
}

constexpr auto K = PendingInput::Key;
constexpr auto M = PendingInput::Move;
constexpr auto P = PendingInput::Press;
constexpr auto U = PendingInput::Release;
constexpr auto S = PendingInput::Output;

// The reader's loops as poll sequences. Its pass: a mouse query; when the
// mouse moved, the cursor's move (drawing, a second query, drawing);
// otherwise a key test. A button down: the release wait, queries only.
const std::vector<Sequence> Sequences = {
    {"a keyboard loop: a key at a key test, taken, the next after it",
     {
         {T, true, 0, K, Deliver, true},
         {Q, false, 1, K, Hold, false},
         {T, false, 1, K, Hold, true},
         {R, false, 1, K, Hold, true},
         {Q, true, 0, K, Deliver, false},  // taken: the next key may go
         {T, false, 1, S, Hold, true},     // a shot waits until it is taken
         {R, false, 1, S, Hold, true},
         {Q, true, 0, S, Hold, false},  // drawn: maybe the middle of a redraw
         {T, false, 0, S, Deliver, true},
     }},
    {"a key read waiting: mouse changes do not hold input back there",
     {
         {R, true, 0, M, Deliver, true},
         {R, false, 0, P, Deliver, true},
         {R, false, 0, S, Deliver, true},
         {R, false, 0, K, Deliver, true},
         {R, false, 1, K, Hold, true},
     }},
    {"a mouse-only loop after the cursor caught up is finished at once",
     {
         {T, false, 0, PendingInput::Step, None, true},
         {Q, false, 0, PendingInput::Step, None, true},
         {Q, false, 0, S, Deliver, true},
         {Q, true, 0, S, Hold, false},
         {Q, false, 0, S, Hold, false},
     }},
    {"a mouse query in the middle of the cursor's move",
     {
         {T, false, 0, M, Deliver, true},
         {Q, false, 0, P, Hold, false},  // reads the move
         {Q, true, 0, P, Hold, false},   // the cursor taken off, the mouse read again
         {Q, true, 0, P, Hold, false},   // the cursor drawn, the loop's query
         {T, false, 0, P, Deliver, true},
         {Q, false, 0, U, Hold, false},    // reads the press
         {Q, true, 0, U, Deliver, false},  // the release wait: the release goes
     }},
    {"a long button hold: input after eight mouse-only queries, none after drawing",
     {
         {T, false, 0, P, Deliver, true},
         {Q, false, 0, M, Hold, false},  // reads the press
         {Q, true, 0, M, Hold, false},   // cursor red; the release wait begins
         {Q, false, 0, M, Hold, false},  // a move after a press waits for a finished screen
         {Q, false, 0, M, Hold, false},
         {Q, false, 0, M, Hold, false},
         {Q, false, 0, M, Hold, false},
         {Q, false, 0, M, Hold, false},
         {Q, false, 0, M, Deliver, true},  // the eighth query in a row, read at once
         {Q, false, 0, S, Deliver, true},
         {Q, false, 0, U, Deliver, true},
         {Q, true, 0, S, Hold, false},  // after the release: the cursor's move
         {Q, true, 0, S, Hold, false},
         {T, false, 0, S, Deliver, true},
     }},
    {"a move after a release waits for the program's answer to it",
     {
         {T, false, 0, P, Deliver, true},
         {Q, false, 0, U, Hold, false},
         {Q, true, 0, U, Deliver, false},
         {Q, false, 0, M, Hold, false},  // reads the release
         {Q, true, 0, M, Hold, false},   // the cursor's move to where it came up
         {Q, true, 0, M, Hold, false},
         {T, false, 0, M, Deliver, true},
         {Q, false, 0, M, Hold, false},    // reads it
         {Q, true, 0, M, Deliver, false},  // a move after a move goes at once
     }},
    {"keys waiting do not hold a mouse-only loop's input",
     {
         {T, false, 2, M, Hold, true},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Hold, false},
         {Q, false, 2, M, Deliver, true},
     }},
};

std::string Describe(const Sequence& sequence, std::size_t failedAt) {
    std::ostringstream out;
    out << sequence.name << "\n";
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
        const Step& s = sequence.steps[i];
        out << (i == failedAt ? " -> " : "    ") << i << ": " << KindName(s.kind)
            << (s.drawn ? ", drawn" : "") << ", keys " << s.keysWaiting << "; "
            << InputName(s.pending) << " "
            << (s.want == Hold      ? "held"
                : s.want == Deliver ? "delivered"
                                    : "-")
            << (s.finished ? ", finished" : ", not finished") << "\n";
    }
    return out.str();
}

TEST(InputPacer, DecidesAtEachPollOfTheReadersLoops) {
    for (const Sequence& sequence : Sequences) {
        InputPacer pacer;
        std::uint64_t changes = 1;
        pacer.poll({T, 0, changes});  // the screen is set up
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            changes += step.drawn ? 1 : 0;
            pacer.poll({step.kind, static_cast<std::size_t>(step.keysWaiting), changes});
            const bool deliver = pacer.mayDeliver(step.pending);
            const bool finished = pacer.finished();
            const bool expected = step.want == Deliver;
            if ((step.want != None && deliver != expected) || finished != step.finished) {
                ADD_FAILURE() << "at step " << i << " the pacer says "
                              << (deliver ? "deliver" : "hold")
                              << (finished ? ", finished" : ", not finished") << "\n"
                              << Describe(sequence, i);
                break;
            }
            if (deliver && step.want == Deliver) {
                pacer.delivered(step.pending);
            }
        }
    }
}

TEST(InputPacer, GivesUpAfterTheStallLimitOfBlockedPollsInARow) {
    InputPacer pacer(3);
    pacer.poll({T, 1, 0});
    pacer.poll({T, 1, 0});
    EXPECT_FALSE(pacer.stalled());
    pacer.poll({T, 1, 0});
    EXPECT_TRUE(pacer.holding());
    EXPECT_TRUE(pacer.stalled());
    pacer.poll({T, 0, 0});  // taken: the count starts again
    EXPECT_FALSE(pacer.stalled());
    EXPECT_EQ(pacer.blockedPolls(), 0U);
}

}  // namespace
}  // namespace zx::frontend
