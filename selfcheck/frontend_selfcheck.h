#pragma once

#include "frontend/front_end.h"
#include "frontend/ui_data.h"
#include "selfcheck/selfcheck_report.h"

namespace quorvel {

inline constexpr SuiteTexts kFrontEndSuiteTexts{
    .reportName = "ui-test.txt",
    .failureFormat = "FAIL after %d assertions: %s\n",
    .passFormat = "PASS: %d UI flow/text assertions. Full original presentation timing remains pending.\n",
};

// Drives front ends built on `ui` with hand-made button sequences, one update
// at a time, and checks the screen flow, the fields and the pictures of every
// front-end screen. Never runs a stunt or the audio engine: it hands results
// over itself. Writes its report into the current directory.
SelfCheckResult runFrontEndSelfCheck(const UiData& ui);

// The drivers the checks share, usable on any front end.

// 33 empty updates: the instruction exit fade and its white wait.
void runFrontEndIdleUpdates(FrontEnd& frontEnd);
// Presses the hidden title sequence, each press after an empty update, and
// waits out the window transition (on a fresh title: password entry).
void enterHiddenTitleSequence(FrontEnd& frontEnd);
// Empty updates while the stunt exit lasts (at most 34), then 32 more that
// pass the result screen's fade.
void waitOutStuntExit(FrontEnd& frontEnd);

}  // namespace quorvel
