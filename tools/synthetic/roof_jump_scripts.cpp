/*
 * Writes every animation script of the synthetic game into one command table through a
 * ScriptAssembler. Each block names a root, lists its commands, and closes with a final command or
 * a jump back to its own label. Scripts hand control back to the game's rules by setting a state,
 * as the jump does when it ends in falling.
 */
#include "tools/synthetic/roof_jump_makers.h"

namespace quorvel::tools::roof_jump_writer {

AssembledScript makeScript() {
    ScriptAssembler s(kRoofScriptRoots);
    // One stride onto the roof: the player is ready three ticks after the
    // camera arrives (tick 399), so a press from then on jumps on its own tick.
    s.root(kRootWalkIn);
    s.step(kCommandFrame, kFrameWalking);
    s.step(kCommandMoveX, 256);
    s.last(kCommandState, kStateOnRoof);

    s.root(kRootJump);
    s.step(kCommandFrame, kFrameTakeOff);
    s.wait(8);
    s.step(kCommandStunt);
    s.last(kCommandState, kStateFalling);

    s.root(kRootWalkLeft);
    s.step(kCommandClearFlip);
    s.step(kCommandMoveX, -16);
    s.last(kCommandEnd);

    s.root(kRootWalkRight);
    s.step(kCommandSetFlip);
    s.step(kCommandMoveX, 16);
    s.last(kCommandEnd);

    // The four posture changes differ only in root and frame; each shows its frame for four ticks
    // and ends without setting a state.
    const auto postureChange = [&](int root, int frame) {
        s.root(root);
        s.step(kCommandFrame, frame);
        s.wait(4);
        s.last(kCommandEnd);
    };
    postureChange(kRootToNeutralFromHeadFirst, kFrameToNeutralFromHeadFirst);
    postureChange(kRootToUpright, kFrameToUpright);
    postureChange(kRootToHeadFirst, kFrameToHeadFirst);
    postureChange(kRootToNeutralFromUpright, kFrameToNeutralFromUpright);

    s.root(kRootObstacleIdle);
    // The jump back here makes the script endless. Label names are shared by the whole table, so
    // each endless script needs a name of its own.
    s.label("sway");
    s.step(kCommandFrame, kFrameFlowerPot);
    s.wait(20);
    s.step(kCommandFrame, kFrameFlowerPotNodding);
    s.wait(20);
    s.jump("sway");

    s.root(kRootObstacleBroken);
    s.step(kCommandFrame, kFrameFlowerPotBroken);
    s.last(kCommandEnd);

    s.root(kRootObstacleHit);
    s.step(kCommandFrame, kFrameFlowerPotBroken);
    // The loop waits the current duration after each pass, so it is set first. Twenty passes of 32
    // move the broken pot 640 units down in 20 ticks.
    s.step(kCommandDuration, 1);
    s.loop(20, [&] { s.step(kCommandMoveY, 32); });
    s.last(kCommandRemove);

    s.root(kRootKnockOut);
    s.step(kCommandFrame, kFrameKnockedOut);
    s.last(kCommandState, kStateKnockedOut);

    s.root(kRootRopeIdle);
    s.label("dangle");
    s.step(kCommandFrame, kFrameRope);
    s.wait(16);
    s.step(kCommandFrame, kFrameRopeSwung);
    s.wait(16);
    s.jump("dangle");

    s.root(kRootAwningShake);
    s.step(kCommandFrame, kFrameAwningShakeSmall);
    s.wait(3);
    s.step(kCommandFrame, kFrameAwningShakeLarge);
    s.wait(3);
    s.step(kCommandFrame, kFrameAwning);
    s.last(kCommandEnd);

    s.root(kRootBounce);
    s.step(kCommandFrame, kFrameBouncing);
    s.wait(6);
    s.last(kCommandState, kStateFalling);

    s.root(kRootPlaneFlight);
    s.label("flight");
    s.step(kCommandFrame, kFramePlane);
    s.wait(4);
    s.step(kCommandFrame, kFramePlanePropeller);
    s.wait(4);
    s.jump("flight");

    s.root(kRootPlayerSwing);
    // Matches the 30 ticks in the rope's own swing script below, so a change to one length calls
    // for the same change to the other if they are to end together.
    s.wait(30);
    s.last(kCommandEnd);

    s.root(kRootRopeSwing);
    s.step(kCommandFrame, kFrameRopeSwung);
    s.wait(30);
    s.step(kCommandFrame, kFrameRope);
    s.last(kCommandEnd);

    s.root(kRootRopeSnap);
    s.step(kCommandFrame, kFrameRopeSnapped);
    s.step(kCommandDuration, 1);
    // Forty passes drop the rope 1920 units in 40 ticks before it is removed.
    s.loop(40, [&] { s.step(kCommandMoveY, 48); });
    s.last(kCommandRemove);

    s.root(kRootCrash);
    s.step(kCommandEffect, 4);
    s.step(kCommandFrame, kFrameCrashing);
    // Two waits of 60 put the countdown 120 ticks after the crash begins.
    s.wait(60);
    s.step(kCommandFrame, kFrameCrashed);
    s.wait(60);
    s.last(kCommandState, kStateCountdownStart);

    s.root(kRootFirstEffect + kEffectSparkle);
    s.step(kCommandFrame, kFrameSparkleSmall);
    s.wait(3);
    s.step(kCommandFrame, kFrameSparkleMedium);
    s.wait(3);
    s.step(kCommandFrame, kFrameSparkleLarge);
    s.wait(3);
    s.last(kCommandRemove);

    s.root(kRootFirstEffect + kEffectShoe);
    s.step(kCommandDuration, 2);
    // Twelve passes of two ticks lift the shoe 384 units in 24 ticks; it then rests for 30 before
    // the countdown state.
    s.loop(12, [&] { s.step(kCommandMoveY, -32); });
    s.wait(30);
    s.last(kCommandState, kStateCountdownStart);

    s.root(kRootFirstEffect + kEffectLimbs);
    s.step(kCommandDuration, 2);
    // Eight toggles are an even number, so the piece ends facing the way it began.
    s.loop(8, [&] {
        s.step(kCommandMoveY, -16);
        s.step(kCommandToggleFlip);
    });
    s.last(kCommandEnd);

    s.root(kRootFirstEffect + kEffectTwinkle);
    s.label("twinkle");
    s.step(kCommandFrame, kFrameTwinkleBright);
    s.wait(8);
    s.step(kCommandFrame, kFrameTwinkleDim);
    s.wait(8);
    s.jump("twinkle");

    s.root(kRootFirstEffect + kEffectBlink);
    // The second toggle undoes the first, leaving the piece as visible as it was before.
    s.step(kCommandToggleHidden);
    s.wait(10);
    s.step(kCommandToggleHidden);
    s.last(kCommandEnd);

    // Throws if one of the kRoofScriptRoots roots was not given above.
    return s.finish();
}

}  // namespace quorvel::tools::roof_jump_writer
