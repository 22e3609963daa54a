#include "tools/synthetic/air_bumper_makers.h"

namespace quorvel::tools::air_bumper_writer {

AssembledScript makeScript() {
    ScriptAssembler s(kAirScriptRoots);

    // The crash: two spins whose frames stream while the craft falls
    // through the strip, then the sound of its end. Its length in ticks
    // follows the chunk transfers, so it decides whether a recovery has to
    // wait for it.
    s.root(kRootCrash);
    s.step(kCommandEffect, kEffectCrash);
    s.step(kCommandFrame, kFrameSteep);
    s.step(kCommandDuration, 12);
    s.step(kCommandWait);
    for (int spin = 0; spin < 2; ++spin) {
        s.step(kCommandFrame, kFrameCrashSpin);
        s.step(kCommandWait);
        s.step(kCommandFrame, kFrameCrashTumble);
        s.step(kCommandWait);
    }
    s.step(kCommandDuration, 0);
    s.step(kCommandWait);
    s.step(kCommandEffect, kEffectCrashOver);
    s.last(kCommandEnd);

    s.root(kRootRecovery);
    s.step(kCommandEffect, kEffectRecovery);
    s.step(kCommandFrame, kFrameRecoverySpin);
    s.wait(8);
    s.step(kCommandFrame, kFrameRecoveryLevel);
    s.wait(36);
    s.last(kCommandState, kStatePlay);

    // Knocked-away scenery tumbles until it leaves the screen.
    s.root(kRootKnockedAway);
    s.step(kCommandFrame, kFrameBirdTumbling);
    s.step(kCommandDuration, 3);
    s.label("tumble");
    s.step(kCommandToggleFlip);
    s.step(kCommandWait);
    s.jump("tumble");

    const auto twoFrames = [&](int root, int first, int firstTicks, int second, int secondTicks) {
        s.root(root);
        s.step(kCommandFrame, first);
        s.wait(firstTicks);
        s.step(kCommandFrame, second);
        s.wait(secondTicks);
        s.last(kCommandEnd);
    };
    twoFrames(kRootLoopA, kFrameBoost, 6, kFrameBoost + 1, 6);

    // The start sign beside the camera's corner, gone once play begins.
    s.root(kRootFollowCamera);
    s.step(kCommandFrame, kFrameSignReady);
    s.wait(200);
    s.step(kCommandFrame, kFrameSignGo);
    s.wait(60);
    s.last(kCommandRemove);

    s.root(kRootStartOnce);
    s.step(kCommandFrame, kFrameSpark);
    s.wait(3);
    s.step(kCommandFrame, kFrameSpark + 1);
    s.step(kCommandWait);
    s.step(kCommandFrame, kFrameSpark + 2);
    s.step(kCommandWait);
    s.last(kCommandRemove);

    s.root(kRootDrifting);
    s.step(kCommandDuration, 2);
    s.label("drift");
    s.step(kCommandMoveX, 6);
    s.step(kCommandWait);
    s.jump("drift");

    twoFrames(kRootLoopB, kFramePickup, 20, kFramePickup + 1, 6);

    s.root(kRootRising);
    s.step(kCommandMoveX, 8);
    s.wait(6);
    s.step(kCommandMoveX, -8);
    s.step(kCommandWait);
    s.last(kCommandEnd);

    twoFrames(kRootWalker, kFrameWalker, 8, kFrameWalker + 1, 8);

    // A walker hit by a moving craft drops out of the course.
    s.root(kRootWalkerHit);
    s.step(kCommandFrame, kFrameWalkerHit);
    s.step(kCommandDuration, 1);
    s.loop(24, [&] { s.step(kCommandMoveYPixels, 3); });
    s.last(kCommandRemove);

    twoFrames(kRootLoopC, kFrameHeart, 10, kFrameHeart + 1, 10);
    twoFrames(kRootLoopD, kFrameMine, 24, kFrameMine + 1, 8);

    return s.finish();
}

}  // namespace quorvel::tools::air_bumper_writer
