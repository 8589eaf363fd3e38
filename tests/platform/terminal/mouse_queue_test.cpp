// The mouse driver's state: button changes kept until a read sees them, moves
// folded together, the limits, and the wheel's steps handed out one at a time
// at the pace of the clock the test passes in.
#include "platform/terminal/mouse_queue.h"

#include <gtest/gtest.h>

#include "platform/terminal/key_queue.h"

namespace morlanta {
namespace {

constexpr KeyWord kGrayUp = 0x48E0, kGrayDown = 0x50E0;

MouseState At(int col, int row, uint8_t buttons = 0) { return MouseState{buttons, col, row}; }

TEST(MouseQueue, APressAndItsReleaseInOneReadAreBothSeen) {
    MouseQueue q;
    q.Report(At(20, 3, kMouseLeft));
    q.Report(At(20, 3, 0));
    EXPECT_EQ(q.Queued(), 2);
    q.Advance();
    EXPECT_EQ(q.State().buttons, kMouseLeft);
    EXPECT_EQ(q.State().col, 20);
    q.Advance();
    EXPECT_EQ(q.State().buttons, 0);
    q.Advance();  // nothing more waits: the state stays
    EXPECT_EQ(q.State().buttons, 0);
    EXPECT_EQ(q.State().row, 3);
}

TEST(MouseQueue, MovesWithTheSameButtonsReplaceOneAnother) {
    MouseQueue q;
    // Nothing waits: a move is the state at once.
    q.Report(At(5, 6));
    EXPECT_EQ(q.Queued(), 0);
    EXPECT_EQ(q.State().col, 5);
    // A drag: the moves after the press fold into the last change.
    q.Report(At(5, 6, kMouseRight));
    q.Report(At(7, 6, kMouseRight));
    q.Report(At(9, 8, kMouseRight));
    EXPECT_EQ(q.Queued(), 1);
    q.Advance();
    EXPECT_EQ(q.State().col, 9);
    EXPECT_EQ(q.State().row, 8);
    EXPECT_EQ(q.State().buttons, kMouseRight);
}

TEST(MouseQueue, AFullQueueGivesUpItsOldestChange) {
    MouseQueue q;
    for (int i = 0; i < MouseQueue::kCapacity + 2; ++i) q.Report(At(i, 0, i % 2 == 0 ? kMouseLeft : 0));
    EXPECT_EQ(q.Queued(), MouseQueue::kCapacity);
    q.Advance();
    EXPECT_EQ(q.State().col, 2);  // changes 0 and 1 gave way
    while (q.Queued() > 0) q.Advance();
    EXPECT_EQ(q.State().col, MouseQueue::kCapacity + 1);
}

TEST(MouseQueue, ThePointerStaysInsideTheLimits) {
    MouseQueue q;
    q.SetLimits(10, 20, 2, 4);
    q.MoveTo(0, 0);
    EXPECT_EQ(q.State().col, 10);
    EXPECT_EQ(q.State().row, 2);
    q.Report(At(79, 24, kMouseLeft));
    q.Advance();
    EXPECT_EQ(q.State().col, 20);
    EXPECT_EQ(q.State().row, 4);
    // Limits drawn the wrong way round hold the pointer on the first cell.
    q.SetLimits(30, 25, 9, 9);
    EXPECT_EQ(q.State().col, 30);
    EXPECT_EQ(q.State().row, 9);
}

TEST(MouseQueue, LosingTheFocusDropsWhatWaitsAndReleasesTheButtons) {
    MouseQueue q;
    q.Report(At(1, 1, kMouseLeft));
    q.Advance();
    q.Report(At(1, 1, 0));
    q.Wheel(kGrayDown);
    q.Forget();
    EXPECT_EQ(q.Queued(), 0);
    EXPECT_EQ(q.State().buttons, 0);
    EXPECT_FALSE(q.WheelPending());
    KeyWord k = 0;
    EXPECT_FALSE(q.TakeWheelStep(1000, k));
}

TEST(MouseQueue, WheelStepsComeOneAtATimeAtTheirPace) {
    MouseQueue q;
    KeyWord k = 0;
    EXPECT_EQ(q.MsUntilWheelStep(0), -1);
    EXPECT_FALSE(q.TakeWheelStep(0, k));
    for (int i = 0; i < 3; ++i) q.Wheel(kGrayDown);
    // {time of the ask, a step handed out, what waits after it}
    struct Ask {
        int64_t ms;
        bool step;
        int untilNext;
    };
    const Ask asks[] = {
        {1000, true, 30},   // the first step at once
        {1010, false, 20},  // too soon
        {1029, false, 1},
        {1030, true, 30},
        {1100, true, -1},   // late is fine; that was the last
        {1200, false, -1},
    };
    for (const Ask& a : asks) {
        k = 0;
        EXPECT_EQ(q.TakeWheelStep(a.ms, k), a.step) << a.ms;
        if (a.step) {
            EXPECT_EQ(k, kGrayDown) << a.ms;
        }
        EXPECT_EQ(q.MsUntilWheelStep(a.ms), a.untilNext) << a.ms;
    }
}

TEST(MouseQueue, TurningTheWheelBackDropsTheStepsStillWaiting) {
    MouseQueue q;
    for (int i = 0; i < 3; ++i) q.Wheel(kGrayDown);
    KeyWord k = 0;
    ASSERT_TRUE(q.TakeWheelStep(0, k));
    for (int i = 0; i < 3; ++i) q.Wheel(kGrayUp);
    int ups = 0;
    for (int64_t ms = 30; q.TakeWheelStep(ms, k); ms += 30) {
        EXPECT_EQ(k, kGrayUp);
        ++ups;
    }
    EXPECT_EQ(ups, 3);
}

TEST(MouseQueue, AFastWheelKeepsAtMostItsCapOfSteps) {
    MouseQueue q;
    for (int i = 0; i < 100; ++i) q.Wheel(kGrayDown);
    int steps = 0;
    KeyWord k = 0;
    for (int64_t ms = 0; q.TakeWheelStep(ms, k); ms += 30) ++steps;
    EXPECT_EQ(steps, MouseQueue::kMaxWheelSteps);
}

// The console's loop in miniature: a command runs while the wheel turns, the
// flush after it empties the keyboard buffer, and the idle waits that follow
// hand the steps out. None of the three is lost to the flush.
TEST(MouseQueue, StepsThatCameDuringACommandSurviveTheFlushAndComeFromTheIdleWaits) {
    MouseQueue mouse;
    KeyQueue keys;
    auto idleWait = [&](int64_t ms) {
        KeyWord step = 0;
        if (keys.Empty() && mouse.TakeWheelStep(ms, step)) keys.Push(step);
    };
    // During the command: a notch down, and a key typed meanwhile.
    for (int i = 0; i < 3; ++i) mouse.Wheel(kGrayDown);
    keys.Push(0x1E61);
    // The flush.
    KeyWord k = 0;
    while (keys.Pop(k)) EXPECT_EQ(k, 0x1E61);
    EXPECT_TRUE(mouse.WheelPending());
    // The idle waits, each followed by the read of the key it handed out.
    int downs = 0;
    for (int64_t ms = 500; ms < 700; ms += 10) {
        idleWait(ms);
        if (keys.Pop(k)) {
            EXPECT_EQ(k, kGrayDown);
            ++downs;
        }
    }
    EXPECT_EQ(downs, 3);
}

}  // namespace
}  // namespace morlanta
