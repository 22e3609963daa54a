#pragma once

#include "selfcheck/selfcheck_report.h"

namespace quorvel {

// Settles hand-made stunt results into campaigns built in memory and checks
// savings, days, difficulties, lives, turn order and completion. Needs no
// package; writes "campaign-test.txt" into the current directory.
SelfCheckResult runCampaignSelfCheck();

}  // namespace quorvel
