/*
 * Opens the report, runs the stunt-contract families, then plays the scenarios in table order. The
 * families and the campaigns share one set of games built on the caller's packages, while each
 * scenario starts with a front end of its own. A report that can't be opened ends the run before a
 * game is built.
 */
#include "selfcheck/playthrough_selfcheck.h"

#include <memory>

#include "foundation/file_io.h"
#include "selfcheck/playthrough_campaign.h"
#include "selfcheck/stunt_contract_families.h"

namespace quorvel {

SelfCheckResult runPlaythroughSelfCheck(const roof_jump::RoofJumpData& roof, const air_bumper::AirBumperData& air,
                                        const ski_slope::SkiSlopeData& ski, const bomb_factory::BombFactoryData& bomb,
                                        const cruise_missile::CruiseMissileData& cruise, const UiData& ui) {
    const FileHandle report(std::fopen(kPlaythroughSuiteTexts.reportName, "w"));
    if (!report) return SelfCheckResult::ReportNotOpened;
    const playthrough::PlaythroughPackages packages{roof, air, ski, bomb, cruise, ui};
    const auto games = std::make_unique<playthrough::PlaythroughGames>(packages);
    {
        // Scoped so that the script-block games and their package copies are freed before the
        // campaigns start.
        const auto scriptGames = std::make_unique<playthrough::ScriptBlockGames>(packages);
        if (!contract_families::runContractFamilies(report.get(), ui, scriptGames->all(), games->all())) {
            return SelfCheckResult::Failed;
        }
    }
    for (const playthrough::Scenario& scenario : playthrough::kScenarios) {
        FrontEnd frontEnd(ui);
        if (!playthrough::playScenario(report.get(), games->all(), frontEnd, scenario)) return SelfCheckResult::Failed;
    }
    return SelfCheckResult::Passed;
}

}  // namespace quorvel
