#include "tools/synthetic/bomb_factory_makers.h"

namespace quorvel::tools::bomb_factory_writer {

namespace {

// Ticks the reach is held after the arm action, before the player stands again.
constexpr int kReachHold = 6;
// Ticks between the flips of an armed bomb's spark.
constexpr int kSparkFlip = 12;
constexpr int kBlastStep = 4;

}  // namespace

AssembledScript makeScript() {
    ScriptAssembler s(kBombScriptRoots);
    // The actions: the reach shows at once, the arm acts on the same tick.
    const auto action = [&](int root, int frame) {
        s.root(root);
        s.step(kCommandFrame, frame);
        s.step(kCommandArmAction);
        s.wait(kReachHold);
        s.last(kCommandState, kStatePlayer);
    };
    action(kRootBlowUpEven, kFrameReachLeft);
    action(kRootBlowUpOdd, kFrameReachRight);
    action(kRootDisarmEven, kFrameReachLeft);
    action(kRootDisarmOdd, kFrameReachRight);

    // The spark on an armed bomb's fuse jumps from side to side.
    s.root(kRootArmedBomb);
    s.wait(kSparkFlip);
    s.step(kCommandToggleFlip);
    s.last(kCommandEnd);

    s.root(kRootExplosion);
    s.step(kCommandDuration, kBlastStep);
    for (int size = 0; size < 3; ++size) {
        s.step(kCommandFrame, kFrameBlastFirst + size);
        s.step(kCommandWait);
    }
    s.last(kCommandRemove);

    return s.finish();
}

}  // namespace quorvel::tools::bomb_factory_writer
