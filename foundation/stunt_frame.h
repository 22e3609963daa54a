#pragma once

#include <cstdint>

#include "foundation/animation_script.h"
#include "foundation/sprite_list.h"
#include "foundation/stunt_contract.h"

// The player-frame transfer, the sprite-list build, placement streaming, the
// display update and the tick frame shared by every stunt: what a game must
// provide for them is the StuntGame concept (stunt_contract.h).
namespace quorvel {

// Whether a tick keeps the sprite side of the picture. A planner's lines are
// ticked and scored but never shown, so they skip the sprite slots' writes and
// the display's list copy; every rule of the tick runs the same either way.
enum class Display : std::uint8_t { kShown, kUnseen };

// Whether a placement's 16-pixel row (or column) lies from `before` rows
// before the camera's to `after` rows after it, compared as bytes: near the
// end of the map the window's end wraps past 255 and then nothing there is near.
constexpr bool nearInByteWindow(std::int32_t camera, std::int32_t position, int before, int after) {
    const std::int32_t cameraRow = camera >> 8;
    const std::int32_t row = ((position >> 8) + before + 1) & 0xFF;
    return cameraRow < row && row <= ((cameraRow + before + 1 + after) & 0xFF);
}

// The transfer rule, run after the behaviours with slot 0's frame and
// attributes from before them: a new dynamic frame with chunks becomes the
// target and the old picture stays until the last chunk has arrived.
template <StuntGame Game>
void requestPlayerFrame(Game& game, std::int32_t oldFrame, std::int32_t oldAttributes) {
    using Traits = typename Game::Traits;
    ChunkTransfer& transfer = game.transfer;
    auto& player = game.entities[kPlayerSlot];
    if (transfer.state == kTransferCompleted) transfer.state = kTransferIdle;
    const std::int32_t frame = player.frame;
    if (frame > Traits::kLastDynamicFrame || frame == oldFrame) return;
    const auto restoreOld = [&] {
        player.frame = oldFrame;
        player.attributes = oldAttributes;
    };
    if (transfer.state == kTransferRunning && frame == transfer.targetFrame) return restoreOld();
    if (transfer.state == kTransferIdle) {
        transfer.state = kTransferRunning;
        transfer.targetFrame = -1;
    }
    transfer.chunksLeft = stuntChunkCount(game, frame);
    // A frame without chunks shows at once; the transfer stays running.
    if (transfer.chunksLeft == 0) return;
    transfer.targetFrame = frame;
    transfer.targetAttributes = player.attributes;
    restoreOld();
}

// One chunk step of a display update; skipped while the camera has just
// crossed an 8-pixel boundary (the handheld spent that time on the map).
template <StuntGame Game>
void stepChunkTransfer(Game& game, bool boundaryCrossed) {
    ChunkTransfer& transfer = game.transfer;
    if (transfer.chunksLeft <= 0 || boundaryCrossed) return;
    uploadResourceChunks(game.banks, Game::Traits::definition(game, transfer.targetFrame), transfer.chunksLeft);
    transfer.chunksLeft =
        transfer.chunksLeft < kChunksPerTransferStep + 1 ? 0 : transfer.chunksLeft - kChunksPerTransferStep;
    if (transfer.chunksLeft == 0) {
        auto& player = game.entities[kPlayerSlot];
        player.frame = transfer.targetFrame;
        player.attributes = transfer.targetAttributes;
        transfer.state = kTransferCompleted;
    }
}

// Publishes the prepared picture: the sprite list and, in a scrolling stunt,
// the camera it was built for.
template <StuntGame Game, Display kDisplay = Display::kShown>
void snapshotDisplay(Game& game) {
    if constexpr (kDisplay == Display::kShown) game.visibleSprites = game.preparedSprites;
    if constexpr (Game::Traits::kScrolling) snapshotStuntCamera(game);
}

// The display update: the snapshot, then one chunk step of the transfer.
// A stunt without a camera never skips the chunk step.
template <StuntGame Game, Display kDisplay = Display::kShown>
void finishPostUpdate(Game& game) {
    snapshotDisplay<Game, kDisplay>(game);
    bool boundaryCrossed = false;
    if constexpr (Game::Traits::kScrolling) boundaryCrossed = game.cameraCrossedBoundary != 0;
    stepChunkTransfer(game, boundaryCrossed);
}

// Rebuilds the prepared list from the entities. The fill direction alternates
// from build to build, so on a crowded row a different entity loses each frame.
template <StuntGame Game, Display kDisplay = Display::kShown>
void buildSpriteList(Game& game) {
    using Traits = typename Game::Traits;
    const std::uint8_t toggle = game.spriteFillToggle;
    game.spriteFillToggle = static_cast<std::uint8_t>(toggle ^ 1);
    if constexpr (kDisplay == Display::kShown) {
        resetSpriteList(game.preparedSprites, toggle == 0 ? -1 : 1);
    } else {
        restartSpriteList(game.preparedSprites, toggle == 0 ? -1 : 1);
    }
    for (auto& slot : game.entities) {
        if (slot.active != 1) continue;
        slot.offScreen = 0;
        if (entityHidden<Game>(slot)) continue;
        const SpriteDefinition& definition = Traits::definition(game, slot.frame);
        const SpritePosition position = stuntSpritePosition(game, slot);
        if (!insideCullingWindow(definition, position.cullX, position.cullY)) {
            if (slot.attributes & kAttributeFreeOffScreen) {
                slot.active = 0;
                // A stunt without a camera has no placements to re-arm.
                if constexpr (Traits::kScrolling) {
                    if ((slot.attributes & kAttributeRearmPlacement) && slot.placementIndex >= 0) {
                        checkedAt(game.placements, slot.placementIndex).spawned = 0;
                    }
                }
            } else {
                slot.offScreen = 1;
            }
            continue;
        }
        const auto attributes = static_cast<std::uint32_t>(slot.attributes);
        if constexpr (kDisplay == Display::kShown) {
            const bool dynamic = slot.frame <= Traits::kLastDynamicFrame;
            emitSpritePieces(game.preparedSprites, definition, position.drawX, position.drawY, attributes,
                             dynamic ? &game.banks : nullptr);
        } else {
            advanceSpritePieces(game.preparedSprites, definition, position.drawX, position.drawY, attributes);
        }
        // Later slots are neither drawn nor tested for leaving the screen.
        if (game.preparedSprites.full) return;
    }
}

// Examines a few placements from the cursor on and spawns those near the
// camera; one whose spawn failed for want of a slot is tried again next round.
template <StuntGame Game>
requires ScrollingCamera<Game>
void streamPlacements(Game& game) {
    using Traits = typename Game::Traits;
    const auto count = static_cast<std::int32_t>(game.placements.size());
    if (count == 0) return;
    for (int examined = 0; examined < Traits::kPlacementsPerTick; ++examined) {
        Placement& placement = checkedAt(game.placements, game.placementCursor);
        if (placement.spawned == 0 && Traits::placementNear(game, placement)) {
            if (spawnEntity(game, placement.kind, placement.x, placement.y, game.placementCursor) >= 0) {
                placement.spawned = 1;
            }
        }
        // The cursor is in range here (checkedAt above), so the wrap needs no division.
        game.placementCursor = game.placementCursor + 1 == count ? 0 : game.placementCursor + 1;
    }
}

template <StuntGame Game>
void sampleButtons(Game& game, std::int32_t buttons) {
    game.heldButtons = buttons;
    game.freshButtons = buttons & ~game.previousButtons;
    game.previousButtons = buttons;
    game.frameCounter = (game.frameCounter + 1) & 0xFFFF;
}

// One tick: the display update of the previous logic first, then the logic.
// Entering pause still publishes one display update; later paused ticks only
// sample the buttons and count.
template <Display kDisplay = Display::kShown, StuntGame Game>
void tick(Game& game, std::int32_t buttons) {
    using Traits = typename Game::Traits;
    game.effectRequest = -1;
    if (!game.started || game.hasResult()) return;
    if (game.pauseFramePublished == 0) {
        finishPostUpdate<Game, kDisplay>(game);
        game.stepHudDigit();
        game.pauseFramePublished = 1;
    }
    if (game.paused) {
        sampleButtons(game, buttons);
        return;
    }
    game.pauseFramePublished = 0;
    sampleButtons(game, buttons);
    const std::int32_t oldFrame = game.entities[kPlayerSlot].frame;
    const std::int32_t oldAttributes = game.entities[kPlayerSlot].attributes;
    // An entity spawned into a later slot during this pass runs in this tick.
    for (int index = 0; index < kEntitySlotCount; ++index) {
        if (game.entities[static_cast<std::size_t>(index)].active == 1) game.updateEntity(index);
    }
    requestPlayerFrame(game, oldFrame, oldAttributes);
    buildSpriteList<Game, kDisplay>(game);
    if constexpr (Traits::kScrolling) {
        std::int32_t& previous = Traits::previousBoundaryCamera(game);
        const std::int32_t camera = Traits::boundaryCamera(game);
        game.cameraCrossedBoundary = static_cast<std::uint8_t>(((camera ^ previous) >> 7) & 1);
        previous = camera;
        streamPlacements(game);
    }
}

// A stunt whose Traits name in `lineState` every member but the picture's: the
// frame, the sprite lists and the banks.
template <class Game>
concept LineStateSource = StuntGame<Game> && requires(Game& line, const Game& parent) {
    Game::Traits::lineState(line) = Game::Traits::lineState(parent);
};

// Makes `line` play on exactly as `parent` would, for a planner's search: its
// picture is left as it was, stale, since a line is ticked unseen and never
// shown, and copying it is most of the cost of copying a game.
template <LineStateSource Game>
void copyLine(Game& line, const Game& parent) {
    Game::Traits::lineState(line) = Game::Traits::lineState(parent);
}

}  // namespace quorvel
