#include "selfcheck/suite_table.h"

#include <array>

#include "audio/audio_data.h"
#include "foundation/roof_jump/roof_jump_data.h"
#include "frontend/ui_data.h"
#include "selfcheck/audio_selfcheck.h"
#include "selfcheck/campaign_selfcheck.h"
#include "selfcheck/cruise_missile_selfcheck.h"
#include "selfcheck/frontend_selfcheck.h"
#include "selfcheck/roof_jump_selfcheck.h"
#include "selfcheck/sprite_selfcheck.h"
#include "stunts/cruise_missile/cruise_missile_data.h"

namespace quorvel {

namespace {

constexpr std::array kSuites{
    SuiteEntry{"roof", roof_jump::kRoofJumpSuiteTexts,
               [](const std::filesystem::path& dataDirectory) {
                   return roof_jump::runRoofJumpSelfCheck(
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
