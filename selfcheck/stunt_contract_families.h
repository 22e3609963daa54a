#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

#include "foundation/animation_script.h"
#include "foundation/frame_image.h"
#include "foundation/joypad.h"
#include "foundation/sprite_list.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_frame.h"
#include "frontend/front_end.h"
#include "frontend/stunt_drive.h"
#include "frontend/ui_data.h"

// The six checks of the common stunt contract and of the host's hand-offs,
// each one template that every stunt passes alike. A member returns false at
// its first unmet requirement; nothing here catches.
namespace quorvel::contract_families {

// The command table that the script-block check puts in place of a stunt
// package's own: x += 5, effect 13, a jump to a dynamic frame that must wait
// for its transfer, a wait of the slot's duration, the end.
inline const std::vector<AnimationCommand> kScriptBlockTestNodes{
    {0, 0, 0, 0, 0}, {2, 5, 0, 0, 2}, {19, 13, 0, 0, 3}, {10, 6, 0, 0, 0}, {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0}, {4, 1, 0, 0, 7}, {1, 0, 0, 0, 8},   {0, 0, 0, 0, 0},
};
inline constexpr std::int32_t kScriptBlockFirstCommand = 1;
inline constexpr std::int32_t kScriptBlockEndCommand = 8;
inline constexpr std::int32_t kScriptBlockStep = 5;      // x added by command 1 on every run of the block
inline constexpr std::int32_t kScriptBlockEffect = 13;   // requested by command 2
inline constexpr std::int32_t kScriptBlockDuration = 2;  // the delay command 7 commits

// Where the test piece lands in a sprite list (slot coordinates: screen + 8,
// screen + 16), the screen pixel it covers there, and where it moves to.
inline constexpr int kTestPieceListX = 32;
inline constexpr int kTestPieceListY = 56;
inline constexpr int kTestPieceMovedListX = 64;
inline constexpr int kProbeColumn = 24;
inline constexpr int kProbeRow = 40;

inline constexpr std::int32_t kFirstPayDigitTile = 247;  // digit 1, the thousands of 1234
inline constexpr std::int32_t kExitPay = 1234;
inline constexpr std::int32_t kSuccessFlags = 0x03;
inline constexpr std::int32_t kTestLives = 5;
inline constexpr std::int32_t kMinTestChunks = 5;
inline constexpr std::int32_t kMaxTestChunks = 8;
inline constexpr std::int32_t kNearWrapCounter = 0xFFFE;
inline constexpr std::int32_t kInstructionExitUpdates = 33;

// One 8 x 16 piece of its own pixels, all of one colour number. Its origin
// makes the position it is emitted at its position in the list.
SpriteDefinition testPiece(std::uint8_t colour);

// A shade the frame does not show at the probe pixel: 1 over shade 3, else 3.
std::uint8_t testPieceColour(const FrameImage& frame);

// Emits the test piece into the game's prepared list at list position (x, y).
template <StuntGame Game>
void emitTestPiece(Game& game, std::uint8_t colour, int listX, int listY) {
    emitSpritePieces(game.preparedSprites, testPiece(colour), listX, listY, 0, nullptr);
}

// A fresh front end in its initial state, as a family sets it up by hand.
FrontEnd testFrontEnd(const UiData& ui);
// The same with player one's campaign active and five lives.
FrontEnd testCampaignFrontEnd(const UiData& ui);

// One step of a family: the front end's update, then the stunt as the
// campaign drives it.
template <StuntGame Game>
void step(FrontEnd& frontEnd, Game& game, std::int32_t buttons) {
    frontEnd.update(buttons);
    tickStuntFromFrontEnd(frontEnd, game);
}

// The first dynamic frame whose chunk count is 5 to 8, else -1.
template <StuntGame Game>
int frameWithFiveToEightChunks(const Game& game) {
    for (int frame = 0; frame <= Game::Traits::kLastDynamicFrame; ++frame) {
        const int chunks = stuntChunkCount(game, frame);
        if (chunks >= kMinTestChunks && chunks <= kMaxTestChunks) return frame;
    }
    return -1;
}

template <StuntGame Game>
void clearCameraBoundary(Game& game) {
    if constexpr (Game::Traits::kScrolling) game.cameraCrossedBoundary = 0;
}

// The seconds of a stunt that counts them; 0 for one that does not.
template <StuntGame Game>
std::int32_t secondsOf(const Game& game) {
    if constexpr (requires { game.seconds; }) {
        return game.seconds;
    } else {
        return 0;
    }
}

// Family 1, on a game over a package copy whose command table is
// kScriptBlockTestNodes: a script blocked on a frame transfer repeats its
// block, side effects included, until the frame is installed, and only then
// commits its delay.
template <StuntGame Game>
bool checkEntityScriptBlock(Game& game) {
    game.start(0, 0);
    auto& player = game.entities[kPlayerSlot];
    player.scriptPosition = kScriptBlockFirstCommand;
    player.wait = 0;
    player.scriptEnded = 0;
    player.duration = kScriptBlockDuration;
    player.frame = 0;
    const std::int32_t x = player.x;
    const auto runWith = [&](std::int32_t transferState) {
        player.frame = 0;
        game.transfer.state = transferState;
        game.effectRequest = -1;
        runEntityScript(game, kPlayerSlot);
    };
    for (int call = 1; call <= 3; ++call) {
        runWith(kTransferRunning);
        if (player.x != x + kScriptBlockStep * call || game.effectRequest != kScriptBlockEffect ||
            player.waitingForFrame != 1 || player.scriptPosition != kScriptBlockFirstCommand || player.wait != 0) {
            return false;
        }
    }
    runWith(kTransferCompleted);
    if (player.x != x + 4 * kScriptBlockStep || game.effectRequest != kScriptBlockEffect ||
        player.waitingForFrame != 0 || player.scriptPosition != kScriptBlockEndCommand ||
        player.wait != kScriptBlockDuration) {
        return false;
    }
    game.effectRequest = -1;
    runEntityScript(game, kPlayerSlot);
    runEntityScript(game, kPlayerSlot);
    if (player.wait != 0 || player.scriptEnded != 0 || player.x != x + 4 * kScriptBlockStep ||
        game.effectRequest != -1) {
        return false;
    }
    runEntityScript(game, kPlayerSlot);
    return player.scriptEnded == 1 && player.scriptPosition == kScriptBlockEndCommand &&
           player.x == x + 4 * kScriptBlockStep;
}

// Family 2: what the logic prepares is drawn only after the next display update.
template <StuntGame Game>
bool checkPreparedVisible(Game& game) {
    game.start(0, 0);
    game.preparedSprites = SpriteList{};
    snapshotDisplay(game);
    game.render(false);
    const std::uint8_t colour = testPieceColour(game.frame);
    emitTestPiece(game, colour, kTestPieceListX, kTestPieceListY);
    snapshotDisplay(game);
    game.render(false);
    const FrameImage shown = game.frame;
    game.preparedSprites = SpriteList{};
    emitTestPiece(game, colour, kTestPieceMovedListX, kTestPieceListY);
    game.render(false);
    const bool unchanged = game.frame.pixels == shown.pixels;
    finishPostUpdate(game);
    game.render(false);
    const bool published = game.frame.pixels != shown.pixels;
    game.start(0, 0);
    return unchanged && published;
}

// Family 3: entering pause publishes exactly one display update, keeps a
// pending transfer where it was and freezes the world; leaving it publishes
// nothing twice.
template <StuntGame Game>
bool checkPauseBoundary(Game& game, const UiData& ui) {
    game.start(0, 0);
    game.render(false);
    const FrameImage before = game.frame;
    if (!game.preparedSprites.full) {
        emitTestPiece(game, testPieceColour(before), kTestPieceListX, kTestPieceListY);
    }
    auto& player = game.entities[kPlayerSlot];
    const int target = frameWithFiveToEightChunks(game);
    if (target < 0) return false;
    const std::int32_t chunks = stuntChunkCount(game, target);
    game.transfer.state = kTransferRunning;
    game.transfer.targetFrame = target;
    game.transfer.chunksLeft = chunks;
    game.transfer.targetAttributes = player.attributes;
    player.behaviourState = 0;
    clearCameraBoundary(game);
    const std::int32_t x = player.x;
    const std::int32_t y = player.y;

    FrontEnd frontEnd = testFrontEnd(ui);
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.gameplayFade = 8;
    frontEnd.frameCounter = 1;
    game.paused = 1;
    const auto publishedStep = [&] {
        frontEnd.stuntPauseFramePublished = game.pauseFramePublished;
        step(frontEnd, game, 0);
    };

    publishedStep();
    game.render(false);
    if (game.frame.pixels == before.pixels || game.pauseFramePublished != 1 ||
        game.transfer.chunksLeft != chunks - kChunksPerTransferStep || game.hudCursor != 1 ||
        frontEnd.gameplayFade != 7) {
        return false;
    }
    for (int paused = 0; paused < 3; ++paused) {
        frontEnd.stuntPauseFramePublished = paused == 0 ? 1 : game.pauseFramePublished;
        step(frontEnd, game, 0);
        if (player.x != x || player.y != y || game.transfer.chunksLeft != chunks - kChunksPerTransferStep ||
            game.hudCursor != 1 || frontEnd.gameplayFade != 7 || game.frameCounter != frontEnd.frameCounter) {
            return false;
        }
    }
    game.paused = 0;
    publishedStep();
    if (game.pauseFramePublished != 0 || game.transfer.chunksLeft != chunks - kChunksPerTransferStep ||
        game.hudCursor != 1 || frontEnd.gameplayFade != 7) {
        return false;
    }
    clearCameraBoundary(game);
    frontEnd.stuntPauseFramePublished = 0;
    step(frontEnd, game, 0);
    if (game.transfer.chunksLeft != 0 || game.hudCursor != 2) return false;
    game.start(0, 0);
    return game.pauseFramePublished == 0;
}

// Family 4: the stunt alone, as development mode runs it: a paused stunt keeps
// its world, HUD and transfer while its 16-bit counter wraps and it still
// samples the held buttons.
template <StuntGame Game>
bool checkStandalonePause(Game& game) {
    game.start(0, 0);
    game.frameCounter = kNearWrapCounter;
    game.paused = 1;
    const auto& player = game.entities[kPlayerSlot];
    const std::int32_t x = player.x;
    const std::int32_t y = player.y;
    tick(game, kButtonB);
    const std::int32_t hudCursor = game.hudCursor;
    const std::int32_t chunksLeft = game.transfer.chunksLeft;
    tick(game, kButtonB);
    tick(game, kButtonB);
    if (game.frameCounter != 1 || player.x != x || player.y != y || game.previousButtons != kButtonB ||
        game.hudCursor != hudCursor || game.transfer.chunksLeft != chunksLeft) {
        return false;
    }
    game.paused = 0;
    tick(game, kButtonB);
    if (game.frameCounter != 2 || game.freshButtons != 0 || game.hudCursor != hudCursor) return false;
    tick(game, 0);
    tick(game, kButtonB);
    return game.freshButtons == kButtonB;
}

// Family 5: during the stunt-exit fade the final pay reaches the HUD while the
// entities, the timer and a pending transfer stay as they were.
template <StuntGame Game>
bool checkOutgoingHud(Game& game, const UiData& ui) {
    game.start(0, 0);
    snapshotDisplay(game);
    game.render(false);
    FrontEnd frontEnd = testCampaignFrontEnd(ui);
    frontEnd.screenState = ScreenState::kGameplay;
    frontEnd.snapshotImage = game.frame;
    frontEnd.submitStuntResult(kSuccessFlags, kExitPay, 0, 0, 0);
    game.pay = kExitPay;
    game.transfer.state = kTransferRunning;
    game.transfer.chunksLeft = kMaxTestChunks;
    const auto& player = game.entities[kPlayerSlot];
    const std::int32_t x = player.x;
    const std::int32_t y = player.y;
    const std::int32_t counter = game.frameCounter;
    const std::int32_t seconds = secondsOf(game);
    const std::uint8_t colour = testPieceColour(game.frame);
    emitTestPiece(game, colour, kTestPieceListX, kTestPieceListY);

    showStuntExitUpdate(frontEnd, game);
    if (game.hudCursor != 0) return false;
    frontEnd.update(0);
    showStuntExitUpdate(frontEnd, game);
    if (game.frame.at(kProbeColumn, kProbeRow) != colour) return false;
    for (int update = 1; update < kStuntExitDisplayUpdates; ++update) {
        frontEnd.update(0);
        showStuntExitUpdate(frontEnd, game);
    }
    const auto payColumn = checkedAt(game.data->hudColumns, 1);
    if (checkedAt(game.hudLine, payColumn) != kFirstPayDigitTile || game.transfer.state != kTransferRunning ||
        game.transfer.chunksLeft != kMaxTestChunks || player.x != x || player.y != y || game.frameCounter != counter ||
        secondsOf(game) != seconds) {
        return false;
    }
    const std::int32_t hudCursor = game.hudCursor;
    frontEnd.update(0);
    showStuntExitUpdate(frontEnd, game);
    const bool onResults = frontEnd.screenState == ScreenState::kResults && game.hudCursor == hudCursor;
    game.start(0, 0);
    return onResults;
}

// Family 6: the front end's start wait and button history reach the stunt: A
// held into gameplay and B held across a pause are not fresh presses.
template <StuntGame Game>
bool checkStartWaitInput(Game& game, const UiData& ui) {
    game.start(0, 0);
    FrontEnd frontEnd = testCampaignFrontEnd(ui);
    frontEnd.beginInstructions(false, false);
    frontEnd.update(kButtonStart | kButtonA);
    for (int update = 0; update < kInstructionExitUpdates; ++update) frontEnd.update(kButtonA);
    const std::int32_t counter = game.frameCounter;
    tickStuntFromFrontEnd(frontEnd, game);
    if (frontEnd.screenState != ScreenState::kGameplay || frontEnd.gameplayFade != 8 || game.frameCounter != counter) {
        return false;
    }
    step(frontEnd, game, kButtonA);
    if (game.frameCounter != frontEnd.frameCounter || game.heldButtons != kButtonA || game.freshButtons != 0) {
        return false;
    }
    step(frontEnd, game, 0);
    step(frontEnd, game, kButtonA);
    if (game.freshButtons != kButtonA) return false;
    game.paused = 1;
    frontEnd.stuntPauseFramePublished = 1;
    step(frontEnd, game, kButtonB);
    step(frontEnd, game, kButtonB);
    game.paused = 0;
    frontEnd.stuntPauseFramePublished = 0;
    step(frontEnd, game, kButtonB);
    if (game.freshButtons != 0 || game.heldButtons != kButtonB || game.frameCounter != frontEnd.frameCounter) {
        return false;
    }
    step(frontEnd, game, 0);
    step(frontEnd, game, kButtonB);
    return game.freshButtons == kButtonB;
}

// A family passes when every stunt passes it, tried in campaign order and
// stopping at the first that fails.
template <class... Games, class Member>
bool everyStunt(const std::tuple<Games&...>& games, Member&& member) {
    return std::apply([&](Games&... game) { return (member(game) && ...); }, games);
}

// The lines a family writes.
struct FamilyLines {
    const char* pass;
    const char* fail;
};

inline constexpr std::array<FamilyLines, 6> kFamilyLines{{
    {"PASS: saved animation block, repeated side effects and delay commit for all five stunts\n",
     "FAIL: animation script block resume\n"},
    {"PASS: prepared sprite changes become visible only on the next display update in all five stunts\n",
     "FAIL: prepared/visible sprite publication\n"},
    {"PASS: pause publishes one display update, preserves pending transfers, freezes gameplay and resumes without "
     "a duplicate display update in all five stunts\n",
     "FAIL: pause entry/resume display boundary\n"},
    {"PASS: standalone pause retains world/HUD/resources while the 16-bit display counter wraps and held buttons "
     "remain sampled in all five stunts\n",
     "FAIL: standalone pause counter/input continuity\n"},
    {"PASS: final score reaches the HUD during the outgoing fade without entity, timer or resource updates in all "
     "five stunts\n",
     "FAIL: outgoing HUD refresh without gameplay/transfer updates\n"},
    {"PASS: start wait and held/fresh input across entry and pause for all five stunts\n",
     "FAIL: campaign input/start/pause boundary\n"},
}};

// Runs the six families in order, writing each one's line; false after the
// first FAIL line. `scriptGames` are the games over the package copies with
// kScriptBlockTestNodes, `games` the games over the given packages, each in
// campaign order.
template <class... ScriptGames, class... Games>
bool runContractFamilies(std::FILE* report, const UiData& ui, const std::tuple<ScriptGames&...>& scriptGames,
                         const std::tuple<Games&...>& games) {
    std::size_t family = 0;
    const auto written = [&](bool passed) {
        const FamilyLines& lines = kFamilyLines[family++];
        std::fputs(passed ? lines.pass : lines.fail, report);
        return passed;
    };
    return written(everyStunt(scriptGames, [](auto& game) { return checkEntityScriptBlock(game); })) &&
           written(everyStunt(games, [](auto& game) { return checkPreparedVisible(game); })) &&
           written(everyStunt(games, [&](auto& game) { return checkPauseBoundary(game, ui); })) &&
           written(everyStunt(games, [](auto& game) { return checkStandalonePause(game); })) &&
           written(everyStunt(games, [&](auto& game) { return checkOutgoingHud(game, ui); })) &&
           written(everyStunt(games, [&](auto& game) { return checkStartWaitInput(game, ui); }));
}

}  // namespace quorvel::contract_families
