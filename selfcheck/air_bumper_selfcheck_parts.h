#pragma once

#include "foundation/roof_jump/roof_jump_data.h"
#include "selfcheck/selfcheck_report.h"
#include "stunts/air_bumper/air_bumper_game.h"

// The check groups of the Air Bumper suite, in the order the suite runs
// them: the single rules (air_bumper_selfcheck.cpp), then the crash sweep,
// the replays and the input-only runs (air_bumper_selfcheck_play.cpp).
namespace quorvel::air_bumper {

struct AirSuiteGames {
    const AirBumperData& data;
    const roof_jump::RoofJumpData& font;
    AirBumperGame& a;  // the origin, intro, flight, transfer, script, contact and replay checks
    AirBumperGame& g;  // the finish, slot, crash and input-only checks
};

// Rebuilds `game` as the constructor leaves it and starts it.
void restartGame(AirBumperGame& game, const AirBumperData& data, const roof_jump::RoofJumpData& font, int difficulty,
                 int player);

void checkCrashSweep(SelfCheckReport& report, AirSuiteGames& games);
void checkReplays(SelfCheckReport& report, AirSuiteGames& games);
void checkInputOnlyPlay(SelfCheckReport& report, AirSuiteGames& games);

}  // namespace quorvel::air_bumper
