#include "tools/synthetic/cruise_missile_makers.h"

namespace quorvel::tools::cruise_missile_writer {

namespace {

constexpr std::int32_t kEffectWreck = 14;
constexpr std::int32_t kEffectOnTarget = 10;
constexpr std::int32_t kDronePatrol = 32;   // pixels each way
constexpr std::int32_t kBalloonDrift = 12;  // half-pixel steps each way

// Shows a frame and waits.
void show(ScriptAssembler& s, std::int32_t frame, std::int32_t ticks) {
    s.step(kCommandFrame, frame);
    s.wait(ticks);
}

}  // namespace

AssembledScript makeScript() {
    ScriptAssembler s(kCruiseScriptRoots);

    // A smoke puff grows and goes.
    s.root(kRootLoopA);
    show(s, kFrameSmokeFirst, 6);
    show(s, kFrameSmokeFirst + 1, 6);
    show(s, kFrameSmokeFirst + 2, 8);
    s.last(kCommandRemove);

    // The target blinks.
    s.root(kRootLoopB);
    show(s, kFrameTarget, 20);
    show(s, kFrameTargetLit, 20);
    s.last(kCommandEnd);

    s.root(kRootAttractor);
    show(s, kFrameMagnet, 8);
    show(s, kFrameMagnetPulling, 8);
    s.last(kCommandEnd);

    // The drone patrols left and back, its rotor turning, facing its way.
    s.root(kRootLoopC);
    s.step(kCommandFrame, kFrameDrone);
    s.step(kCommandDuration, 1);
    for (const std::int32_t step : {-16, 16}) {
        s.loop(kDronePatrol, [&] {
            s.step(kCommandMoveX, step);
            s.step(kCommandFrame, kFrameDroneTurning);
            s.step(kCommandWait);
            s.step(kCommandFrame, kFrameDrone);
        });
        s.step(kCommandToggleFlip);
    }
    s.last(kCommandEnd);

    // The balloon drifts up and down.
    s.root(kRootLoopD);
    s.step(kCommandDuration, 4);
    s.step(kCommandFrame, kFrameBalloonRising);
    s.loop(kBalloonDrift, [&] { s.step(kCommandMoveY, -8); });
    s.step(kCommandFrame, kFrameBalloonSinking);
    s.loop(kBalloonDrift, [&] { s.step(kCommandMoveY, 8); });
    s.last(kCommandEnd);

    s.root(kRootSpringWaiting);
    show(s, kFrameSpringReady, 40);
    s.last(kCommandEnd);

    s.root(kRootSparkEmitter);
    show(s, kFrameVent, 12);
    show(s, kFrameVentGlowing, 12);
    s.last(kCommandEnd);

    // A touched spring bounces back and is ready again.
    s.root(kRootSpringSprung);
    show(s, kFrameSprungSpring, 6);
    show(s, kFrameSpringExtended, 6);
    show(s, kFrameSpringReady, 6);
    s.last(kCommandState, kStateSpringWaiting);

    // The missile tumbles after an obstacle and bursts.
    s.root(kRootWreck);
    s.step(kCommandEffect, kEffectWreck);
    s.loop(2, [&] {
        show(s, kFrameWreckFirst, 6);
        s.step(kCommandFrame, kFrameWreckFirst + 1);
    });
    show(s, kFrameImpact, 20);
    s.last(kCommandState, kStateWreckDecided);

    // The missile flashes in the target.
    s.root(kRootOnTarget);
    s.step(kCommandEffect, kEffectOnTarget);
    s.step(kCommandDuration, 4);
    s.loop(6, [&] {
        for (int flash = 0; flash < 3; ++flash) {
            s.step(kCommandFrame, kFrameOnTargetFirst + flash);
            s.step(kCommandWait);
        }
        s.step(kCommandFrame, kFrameOnTargetFirst + 3);
    });
    s.last(kCommandState, kStateOnTargetDecided);

    return s.finish();
}

}  // namespace quorvel::tools::cruise_missile_writer
