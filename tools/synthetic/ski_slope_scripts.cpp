#include "tools/synthetic/ski_slope_makers.h"

namespace quorvel::tools::ski_slope_writer {

namespace {

// How long a turn's picture holds before the next turn may start.
constexpr int kTurnTicks = 3;
constexpr int kBlinkTicks = 3;

}  // namespace

AssembledScript makeScript() {
    ScriptAssembler s(kSkiScriptRoots);

    s.root(kRootStraightenFromTwo);
    s.step(kCommandFrame, kFrameStraightening);
    s.wait(kTurnTicks);
    s.step(kCommandFrame, kFrameSkiing);
    s.last(kCommandEnd);

    s.root(kRootStraightenFromOne);
    s.step(kCommandFrame, kFrameSkiing);
    s.wait(kTurnTicks);
    s.last(kCommandEnd);

    s.root(kRootTurnOne);
    s.step(kCommandFrame, kFrameTurnOne);
    s.wait(kTurnTicks);
    s.last(kCommandEnd);

    s.root(kRootTurnTwo);
    s.step(kCommandFrame, kFrameTurnTwo);
    s.wait(kTurnTicks);
    s.last(kCommandEnd);

    // A taken flag droops, blinks and is removed before it can leave the
    // screen, so its placement never spawns it again.
    const auto takenFlag = [&](int root, int frame) {
        s.root(root);
        s.step(kCommandFrame, frame);
        s.step(kCommandEffect, 5);
        s.loop(3, [&] {
            s.step(kCommandDuration, kBlinkTicks);
            s.step(kCommandToggleHidden);
        });
        s.last(kCommandRemove);
    };
    takenFlag(kRootFlagTenTaken, kFrameFlagTenTaken);
    takenFlag(kRootFlagFiveTaken, kFrameFlagFiveTaken);

    s.root(kRootBonusTaken);
    s.step(kCommandFrame, kFrameBonusOpened);
    s.wait(8);
    s.last(kCommandRemove);

    // Snow sprays puff up and vanish.
    s.root(kRootOnce);
    for (int puff = 0; puff < 3; ++puff) {
        s.step(kCommandFrame, kFrameFirstSpray + puff);
        s.step(kCommandMoveY, -8);
        s.wait(4);
    }
    s.last(kCommandRemove);

    // A trap glints now and then; the state starts it again once it ends.
    s.root(kRootLoopFirst);
    s.step(kCommandFrame, kFrameTrap);
    s.wait(40);
    s.step(kCommandFrame, kFrameTrapGlint);
    s.wait(6);
    s.last(kCommandEnd);

    // The bonus pop-up rises and goes.
    s.root(kRootLoopSecond);
    s.step(kCommandDuration, 1);
    s.loop(24, [&] { s.step(kCommandMoveY, -12); });
    s.last(kCommandRemove);

    // The skier sinks into the trap and tumbles out of sight; the rules hide
    // it when the fall is over.
    s.root(kRootTrapFall);
    s.step(kCommandEffect, 12);
    s.step(kCommandFrame, kFrameSinking);
    s.wait(30);
    s.step(kCommandFrame, kFrameSunk);
    s.wait(30);
    s.step(kCommandFrame, kFrameTumbling);
    s.wait(40);
    s.step(kCommandFrame, kFrameBuried);
    s.last(kCommandEnd);

    return s.finish();
}

}  // namespace quorvel::tools::ski_slope_writer
