#pragma once

#include <cstdint>

#include "foundation/checked_access.h"
#include "foundation/sprite_definition.h"
#include "foundation/stunt_contract.h"
#include "foundation/stunt_entities.h"

// The entity machinery every stunt shares, written over the game type: what
// a game must provide for it is the ScriptedStunt concept (stunt_contract.h).
namespace quorvel {

// A script may run at most this many continuing commands in one call.
inline constexpr int kMaxContinuingCommands = 256;

// A position as the stunt keeps it: in 32 bits that the stunt's own rules
// clamp, or in 16 bits that wrap.
template <ScriptedStunt Game>
constexpr std::int32_t storedPosition(std::int32_t position) {
    if constexpr (Game::Traits::kSixteenBitPositions) return position & 0xFFFF;
    return position;
}

// Fills the first slot that is not active from the kind's record; -1 when the
// kind is not the stunt's or no slot is free.
template <ScriptedStunt Game>
int spawnEntity(Game& game, int kind, int x, int y, int placementIndex) {
    using Traits = typename Game::Traits;
    const EntityKind* record = Traits::kindRecord(game, kind);
    if (record == nullptr) return -1;
    for (int index = 0; index < kEntitySlotCount; ++index) {
        auto& slot = game.entities[static_cast<std::size_t>(index)];
        if (slot.active == 1) continue;
        slot.active = 1;
        slot.scriptEnded = 1;
        slot.offScreen = 0;
        slot.waitingForFrame = 0;
        slot.kind = kind;
        slot.frame = record->frame;
        slot.attributes = record->attributes;
        slot.x = storedPosition<Game>(x);
        slot.y = storedPosition<Game>(y);
        slot.placementIndex = placementIndex;
        slot.collisionClass = record->collisionClass;
        Traits::fillParameters(slot, *record);
        slot.behaviourState = record->initialState;
        if constexpr (Traits::kResetsScriptFields) {
            slot.scriptPosition = 0;
            slot.wait = 0;
            slot.duration = 0;
            slot.loopCount = 0;
            slot.loopTarget = 0;
        }
        return index;
    }
    return -1;
}

// Starts the script at a root when forced or when no script runs; the wait
// in progress is kept.
template <ScriptedStunt Game>
void startEntityScript(Game& game, int slotIndex, int root, bool force) {
    auto& slot = checkedAt(game.entities, slotIndex);
    if (!force && slot.scriptEnded != 1) return;
    slot.scriptPosition = checkedAt(stuntScriptRoots(game), root);
    slot.scriptEnded = 0;
}

// Shows a frame directly; the entity's script stops.
template <ScriptedStunt Game>
void setEntityFrame(Game& game, int slotIndex, int frame, int highAttributes) {
    auto& slot = checkedAt(game.entities, slotIndex);
    slot.frame = frame;
    slot.attributes = highAttributes | (slot.attributes & 0x1F);
    slot.scriptEnded = 1;
    slot.waitingForFrame = 0;
}

// Runs the slot's script until it waits or ends. Faults in the package's
// script are counted and end only that script; nothing throws.
template <ScriptedStunt Game>
void runEntityScript(Game& game, int slotIndex) {
    using Traits = typename Game::Traits;
    auto& slot = checkedAt(game.entities, slotIndex);
    if (slot.active != 1 || slot.scriptEnded != 0) return;
    if (slot.wait > 0) {
        slot.wait -= 1;
        return;
    }
    const auto& script = stuntScript(game);
    const auto fault = [&] {
        game.scriptFaults += 1;
        slot.scriptEnded = 1;
    };
    std::int32_t position = slot.scriptPosition;
    int continuing = 0;
    for (;;) {
        if (!indexInside(position, script.size()) || position == 0) return fault();
        const AnimationCommand& command = script[static_cast<std::size_t>(position)];
        if (command.type < 0 || command.type > Traits::kLastCommandType) return fault();
        std::int32_t next = command.next;
        switch (command.type) {
            case kCommandEnd:
                slot.scriptEnded = 1;
                return;
            case kCommandWait:
                slot.scriptPosition = next;
                slot.wait = slot.duration;
                return;
            case kCommandMoveX:
                slot.x = storedPosition<Game>(slot.x + command.a);
                break;
            case kCommandMoveY:
                slot.y = storedPosition<Game>(slot.y + command.a);
                break;
            case kCommandFrame:
                if (command.a <= Traits::kLastDynamicFrame) {
                    // Only waits and loops store the position, so a script that
                    // waits here re-runs everything since its last stored
                    // position on every call until the transfer completes.
                    if (slot.waitingForFrame == 1) {
                        if (game.transfer.state != kTransferCompleted) return;
                        slot.waitingForFrame = 0;
                    } else if (command.a != slot.frame) {
                        slot.frame = command.a;
                        slot.waitingForFrame = 1;
                        return;
                    }
                } else {
                    slot.frame = command.a;
                }
                break;
            case kCommandDuration:
                slot.duration = command.a;
                break;
            case kCommandToggleFlip:
                slot.attributes ^= kAttributeFlipX;
                break;
            case kCommandClearFlip:
                slot.attributes &= ~static_cast<std::int32_t>(kAttributeFlipX);
                break;
            case kCommandLoopStart:
                slot.loopCount = command.a;
                slot.loopTarget = next;
                break;
            case kCommandLoop: {
                // A count of 0 wraps to 255 and so loops 256 times.
                const std::int32_t count = slot.loopCount & 0xFF;
                slot.loopCount = (count - 1) & 0xFF;
                slot.scriptPosition = count != 1 ? slot.loopTarget : next;
                slot.wait = slot.duration;
                return;
            }
            case kCommandJump:
                next = command.a;
                break;
            case kCommandState:
                slot.behaviourState = command.a;
                slot.scriptEnded = 1;
                return;
            case kCommandMoveXPixels:
                slot.x = storedPosition<Game>(slot.x + 16 * command.a);
                break;
            case kCommandMoveYPixels:
                slot.y = storedPosition<Game>(slot.y + 16 * command.a);
                break;
            case kCommandRemove:
                slot.active = 0;
                slot.scriptEnded = 1;
                return;
            case kCommandToggleHidden:
                toggleEntityHidden<Game>(slot);
                break;
            case kCommandSpawn:
                spawnEntity(game, command.c, slot.x + command.a, slot.y + command.b, -1);
                break;
            case kCommandSetFlip:
                slot.attributes |= kAttributeFlipX;
                break;
            case kCommandEffect:
                game.effectRequest = command.a;
                break;
            default:
                runStuntCommand(game, slotIndex, command);
                break;
        }
        // The 256th continuing command still runs; only then is it a fault.
        if (++continuing == kMaxContinuingCommands) return fault();
        position = next;
    }
}

}  // namespace quorvel
