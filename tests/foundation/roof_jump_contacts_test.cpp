/*
 * Checks what happens when the falling player meets an object and when it comes down at the foot
 * of a level. Each contact case builds a fresh scene, adjusts it, calls the reaction directly with
 * the two entity slots and then reads the changed figure, object, placement and counters. A
 * separate test drives the overlap detection that leads to those reactions. The landing tests set
 * position, posture and counters by hand, so they need no contact beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "roof_jump_fixture.h"

namespace quorvel::roof_jump {
namespace {

using testing::syntheticRoofJump;

// A started game with the player falling neutral at mid-screen and one
// object of `kind` on top of it, spawned from placement 0.
struct ContactScene {
    RoofJumpGame game{syntheticRoofJump()};
    int object = -1;

    ContactScene(int kind, int collected) {
        game.start(0, 0);
        // The level's own placements are replaced after start(), which leaves index 0 to the
        // object under test. Reactions read and write its collected count, so a case picks the
        // starting count through the constructor.
        game.placements.assign(1, Placement{kind, 5000, 0, collected, 1});
        RoofJumpEntity& figure = game.entities[0];
        figure.behaviourState = kStateFalling;
        figure.x = 5000;
        // Positions count 16 units to a pixel, so this is 60 pixels, or 960 units, below the
        // camera.
        figure.y = game.cameraY + 60 * 16;
        figure.parameters.speedY = 20;
        // The last argument ties the entity to placement 0, and the returned slot is kept because
        // reactToContact() takes slots, not references.
        object = spawnEntity(game, kind, 5000, figure.y, 0);
        if (kind == testing::kKindFlowerPot)
            other().collisionClass = kClassObstacle;  // as the pot's first update makes it
        // These are starting values for the checks below: 19 objects left means one was used up,
        // and 55 pay means five were earned. breaksNeeded and obstacleHitsLeft keep what start()
        // gave them, which the checks show to be 10 and 4.
        game.objectsLeft = 20;
        game.pay = 50;
    }
    RoofJumpEntity& figure() { return game.entities[0]; }
    RoofJumpEntity& other() { return game.entities[static_cast<std::size_t>(object)]; }
};

// One row of the reaction table. arrange runs on the finished scene just before the contact and
// check just after it, so check can compare with the scene's starting values.
struct ReactionCase {
    const char* name;
    int kind;
    int collected;
    std::function<void(ContactScene&)> arrange;
    std::function<void(ContactScene&)> check;
};

void PrintTo(const ReactionCase& c, std::ostream* out) { *out << c.name; }

class RoofJumpReactions : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(RoofJumpReactions, FollowTheObjectClass) {
    ContactScene scene(GetParam().kind, GetParam().collected);
    GetParam().arrange(scene);
    // Cleared after arrange, so that a request left by start() or the setup cannot pass for one
    // made by the contact. A value still at -1 afterwards means that no effect was asked for.
    scene.game.effectRequest = -1;
    scene.game.reactToContact(0, scene.object);
    GetParam().check(scene);
}

const auto kNothing = [](ContactScene&) {};

INSTANTIATE_TEST_SUITE_P(
    Contacts, RoofJumpReactions,
    ::testing::Values(
        ReactionCase{"awning while rising does nothing", kKindAwning, 0, [](ContactScene& s) { s.figure().parameters.speedY = -3; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.game.placements[0].collected, 0);
                         EXPECT_EQ(s.game.pay, 50);
                         EXPECT_EQ(s.game.effectRequest, -1);
                     }},
        ReactionCase{"awning bounces a neutral fall", kKindAwning, 2, kNothing,
                     [](ContactScene& s) {
                         // The bounce is worked out from the count before this contact: 4 * 2 - 41
                         // is -33, upwards. A higher count brings the result nearer zero, so a
                         // worn awning throws the figure less high.
                         EXPECT_EQ(s.figure().parameters.speedY, 4 * 2 - 41);
                         EXPECT_EQ(s.figure().behaviourState, kStateBounce);
                         EXPECT_EQ(s.figure().scriptPosition, s.game.data->scriptRoots[kRootBounce]);
                         EXPECT_EQ(s.other().scriptPosition, s.game.data->scriptRoots[kRootAwningShake]);
                         EXPECT_EQ(s.game.placements[0].collected, 3);
                         EXPECT_EQ(s.game.pay, 52);
                         EXPECT_EQ(s.game.breaksNeeded, 10);
                         EXPECT_EQ(s.game.effectRequest, 1);
                     }},
        ReactionCase{"the fifth neutral contact scores and does not bounce", kKindAwning, 4, kNothing,
                     [](ContactScene& s) {
                         // A count of 4 makes this the fifth contact. It uses the awning up, so
                         // the figure keeps its state and speed and falls on, while breaksNeeded
                         // and objectsLeft each drop by one.
                         EXPECT_EQ(s.figure().behaviourState, kStateFalling);
                         EXPECT_EQ(s.figure().parameters.speedY, 20);
                         EXPECT_EQ(s.game.placements[0].collected, 5);
                         EXPECT_EQ(s.game.pay, 55);
                         EXPECT_EQ(s.game.breaksNeeded, 9);
                         EXPECT_EQ(s.game.objectsLeft, 19);
                         EXPECT_EQ(s.game.effectRequest, 3);
                     }},
        ReactionCase{"a used-up awning does nothing", kKindAwning, 5, [](ContactScene& s) { s.figure().parameters.posture = kPostureHeadFirst; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.game.pay, 50);
                         EXPECT_EQ(s.game.breaksNeeded, 10);
                     }},
        ReactionCase{"head first breaks an awning even while rising", kKindAwning, 1,
                     [](ContactScene& s) {
                         s.figure().parameters.posture = kPostureHeadFirst;
                         s.figure().parameters.speedY = -10;
                     },
                     [](ContactScene& s) {
                         // A break sets the count straight from 1 to 5 instead of adding one,
                         // which marks the awning as used up. The ten pay is the same as from a
                         // count of 0 in the next row.
                         EXPECT_EQ(s.game.placements[0].collected, 5);
                         EXPECT_EQ(s.game.pay, 60);
                         EXPECT_EQ(s.game.breaksNeeded, 9);
                         EXPECT_EQ(s.game.objectsLeft, 19);
                         EXPECT_EQ(s.figure().behaviourState, kStateFalling);
                     }},
        ReactionCase{"upright turns neutral and breaks an awning", kKindAwning, 0,
                     [](ContactScene& s) { s.figure().parameters.posture = kPostureUpright; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.figure().parameters.posture, kPostureNeutral);
                         EXPECT_EQ(s.figure().scriptPosition, s.game.data->scriptRoots[kRootToNeutralFromUpright]);
                         EXPECT_EQ(s.game.placements[0].collected, 5);
                         EXPECT_EQ(s.game.pay, 60);
                     }},
        ReactionCase{"a balloon holds a neutral figure", testing::kKindBalloon, 0, kNothing,
                     [](ContactScene& s) {
                         // Catching changes both entities. The figure records the balloon's slot
                         // in linkSlot, and the balloon loses its collision class and gets a speed
                         // of its own.
                         EXPECT_EQ(s.figure().behaviourState, kStateHanging);
                         EXPECT_EQ(s.figure().frame, kFrameHanging);
                         EXPECT_EQ(s.figure().parameters.holdTime, 192);
                         EXPECT_EQ(s.figure().parameters.linkSlot, s.object);
                         EXPECT_EQ(s.figure().parameters.linkOffsetY, 31);
                         EXPECT_EQ(s.other().collisionClass, kNoCollision);
                         EXPECT_EQ(s.other().parameters.speedY, 12);
                         EXPECT_EQ(s.game.cameraLeadTarget, 48);
                         EXPECT_EQ(s.game.pay, 55);
                         EXPECT_EQ(s.game.breaksNeeded, 9);
                         EXPECT_EQ(s.game.placements[0].collected, 1);
                         EXPECT_EQ(s.game.effectRequest, 7);
                     }},
        ReactionCase{"a balloon ignores other postures", testing::kKindBalloon, 0,
                     [](ContactScene& s) { s.figure().parameters.posture = kPostureHeadFirst; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.figure().behaviourState, kStateFalling);
                         EXPECT_EQ(s.game.pay, 50);
                     }},
        ReactionCase{"an obstacle costs ten but never below zero", testing::kKindFlowerPot, 0, [](ContactScene& s) { s.game.pay = 7; },
                     [](ContactScene& s) {
                         // Taking ten from 7 would give -3; the result is held at zero.
                         EXPECT_EQ(s.game.pay, 0);
                         EXPECT_EQ(s.game.obstacleHitsLeft, 3);
                         EXPECT_EQ(s.game.placements[0].collected, 1);
                         // An obstacle does not count towards objectsLeft, so this stays at 20
                         // although the placement is marked as collected.
                         EXPECT_EQ(s.game.objectsLeft, 20);
                         EXPECT_EQ(s.other().collisionClass, kNoCollision);
                         EXPECT_EQ(s.game.effectRequest, 2);
                         EXPECT_EQ(s.figure().behaviourState, kStateFalling);
                     }},
        ReactionCase{"the last obstacle hit knocks the figure out", testing::kKindFlowerPot, 0,
                     [](ContactScene& s) { s.game.obstacleHitsLeft = 1; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.game.obstacleHitsLeft, 0);
                         EXPECT_EQ(s.figure().behaviourState, kStateScripted);
                         EXPECT_EQ(s.figure().parameters.speedY, -32);
                         EXPECT_EQ(s.figure().scriptPosition, s.game.data->scriptRoots[kRootKnockOut]);
                     }},
        ReactionCase{"with no hits left an obstacle only counts down", testing::kKindFlowerPot, 0,
                     [](ContactScene& s) { s.game.obstacleHitsLeft = 0; },
                     [](ContactScene& s) {
                         // The counter passes zero to -1 without a second knock-out, because the
                         // knock-out is tied to reaching exactly zero and not to being at or below
                         // it.
                         EXPECT_EQ(s.game.obstacleHitsLeft, -1);
                         EXPECT_EQ(s.figure().behaviourState, kStateFalling);
                     }},
        ReactionCase{"a hit obstacle does nothing more", testing::kKindFlowerPot, 1, kNothing,
                     [](ContactScene& s) {
                         EXPECT_EQ(s.game.pay, 50);
                         EXPECT_EQ(s.game.effectRequest, -1);
                     }},
        ReactionCase{"a neutral figure swings on a rope with Right held", testing::kKindRope, 0,
                     [](ContactScene& s) { s.game.heldButtons = kButtonRight; },
                     [](ContactScene& s) {
                         // Swinging needs a held direction: the next row differs only in having no
                         // button held and leaves the figure falling.
                         EXPECT_EQ(s.figure().behaviourState, kStateSwinging);
                         EXPECT_EQ(s.figure().frame, kFrameSwinging);
                         EXPECT_EQ(s.figure().attributes & 0x20, 0x20);
                         EXPECT_EQ(s.figure().parameters.speedX, 17);
                         EXPECT_EQ(s.figure().parameters.linkSlot, s.object);
                         EXPECT_EQ(s.other().scriptPosition, s.game.data->scriptRoots[kRootRopeSwing]);
                         EXPECT_EQ(s.game.pay, 75);
                         EXPECT_EQ(s.game.placements[0].collected, 1);
                     }},
        ReactionCase{"a rope without a direction held is passed", testing::kKindRope, 0, kNothing,
                     [](ContactScene& s) {
                         EXPECT_EQ(s.figure().behaviourState, kStateFalling);
                         EXPECT_EQ(s.game.pay, 50);
                     }},
        ReactionCase{"head first snaps a rope", testing::kKindRope, 0, [](ContactScene& s) { s.figure().parameters.posture = kPostureHeadFirst; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.other().collisionClass, kNoCollision);
                         EXPECT_EQ(s.other().scriptPosition, s.game.data->scriptRoots[kRootRopeSnap]);
                         EXPECT_EQ(s.game.pay, 60);
                         EXPECT_EQ(s.game.effectRequest, 5);
                     }},
        ReactionCase{"a plane stuns itself and costs twenty", kKindPlane, 0, [](ContactScene& s) { s.game.pay = 30; },
                     [](ContactScene& s) {
                         EXPECT_EQ(s.other().frame, kFramePlaneStunned);
                         EXPECT_EQ(s.other().behaviourState, kStatePlaneStunned);
                         EXPECT_EQ(s.other().collisionClass, kNoCollision);
                         EXPECT_EQ(s.game.pay, 10);
                         EXPECT_EQ(s.game.effectRequest, 6);
                     }},
        ReactionCase{"a balcony lifts a neutral figure", kKindBalcony, 0, kNothing,
                     [](ContactScene& s) {
                         EXPECT_EQ(s.figure().parameters.speedY, -4);
                         EXPECT_EQ(s.game.pay, 55);
                         EXPECT_EQ(s.game.breaksNeeded, 9);
                         EXPECT_EQ(s.game.objectsLeft, 19);
                         EXPECT_EQ(s.game.effectRequest, 3);
                     }},
        ReactionCase{"a collected balcony does nothing", kKindBalcony, 1, kNothing,
                     [](ContactScene& s) {
                         EXPECT_EQ(s.game.pay, 50);
                         EXPECT_EQ(s.game.breaksNeeded, 10);
                     }},
        ReactionCase{"the target", kKindTarget, 0, kNothing, [](ContactScene& s) {
                         // Touching the target pays 100 and also counts as a break and as an
                         // object used up. By the time of landing, the target's own contact has
                         // therefore taken one from breaksNeeded.
                         EXPECT_EQ(s.game.targetReached, 1);
                         EXPECT_EQ(s.game.pay, 150);
                         EXPECT_EQ(s.game.breaksNeeded, 9);
                         EXPECT_EQ(s.game.objectsLeft, 19);
                         EXPECT_EQ(s.other().active, 0);
                     }}),
    testing::caseName);

// The two placements without a contact come first, because a hit sets targetReached and
// deactivates the target, and all three calls share one scene.
TEST(RoofJumpContacts, DetectsOverlappingBoxesOnly) {
    ContactScene scene(kKindTarget, 0);
    scene.other().y = scene.figure().y + 16 * 16;  // level with the figure's body
    scene.other().x = scene.figure().x + 17 * 16;  // the target beside the fall line
    scene.game.detectContacts(0);
    EXPECT_EQ(scene.game.targetReached, 0);
    // At 4 pixels the boxes overlap, so the off-screen flag alone holds the contact back; clearing
    // it below, with nothing else changed, lets the same overlap count.
    scene.other().x = scene.figure().x + 4 * 16;
    scene.other().offScreen = 1;
    scene.game.detectContacts(0);
    EXPECT_EQ(scene.game.targetReached, 0);
    scene.other().offScreen = 0;
    scene.game.detectContacts(0);
    EXPECT_EQ(scene.game.targetReached, 1);
}

// The first four fields are the state before landing, the last three what landPlayer() must leave
// behind.
struct LandingCase {
    bool target;
    int breaksNeeded;
    int objectsLeft;
    int posture;
    int pendingResult;
    int flags;
    int state;
};

TEST(RoofJumpLanding, DecidesByTargetBreaksAndPosture) {
    for (const LandingCase& c : {
             // This row and the next differ in objectsLeft: at 0 the flags gain 0x04, from 0x03 to
             // 0x07.
             LandingCase{true, -1, 3, kPostureNeutral, kCodeTargetReached, 0x03, kStateIdle},
             LandingCase{true, -1, 0, kPostureNeutral, kCodeTargetReached, 0x07, kStateIdle},
             LandingCase{true, 0, 0, kPostureNeutral, kCodeFewBreaks, 0x81, kStateIdle},
             LandingCase{false, -5, 0, kPostureNeutral, kCodeMissedTarget, 0x01, kStateCountdown},
             LandingCase{false, -5, 0, kPostureHeadFirst, kCodeMissedTarget, 0x01, kStateScripted},
         }) {
        RoofJumpGame game(syntheticRoofJump());
        game.start(0, 0);
        RoofJumpEntity& figure = game.entities[0];
        figure.behaviourState = kStateFalling;
        figure.parameters.posture = c.posture;
        // Level 0 is 1888 pixels high, which is 118 rows of 16 pixels or 256 units. This puts the
        // figure 200 units into row 116, at 29896; landing moves it to the start of row 117, at
        // 29952.
        figure.y = (1888 / 16 - 2) * 256 + 200;
        game.targetReached = c.target ? 1 : 0;
        game.breaksNeeded = c.breaksNeeded;
        game.objectsLeft = c.objectsLeft;
        game.landPlayer(0);
        SCOPED_TRACE(::testing::Message()
                     << "target " << c.target << " breaks " << c.breaksNeeded << " posture " << c.posture);
        EXPECT_EQ(figure.y, (1888 / 16 - 1) * 256);
        EXPECT_EQ(game.pendingResult, c.pendingResult);
        EXPECT_EQ(game.resultFlags, c.flags);
        EXPECT_EQ(figure.behaviourState, c.state);
        // A neutral miss is already in the countdown state and stands one lower, at 63; the other
        // endings still hold 64.
        EXPECT_EQ(game.resultCountdown, c.state == kStateCountdown ? 63 : 64);
        int bodyPieces = 0;
        // Body pieces are separate entities with a run of kinds of their own. Landing after the
        // target was hit leaves five of them, even when too few breaks were made.
        for (const RoofJumpEntity& entity : game.entities)
            bodyPieces += entity.active && entity.kind >= kKindFirstBodyPiece && entity.kind <= kKindLastBodyPiece;
        EXPECT_EQ(bodyPieces, c.target ? 5 : 0);
    }
}

TEST(RoofJumpLanding, OnlyOnTheRowAboveTheGround) {
    RoofJumpGame game(syntheticRoofJump());
    game.start(0, 0);
    RoofJumpEntity& figure = game.entities[0];
    figure.behaviourState = kStateFalling;
    // The last unit of row 115, 29695, is one short of the landing row.
    figure.y = (1888 / 16 - 3) * 256 + 255;
    game.landPlayer(0);
    EXPECT_EQ(game.pendingResult, kCodeRunning);
    // The first unit of row 117 is already past it, so the row that lands is 116, from 29696 to
    // 29951.
    figure.y = (1888 / 16 - 1) * 256;
    game.landPlayer(0);
    EXPECT_EQ(game.pendingResult, kCodeRunning);
}

}  // namespace
}  // namespace quorvel::roof_jump
