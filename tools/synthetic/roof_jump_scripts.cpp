#include "tools/synthetic/roof_jump_makers.h"

namespace quorvel::tools::roof_jump_writer {

AssembledScript makeScript() {
    ScriptAssembler s(kRoofScriptRoots);
    s.root(kRootWalkIn);
    s.step(kCommandFrame, 1);
    s.step(kCommandDuration, 1);
    s.loop(16, [&] { s.step(kCommandMoveX, 16); });
    s.step(kCommandFrame, 0);
    s.last(kCommandState, 4);

    s.root(kRootJump);
    s.step(kCommandFrame, 5);
    s.wait(8);
    s.step(kCommandStunt);
    s.last(kCommandState, 5);

    s.root(kRootWalkLeft);
    s.step(kCommandClearFlip);
    s.step(kCommandMoveX, -16);
    s.last(kCommandEnd);

    s.root(kRootWalkRight);
    s.step(kCommandSetFlip);
    s.step(kCommandMoveX, 16);
    s.last(kCommandEnd);

    const auto postureChange = [&](int root, int frame) {
        s.root(root);
        s.step(kCommandFrame, frame);
        s.wait(4);
        s.last(kCommandEnd);
    };
    postureChange(kRootToNeutralFromHeadFirst, 10);
    postureChange(kRootToUpright, 11);
    postureChange(kRootToHeadFirst, 15);
    postureChange(kRootToNeutralFromUpright, 16);

    s.root(kRootObstacleIdle);
    s.label("sway");
    s.step(kCommandFrame, 48);
    s.wait(20);
    s.step(kCommandFrame, 49);
    s.wait(20);
    s.jump("sway");

    s.root(kRootObstacleBroken);
    s.step(kCommandFrame, 50);
    s.last(kCommandEnd);

    s.root(kRootObstacleHit);
    s.step(kCommandFrame, 50);
    s.step(kCommandDuration, 1);
    s.loop(20, [&] { s.step(kCommandMoveY, 32); });
    s.last(kCommandRemove);

    s.root(kRootKnockOut);
    s.step(kCommandFrame, 20);
    s.last(kCommandState, 24);

    s.root(kRootRopeIdle);
    s.label("dangle");
    s.step(kCommandFrame, 45);
    s.wait(16);
    s.step(kCommandFrame, 46);
    s.wait(16);
    s.jump("dangle");

    s.root(kRootAwningShake);
    s.step(kCommandFrame, 42);
    s.wait(3);
    s.step(kCommandFrame, 43);
    s.wait(3);
    s.step(kCommandFrame, 41);
    s.last(kCommandEnd);

    s.root(kRootBounce);
    s.step(kCommandFrame, 14);
    s.wait(6);
    s.last(kCommandState, 5);

    s.root(kRootPlaneFlight);
    s.label("flight");
    s.step(kCommandFrame, 51);
    s.wait(4);
    s.step(kCommandFrame, 52);
    s.wait(4);
    s.jump("flight");

    s.root(kRootPlayerSwing);
    s.wait(30);
    s.last(kCommandEnd);

    s.root(kRootRopeSwing);
    s.step(kCommandFrame, 46);
    s.wait(30);
    s.step(kCommandFrame, 45);
    s.last(kCommandEnd);

    s.root(kRootRopeSnap);
    s.step(kCommandFrame, 47);
    s.step(kCommandDuration, 1);
    s.loop(40, [&] { s.step(kCommandMoveY, 48); });
    s.last(kCommandRemove);

    s.root(kRootCrash);
    s.step(kCommandEffect, 4);
    s.step(kCommandFrame, 21);
    s.wait(60);
    s.step(kCommandFrame, 22);
    s.wait(60);
    s.last(kCommandState, 29);

    s.root(kRootFirstEffect);
    s.step(kCommandFrame, 35);
    s.wait(3);
    s.step(kCommandFrame, 36);
    s.wait(3);
    s.step(kCommandFrame, 37);
    s.wait(3);
    s.last(kCommandRemove);

    // The first body piece flies up, rests, and runs the result countdown.
    s.root(kRootFirstEffect + 1);
    s.step(kCommandDuration, 2);
    s.loop(12, [&] { s.step(kCommandMoveY, -32); });
    s.wait(30);
    s.last(kCommandState, 29);

    s.root(kRootFirstEffect + 2);
    s.step(kCommandDuration, 2);
    s.loop(8, [&] {
        s.step(kCommandMoveY, -16);
        s.step(kCommandToggleFlip);
    });
    s.last(kCommandEnd);

    s.root(kRootFirstEffect + 3);
    s.label("twinkle");
    s.step(kCommandFrame, 57);
    s.wait(8);
    s.step(kCommandFrame, 58);
    s.wait(8);
    s.jump("twinkle");

    s.root(kRootFirstEffect + 4);
    s.step(kCommandToggleHidden);
    s.wait(10);
    s.step(kCommandToggleHidden);
    s.last(kCommandEnd);

    return s.finish();
}

}  // namespace quorvel::tools::roof_jump_writer
