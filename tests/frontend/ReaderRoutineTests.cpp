#include "frontends/shared/ReaderRoutine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using zx::frontend::ReaderRoutine;

TEST(ReaderRoutine, RunsInTurnsWithItsHost) {
    std::string log;
    ReaderRoutine routine([&] {
        for (int i = 0; i < 3; ++i) {
            log += "r" + std::to_string(i);
            routine.giveBack();
        }
    });
    while (routine.resume()) {
        log += "h";
    }
    EXPECT_EQ(log, "r0hr1hr2h");
    EXPECT_TRUE(routine.ended());
    EXPECT_FALSE(routine.resume());
}

TEST(ReaderRoutine, WhatItThrowsIsThrownToTheHost) {
    ReaderRoutine routine([&] {
        routine.giveBack();
        throw std::runtime_error("broken");
    });
    EXPECT_TRUE(routine.resume());
    EXPECT_THROW(routine.resume(), std::runtime_error);
    EXPECT_TRUE(routine.ended());
}

TEST(ReaderRoutine, OneLeftWaitingIsUnwoundWhenItGoes) {
    struct Marker {
        bool& unwound;
        ~Marker() { unwound = true; }
    };
    bool unwound = false;
    bool ranOn = false;
    {
        ReaderRoutine routine([&] {
            Marker marker{unwound};
            routine.giveBack();
            ranOn = true;
        });
        EXPECT_TRUE(routine.resume());
    }
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(ranOn);
    // One never resumed never runs.
    bool ran = false;
    {
        ReaderRoutine idle([&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

}  // namespace
