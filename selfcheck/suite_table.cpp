#include "selfcheck/suite_table.h"

#include <array>

#include "audio/audio_data.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "frontend/ui_data.h"
#include "selfcheck/air_bumper_selfcheck.h"
#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/bomb_factory_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/cruise_missile_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/ski_slope_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "stunts/bomb_factory/bomb_factory_data.h"
#include "stunts/cruise_missile/cruise_missile_data.h"
#include "stunts/ski_slope/ski_slope_data.h"

namespace quorvel {

namespace {

constexpr std::array kSuites{
    SuiteEntry{"roof", roof_jump::kRoofJumpSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return roof_jump::runRoofJumpSelfCheck(
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"air", air_bumper::kAirBumperSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return air_bumper::runAirBumperSelfCheck(
                       air_bumper::loadAirBumperData(dataDirectory / kAirBumperPackage.fileName),
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"ski", ski_slope::kSkiSlopeSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return ski_slope::runSkiSlopeSelfCheck(
                       ski_slope::loadSkiSlopeData(dataDirectory / kSkiSlopePackage.fileName),
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"bomb", bomb_factory::kBombFactorySuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return bomb_factory::runBombFactorySelfCheck(
                       bomb_factory::loadBombFactoryData(dataDirectory / kBombFactoryPackage.fileName),
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"cruise", cruise_missile::kCruiseMissileSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return cruise_missile::runCruiseMissileSelfCheck(
                       cruise_missile::loadCruiseMissileData(dataDirectory / kCruiseMissilePackage.fileName),
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"campaign", kCampaignSuiteTexts, [](const std::filesystem::path&) { return runCampaignSelfCheck(); }},
    SuiteEntry{"ui", kFrontEndSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return runFrontEndSelfCheck(loadUiData(dataDirectory / kUiPackage.fileName));
               }},
    SuiteEntry{"audio", kAudioSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return runAudioSelfCheck(loadAudioData(dataDirectory / kAudioPackage.fileName));
               }},
    SuiteEntry{"sprite", kSpriteSuiteTexts,
               [](const std::filesystem::path&) { return runSpriteCompositionSelfCheck(); }},
};

}  // namespace

std::span<const SuiteEntry> selfCheckSuites() { return kSuites; }

}  // namespace quorvel
