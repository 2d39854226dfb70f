// The timer component: ticks while enabled, and stopping or freeing it inside its own handler.
#include <gtest/gtest.h>

#include "platform/timer.h"
#include "ui_test_support.h"

namespace kestrel::test {
namespace {

using namespace platform;

// Each test creates its timers under the fixture's owner, hooks OnTimer to a lambda counting into
// a local, then pumps and looks at the count. Waits for ticks end on a count, while checks for
// silence pump for a fixed time. Enabled() and Running() differ: an enabled timer with interval 0
// does not run.
class TimerTest : public UiTest {
protected:
    Component owner{nullptr};
};

TEST_F(TimerTest, TicksRepeatedlyWhileEnabled) {
    auto& timer = owner.Create<Timer>();
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(10);
    EXPECT_TRUE(timer.Running());
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }, 3000));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    // The count may already be past 3, so the comparison needs the value at the moment of
    // stopping.
    const int stopped = ticks;
    PumpFor(100);
    EXPECT_EQ(ticks, stopped);
}

// Made disabled, a timer never runs (no system timer is set for it) until it is enabled.
TEST_F(TimerTest, MadeDisabledRunsOnlyOnceEnabled) {
    auto& timer = owner.Create<Timer>(false);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(timer.Running());
    timer.SetInterval(10);
    EXPECT_FALSE(timer.Running());
    PumpFor(60);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Running());
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }, 3000));
}

// None of these settings lets the timer tick.
TEST_F(TimerTest, DoesNotTickWhenDisabledOrWithoutInterval) {
    struct Case {
        const char* name;
        bool enabled;
        UINT interval;
    };
    const Case cases[] = {{"disabled", false, 10}, {"interval 0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& timer = owner.Create<Timer>();
        int ticks = 0;
        timer.OnTimer = [&] { ++ticks; };
        timer.SetEnabled(c.enabled);
        timer.SetInterval(c.interval);
        EXPECT_FALSE(timer.Running());
        PumpFor(80);
        EXPECT_EQ(ticks, 0);
        // The handler holds a reference to this iteration's ticks, so the timer must go before
        // that local does.
        owner.Free(&timer);
    }
}

TEST_F(TimerTest, StopsItselfInItsOwnHandler) {
    auto& timer = owner.Create<Timer>();
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        timer.SetEnabled(false);
    };
    timer.SetInterval(10);
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }, 3000));
    PumpFor(100);
    // Pumping for 100 at an interval of 10 leaves room for several more ticks, so exactly 1 shows
    // the handler's stop held.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Enabled());
    // And starts again.
    timer.SetEnabled(true);
    // Equality is enough because the handler disables the timer again on this tick, holding the
    // count at 2.
    EXPECT_TRUE(PumpUntil([&] { return ticks == 2; }, 3000));
}

TEST_F(TimerTest, IsFreedInItsOwnHandler) {
    auto* timer = &owner.Create<Timer>();
    int ticks = 0;
    timer->OnTimer = [&] {
        ++ticks;
        owner.Free(timer);
    };
    timer->SetInterval(10);
    EXPECT_TRUE(PumpUntil([&] { return ticks > 0; }, 3000));
    PumpFor(100);
    EXPECT_EQ(ticks, 1);
    // The timer pointer dangles after Free, so the outcome is read from the owner instead.
    EXPECT_EQ(owner.ComponentCount(), 0u);
}

TEST_F(TimerTest, TimersTickIndependently) {
    auto& fast = owner.Create<Timer>();
    auto& slow = owner.Create<Timer>();
    int fastTicks = 0, slowTicks = 0;
    fast.OnTimer = [&] { ++fastTicks; };
    slow.OnTimer = [&] { ++slowTicks; };
    fast.SetInterval(10);
    slow.SetInterval(400);
    EXPECT_TRUE(PumpUntil([&] { return fastTicks >= 5; }, 3000));
    // Compared with fastTicks rather than 0, since a slow run may reach 400 before the fifth fast
    // tick.
    EXPECT_LT(slowTicks, fastTicks);
    slow.SetInterval(10);  // a new interval takes effect
    EXPECT_TRUE(PumpUntil([&] { return slowTicks >= 3; }, 3000));
}

}  // namespace
}  // namespace kestrel::test
