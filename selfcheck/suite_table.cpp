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
    SuiteEntry{"roof", "self-test.txt",
               "PASS: %d assertions. These validate the native implementation, not complete equivalence to the "
               "original.\n",
               [](const std::filesystem::path& dataDirectory) {
                   return roof_jump::runRoofJumpSelfCheck(
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"cruise", cruise_missile::kCruiseReportName, cruise_missile::kCruisePassFormat,
               [](const std::filesystem::path& dataDirectory) {
                   return cruise_missile::runCruiseMissileSelfCheck(
                       cruise_missile::loadCruiseMissileData(dataDirectory / kCruiseMissilePackage.fileName),
                       roof_jump::loadRoofJumpData(dataDirectory / kRoofJumpPackage.fileName));
               }},
    SuiteEntry{"campaign", "campaign-test.txt",
               "PASS: %d campaign rule assertions. UI integration is tested separately.\n",
               [](const std::filesystem::path&) { return runCampaignSelfCheck(); }},
    SuiteEntry{"ui", "ui-test.txt",
               "PASS: %d UI flow/text assertions. Full original presentation timing remains pending.\n",
               [](const std::filesystem::path& dataDirectory) {
                   return runFrontEndSelfCheck(loadUiData(dataDirectory / kUiPackage.fileName));
               }},
    SuiteEntry{"audio", "audio-test.txt",
               "PASS: %d native audio assertions. All 14 songs and 26 effects traverse identified data; "
               "waveform/reference equivalence remains unverified.\n",
               [](const std::filesystem::path& dataDirectory) {
                   return runAudioSelfCheck(loadAudioData(dataDirectory / kAudioPackage.fileName));
               }},
    SuiteEntry{"sprite", "sprite-test.txt",
               "PASS: %d native sprite composition assertions. Global allocation phase and reference images remain "
               "unverified.\n",
               [](const std::filesystem::path&) { return runSpriteCompositionSelfCheck(); }},
};

}  // namespace

std::span<const SuiteEntry> selfCheckSuites() { return kSuites; }

}  // namespace quorvel
