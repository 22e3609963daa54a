#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/frame_image.h"
#include "foundation/joypad.h"
#include "frontend/campaign.h"
#include "frontend/ui_data.h"

namespace quorvel {

// The sixteen screens; the host and the checks test these numbers.
enum class ScreenState : std::uint32_t {
    kTitle = 0,
    kInstructions = 1,
    kGameplay = 2,
    kResults = 3,
    kEnding = 4,
    kNameEntry = 5,
    kBoot = 6,
    kTitleIntro = 7,
    kStuntExit = 8,
    kTitleExit = 9,
    kReturnToTitle = 10,
    kTransition = 11,
    kPasswordEntry = 12,
    kPasswordCheck = 13,
    kPasswordFeedback = 14,
    kMusicTest = 15,
};

// Song requests besides the song numbers 0 to 13.
inline constexpr std::int32_t kSongStop = -1;
inline constexpr std::int32_t kSongKeep = -2;

inline constexpr int kCelebrationEmitterCount = 4;
inline constexpr int kCelebrationPieceLimit = 40;

// One firework emitter of a perfect result; every field holds a byte value.
struct CelebrationEmitter {
    std::int32_t x = 0;  // centre, screen pixels
    std::int32_t y = 143;
    std::int32_t velocity = 251;  // added to y every update: 251 is -5
    std::int32_t radius = 0;      // a signed byte for the ring's size
    std::int32_t wait = 0;        // updates before the emitter starts

    bool operator==(const CelebrationEmitter&) const = default;
};

// An 8 x 8 sprite of the result screen, placed as the handheld places
// sprites: it covers columns x - 8 to x - 1 and rows y - 16 to y - 9.
struct CelebrationPiece {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t tile = 0;

    bool operator==(const CelebrationPiece&) const = default;
};

// The hidden title-screen sequence that opens password entry: one direction
// per fresh press.
inline constexpr std::array<std::int32_t, 4> kHiddenSequence{kButtonDown, kButtonRight, kButtonDown, kButtonLeft};

// The pending window transition between two screens.
struct ScreenTransition {
    ScreenState nextState = ScreenState::kPasswordEntry;  // entered when the window is open again
    UiTileMap targetMap;                                  // installed at the closed point
    std::int32_t wait = 0;
    std::int32_t waitReload = 0;  // loaded into wait at the closed point
    std::int32_t pendingSong = kSongKeep;
};

// The constant sets a transition starts with.
struct TransitionConstants {
    std::int32_t wait;
    std::int32_t waitReload;
    std::int32_t pendingSong;
    std::int32_t windowOffset;
};
inline constexpr TransitionConstants kTransitionToPassword{0, 1, 7, 0};
inline constexpr TransitionConstants kTransitionToTitle{1, 0, 1, 0};
inline constexpr TransitionConstants kTransitionNoSong{0, 0, kSongKeep, 0};

// The whole game outside the stunts, driven by one update per tick. Every
// field is public: the host, the capture mode and the checks read and write
// them around each update. It holds its package by pointer and caches
// nothing from it.
struct FrontEnd {
    const UiData* ui;
    Campaign campaign;
    ScreenState screenState = ScreenState::kTitle;
    std::uint8_t twoPlayers = 0;
    std::uint8_t instructionTextDone = 0;
    std::int32_t effectRequest = -1;  // 0 to 25, -1 none
    std::int32_t songRequest = kSongKeep;
    std::uint8_t musicBusy = 0;  // written by the host before every update
    std::int32_t hiddenSequenceProgress = 0;
    std::uint32_t startDay = 0;
    std::uint32_t startDifficulty = 0;
    std::array<std::uint8_t, kPasswordLength> passwordDigits{};  // 0 untouched, 1 to 10 the digits 0 to 9
    std::int32_t passwordCursor = 0;
    std::int32_t previousPasswordCursor = 0;
    std::int32_t matchedPassword = -1;
    std::uint8_t submittedWithStart = 0;
    std::int32_t musicTestSong = 0;
    std::int32_t musicTestEffect = 0;
    std::int32_t musicTestPlayingSong = -1;
    ScreenTransition transition;
    std::int32_t windowOffset = 0;     // 0 open, -80 closed
    std::int32_t windowDirection = 0;  // -1 closing, +1 opening
    std::int32_t nextTitlePage = 0;
    std::int32_t titlePage = 0;     // 0 to 4, 5 the options page
    std::int32_t frameCounter = 0;  // 16 bits
    std::int32_t updatesInState = 0;
    std::int32_t buttons = 0;
    std::int32_t stuntToStart = 0;
    std::int32_t difficultyToStart = 0;
    std::int32_t previousButtons = 0;
    std::int32_t rngState = 0;  // 16 bits
    std::array<CelebrationEmitter, kCelebrationEmitterCount> emitters{};
    std::array<CelebrationPiece, kCelebrationPieceLimit> celebrationPieces{};
    std::int32_t celebrationPieceCount = 0;
    std::int32_t textScroll = 0;  // pixels of the lower text area, a byte
    std::int32_t textCursor = 0;  // map cell, row * 32 + column
    std::int32_t textAnchorColumn = 0;
    std::int32_t textRow = 0;
    std::int32_t typingDelay = 0;
    std::int32_t textWait = 0;
    std::int32_t scrollStep = -1;
    std::int32_t pendingGlyph = -1;
    std::uint64_t scriptPosition = 0;
    UiTileMap screenMap;
    std::vector<std::uint8_t> expandedScript;
    std::int32_t skiFlagsCollected = 0;
    std::int32_t carriedSecondPhase = 0;  // only the host reads and writes it
    std::int32_t gameplayFade = 8;        // 8 or 7 white, 0 full colour
    std::int32_t instructionExitFade = 0;
    std::int32_t instructionEntryWait = 0;
    std::uint8_t instructionAfterResult = 0;
    std::uint8_t stuntPauseFramePublished = 0;  // written by the host before every update
    FrameImage snapshotImage;
    FrameImage stuntExitImage;
    std::int32_t resultPhase = 0;
    std::int32_t resultWait = 0;
    std::int32_t displayedSavings = 0;
    std::int32_t payToCount = 0;
    std::int32_t bonusToCount = 0;
    std::int32_t resultFadeWait = 0;
    std::int32_t resultHoldBudget = 0;
    std::int32_t endingCountdown = 0;
    std::int32_t nameEntryFades = 0;
    std::uint8_t nameEntryArrowPhase = 0;
    std::uint8_t nameEntryFinished = 0;
    std::int32_t returnSong = 0;
    std::uint8_t resultLineSki = 0;
    std::uint8_t resultLineSavings = 0;
    std::uint8_t resultLinePay = 0;
    std::uint8_t resultLineBonus = 0;
    std::array<HighScoreEntry, kHighScoreCount> highScores;  // this run's table, never saved
    std::int32_t nameEntryRank = -1;
    std::int32_t initialsEntered = 0;
    std::int32_t alphabetOffset = 180;  // pixels, a byte
    std::int32_t alphabetMotion = 0;    // pixels still to move, negative leftwards

    explicit FrontEnd(const UiData& package) : ui(&package), highScores(package.defaultHighScores) {}

    // One update of the screen machine with all eight buttons held now.
    void update(std::int32_t heldButtons);
    // The result hand-off of a finished stunt; only on the gameplay screen.
    void submitStuntResult(std::int32_t flags, std::int32_t pay, std::int32_t timeBonus, std::int32_t livesDelta,
                           std::int32_t skiFlags);
    void handOffTurn();
    void beginInstructions(bool fromTitle, bool afterResult);

    // Read-only pictures; each returns `out`.
    FrameImage& render(FrameImage& out, bool drawSprites) const;
    FrameImage& composeGameplayFrame(FrameImage& out, const FrameImage& stuntFrame, bool withPauseStrip) const;

    // Inner steps, also driven one by one by the checks.
    void requestTitlePage(std::int32_t page);
    void beginTransition(ScreenState nextState, const UiTileMap& map, const TransitionConstants& set);
    void stepInstructionText();
    void stepResultCount(bool skip);
    void stepCelebration();
    void respawnEmitter(int emitter);
    void checkHighScore();
    void leavePasswordScreens();
};

// Writes an amount of cents (0 to 999999) into the eight cells from
// (column, row) on: the currency sign before the first digit shown, four
// digits, the decimal point and two digits. The first cell keeps what the map
// holds unless it takes the sign.
void writeMoney(UiTileMap& map, int column, int row, std::int32_t cents);

// Writes the eight entries into map rows firstRow to firstRow + 7.
void writeHighScoreTable(UiTileMap& map, const std::array<HighScoreEntry, kHighScoreCount>& entries, int firstRow);

FrameImage& renderResultScreen(FrameImage& out, const FrontEnd& frontEnd, bool drawSprites);
FrameImage& composePauseCapture(FrameImage& out, const UiData& ui, const FrameImage& stuntFrame);
// Throws std::invalid_argument "Invalid title scroll" for an offset outside
// -80 to 0, then "Invalid title page" for a page above 5.
FrameImage& renderTitlePage(FrameImage& out, const UiData& ui, std::int32_t page, std::uint8_t twoPlayers,
                            std::int32_t blinkCounter, std::int32_t windowOffset, bool drawArrow);

}  // namespace quorvel
