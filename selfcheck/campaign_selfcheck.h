#pragma once

#include "selfcheck/selfcheck_report.h"

namespace quorvel {

inline constexpr SuiteTexts kCampaignSuiteTexts{
    .reportName = "campaign-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d campaign rule assertions. UI integration is tested separately.\n",
};

// Settles hand-made stunt results into campaigns built in memory and checks
// savings, days, difficulties, lives, turn order and completion. Needs no
// package; writes its report into the current directory.
SelfCheckResult runCampaignSelfCheck();

}  // namespace quorvel
