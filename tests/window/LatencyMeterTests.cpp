#include <gtest/gtest.h>

#include <sstream>

#include "frontends/window/LatencyMeter.h"

namespace zx::window {
namespace {

TEST(LatencyMeter, ReportsFromTheKeyEventToThePresentOfTheChangedScreen) {
    std::ostringstream out;
    LatencyMeter meter(out);
    meter.keyDelivered(1000);
    meter.keyRead(1500, 10);
    meter.presented(3000, 4000, 10);  // nothing drawn since the read: not this key's screen
    EXPECT_EQ(out.str(), "");
    meter.presented(5000, 9000, 12);
    EXPECT_EQ(out.str(),
              "zandrex: key to screen 8.0 ms (waiting for the read 0.5 ms, drawing 3.5 ms, "
              "present 4.0 ms)\n");
    out.str("");
    // A key that changes nothing is passed over by the next one.
    meter.keyDelivered(20000);
    meter.keyDelivered(21000);
    meter.keyRead(20500, 20);
    meter.keyRead(22000, 20);
    meter.presented(23000, 24000, 30);
    EXPECT_NE(out.str().find("key to screen 3.0 ms"), std::string::npos);
    out.str("");
    meter.summary();
    EXPECT_EQ(out.str(), "zandrex: 2 keys, key to screen median 8.0 ms, worst 8.0 ms\n");
}

}  // namespace
}  // namespace zx::window
