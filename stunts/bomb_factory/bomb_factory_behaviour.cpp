/*
 * Advances one entity slot per call, choosing the handler from the slot's behaviour state, and
 * holds the player's own rules. The player's state acts as a lock: updatePlayer reads the buttons
 * only in kStatePlayer, an action hands the slot to its script, and a reached quota or lost belts
 * hand it to the countdown that publishes the result.
 */
#include "foundation/checked_access.h"
#include "stunts/bomb_factory/bomb_factory_game.h"

namespace quorvel::bomb_factory {

void BombFactoryGame::updateEntity(int slot) {
    switch (checkedAt(entities, slot).behaviourState) {
        case kStatePlayer:
            updatePlayer();
            break;
        case kStateBeltMarker:
            updateBeltMarker(slot);
            break;
        case kStateCarried:
        case kStateCarriedItem:
            moveOnBelt(slot);
            break;
        case kStateArmedOnBelt:
            updateArmedBomb(slot);
            break;
        case kStateScripted:
            runEntityScript(*this, slot);
            break;
        case kStateFalling:
            stepFalling(slot);
            break;
        case kStateFuse:
            updateFuse(slot);
            break;
        case kStateCountdown:
            stepCountdown();
            break;
        // Enters the countdown and already counts this tick.
        case kStateCountdownStart:
            entities[kPlayerSlot].behaviourState = kStateCountdown;
            stepCountdown();
            break;
        default:
            break;
    }
}

void BombFactoryGame::updatePlayer() {
    BombEntity& figure = entities[kPlayerSlot];
    BombParameters& bytes = figure.parameters;
    // Counted down before the buttons are read: a stance change sets 4, the next three updates see
    // 3, 2 and 1, and the fourth accepts the arm again.
    if (armDelay != 0) armDelay -= 1;
    // Not reached while the player runs a script or the countdown. Triggers add up meanwhile, but
    // spawnFromPattern clears a belt's whole count for one draw.
    spawnFromPattern();
    shownCounts = delivered;
    const FramePicture& picture = checkedAt(data->stancePictures, bytes[kParameterStance]);
    setEntityFrame(*this, kPlayerSlot, picture.frame, picture.attributes);
    // The figure moves to its stance only once the stance's picture has arrived.
    if (transfer.state == kTransferCompleted) figure.x = checkedAt(data->stanceX, bytes[kParameterStance]);
    if (armDelay == 0 && (heldButtons & kButtonUp)) moveArm(false);
    if (armDelay == 0 && (heldButtons & kButtonDown)) moveArm(true);
    if (freshButtons & kButtonLeft) {
        // The mask wraps the stance, so 0 - 1 becomes 3.
        bytes[kParameterStance] = static_cast<std::uint8_t>((bytes[kParameterStance] - 1) & (kStanceCount - 1));
        armDelay = kStanceDelay;
    }
    // A fresh right press skips the actions outright. After a left press they are still tried, but
    // startAction refuses them because armDelay is set.
    if (freshButtons & kButtonRight) {
        bytes[kParameterStance] = static_cast<std::uint8_t>((bytes[kParameterStance] + 1) & (kStanceCount - 1));
        armDelay = kStanceDelay;
    } else {
        // Holding is enough. With both held, B's root starts and A only takes
        // over the action, so B's animation disarms.
        if (heldButtons & kButtonB) startAction(kActionBlowUp);
        if (heldButtons & kButtonA) startAction(kActionDisarm);
    }
    const int deliveries = (delivered[0] + delivered[1] + delivered[2]) % kDeliveryWrap;
    // The quota is tested first, so it wins when both conditions hold. Either countdown also
    // overrides the scripted state that an action may have set just above.
    if (deliveries >= level().quota) {
        stepResultCountdown(bytes[kParameterPerfect] != 0 ? kResultQuotaPerfect : kResultQuota);
    } else if (beltsLost >= kBeltsLostToFail) {
        stepResultCountdown(kResultBeltsLost);
    }
}

void BombFactoryGame::moveArm(bool down) {
    if (armDelay != 0) return;
    BombEntity& figure = entities[kPlayerSlot];
    std::uint8_t& step = figure.parameters[kParameterArmStep];
    // The step selects one of six pictures, four steps each: step 9 shows picture 2.
    const auto& pictures = down ? data->armDownPictures : data->armUpPictures;
    // A step above 23 can only come from the kind's record and names no picture.
    const FramePicture& picture = checkedAt(pictures, step / kArmStepsPerPicture);
    // The picture changes even when the arm stands at its end.
    setEntityFrame(*this, kPlayerSlot, picture.frame, picture.attributes);
    bool moved = false;
    // From the start height of 256 the arm can reach 48 at the top and 1280 at the bottom, since
    // the limits are tested before the step is added.
    if (down && figure.y <= kArmBottomStep) {
        figure.y = storedPosition<BombFactoryGame>(figure.y + kArmStep);
        moved = true;
    } else if (!down && figure.y >= kArmTopStep) {
        figure.y -= kArmStep;
        moved = true;
    }
    // The step counts forward in both directions and wraps from 23 to 0; a blocked arm leaves it
    // unchanged.
    if (moved) step = static_cast<std::uint8_t>((step + 1) % kArmSteps);
}

void BombFactoryGame::startAction(std::int32_t newAction) {
    if (armDelay != 0) return;
    // Odd stances use the second root of each pair: stance 3 starts root 1 for B and root 3 for A.
    const int facing = entities[kPlayerSlot].parameters[kParameterStance] & 1;
    startRoot(kPlayerSlot, newAction == kActionBlowUp ? kRootBlowUpEven + facing : kRootDisarmEven + facing, false);
    entities[kPlayerSlot].behaviourState = kStateScripted;
    action = newAction;
}

void BombFactoryGame::stepCountdown() {
    resultCountdown -= 1;
    // The result is set only on the call that reaches zero, so the count must start above it; from
    // 64 that is the 64th call.
    if (resultCountdown == 0) result = pendingResult;
}

void BombFactoryGame::stepResultCountdown(std::int32_t code) {
    pendingResult = code;
    entities[kPlayerSlot].behaviourState = kStateCountdown;
    stepCountdown();
}

}  // namespace quorvel::bomb_factory
