/*
 * Tests how the skier meets the objects on the course: which boxes touch, what a touched object
 * does to the game, and which result the finish gives. Detection runs on plain square boxes, where
 * a collected flag shows that a touch was found; the reactions are then driven directly through
 * reactToContact, with no box test in between. The flag counters link the parts: collecting a flag
 * lowers them, wrapping as bytes, and checkFinish judges the wrapped values. Setting a result also
 * moves the result countdown from 64 to 63.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ski_slope_fixture.h"
#include "stunts/ski_slope/ski_slope_game.h"
#include "tools/synthetic/ski_slope_makers.h"

namespace quorvel::ski_slope {
namespace {

using testing::SkiScene;
using tools::ski_slope_writer::kKindBonus;
using tools::ski_slope_writer::kKindObstacle;

// A scene with plain boxes: the skier's frame is a 10 x 10 box and each
// flag's a 4 x 4 box, both at their entity's screen position; the camera
// stands at the course's top left corner, so a position in pixels is its
// screen position.
struct BoxScene : SkiScene {
    // flagAt relies on this number: the 4 x 4 box belongs to the frame, not to the entity, so a
    // flag gets it only while it shows this frame.
    static constexpr int kOtherFrame = 14;  // the frame of kind 38, a flag

    BoxScene() {
        header(kFrameSkiing, 10);
        header(kOtherFrame, 4);
        game.cameraX = 0;
        game.cameraY = 0;
        skier().frame = kFrameSkiing;
        moveSkier(40, 40);
    }
    // With the origin and the hit offset at zero, the box starts exactly at the entity's position,
    // and `side` serves as both width and height. The change goes to the scene's sprite data, so
    // it holds for every entity showing that frame.
    void header(int frame, std::uint8_t side) {
        SpriteDefinition& definition = data.sprites[static_cast<std::size_t>(frame)];
        definition.originX = 0;
        definition.originY = 0;
        definition.hitX = 0;
        definition.hitY = 0;
        definition.hitWidth = side;
        definition.hitHeight = side;
    }
    // Entity positions count sixteenths of a pixel, so pixel 40 is stored as 640.
    void moveSkier(int x, int y) {
        skier().x = x * 16;
        skier().y = y * 16;
    }
    // Returns the slot's index, which the tests pass to slot() to look at the flag afterwards.
    int flagAt(int x, int y) { return spawn(kKindFlagTen, x * 16, y * 16); }
};

TEST(SkiSlopeContacts, BoxesTouchByTheHandheldsByteComparisons) {
    struct Case {
        const char* name;
        int skierX;
        int otherX;
        int otherY;
        bool touch;
    };
    // The two edges are not treated alike. With the skier's box from 40 to 50, a flag at 50 still
    // touches because its left edge may equal the skier's right edge, but a flag at 36 has its
    // right edge at 40 and misses. Flags at 37 to 50 therefore touch, and the vertical cases
    // follow the same rule.
    for (const Case& c : {
             Case{"on top", 40, 40, 40, true},
             Case{"left edge on the skier's right edge", 40, 50, 40, true},
             Case{"one pixel further right", 40, 51, 40, false},
             Case{"overlapping from the left by one pixel", 40, 37, 40, true},
             Case{"right edge on the skier's left edge", 40, 36, 40, false},
             Case{"top edge on the skier's bottom edge", 40, 40, 50, true},
             Case{"one pixel further down", 40, 40, 51, false},
             Case{"overlapping from above by one pixel", 40, 40, 37, true},
             Case{"bottom edge on the skier's top edge", 40, 40, 36, false},
             Case{"near the byte's end", 240, 245, 40, true},
             // The skier's right edge wraps to 4; nothing compares as touching it.
             Case{"across the byte's end, beyond it", 250, 2, 40, false},
             Case{"across the byte's end, before it", 250, 252, 40, false},
         }) {
        // In the wrapping cases the skier's right edge is 250 + 10 = 260, which is 4 as a byte. A
        // flag at 2 passes the test against that edge, but its own right edge, 6, is not beyond
        // 250. A flag at 252 already fails because 252 is greater than 4.
        BoxScene scene;
        scene.moveSkier(c.skierX, 40);
        const int flag = scene.flagAt(c.otherX, c.otherY);
        scene.game.detectContacts();
        EXPECT_EQ(scene.game.flagsCollected, c.touch ? 1 : 0) << c.name;
        // A touch clears the flag's class. As a slot without a class is not touched, the same flag
        // cannot be counted again on a later tick.
        EXPECT_EQ(scene.slot(flag).collisionClass, c.touch ? kNoCollision : kClassFlagTen) << c.name;
    }
}

// Both boxes are taken against the camera with its sixteenths cleared, so
// the camera's fraction of a pixel shifts neither box against the other: a
// flag half a pixel into the column of the skier's right edge still touches.
TEST(SkiSlopeContacts, TheCamerasFractionOfAPixelMovesNoBox) {
    for (const std::int32_t fraction : {0, 8}) {
        BoxScene scene;
        scene.game.cameraX = fraction;
        scene.game.cameraY = fraction;
        // The flag stands at 808 sixteenths, pixel 50 and a half. If the camera's 8 sixteenths
        // were subtracted, the skier's left edge would fall from pixel 40 to 39 and its right edge
        // to 49, while the flag stayed at 50 and was missed. With the fraction cleared, both edges
        // are 50 and touch.
        const int flag = scene.spawn(kKindFlagTen, 50 * 16 + 8, 50 * 16 + 8);
        scene.game.detectContacts();
        EXPECT_EQ(scene.slot(flag).collisionClass, kNoCollision) << fraction;
    }
}

TEST(SkiSlopeContacts, OnlyActiveOnScreenSlotsWithAClassAreTouched) {
    struct Case {
        const char* name;
        std::function<void(SkiSlopeEntity&)> change;
        bool touch;
    };
    // Every case leaves the flag right on top of the skier and changes one field at most, so the
    // outcome depends on that field and not on the boxes. Hiding an entity does not stop contacts;
    // the off-screen mark does.
    for (const Case& c :
         {Case{"as spawned", [](SkiSlopeEntity&) {}, true},
          Case{"off screen", [](SkiSlopeEntity& e) { e.offScreen = 1; }, false},
          Case{"without a class", [](SkiSlopeEntity& e) { e.collisionClass = kNoCollision; }, false},
          Case{"inactive", [](SkiSlopeEntity& e) { e.active = 0; }, false},
          Case{"hidden still touches", [](SkiSlopeEntity& e) { e.attributes |= kAttributeHidden; }, true}}) {
        BoxScene scene;
        const int flag = scene.flagAt(40, 40);
        c.change(scene.slot(flag));
        scene.game.detectContacts();
        EXPECT_EQ(scene.game.flagsCollected, c.touch ? 1 : 0) << c.name;
    }
}

// The box is computed once: an obstacle in an earlier slot moves the skier
// onto itself, and a flag that touched the old box still counts.
TEST(SkiSlopeContacts, EveryTouchingSlotReactsInTheSameTick) {
    BoxScene scene;
    // The obstacle has to be spawned before the flag to take the earlier slot. It then gets the
    // flag's frame for a 4 x 4 box, and at pixel 48 it touches the skier's box, which ends at 50.
    const int obstacle = scene.spawn(kKindObstacle, 0, 0);
    scene.slot(obstacle).frame = BoxScene::kOtherFrame;
    scene.slot(obstacle).x = 48 * 16;
    scene.slot(obstacle).y = 40 * 16;
    // This flag covers 37 to 41 and touches the skier's old box, which starts at 40. Once the
    // obstacle has moved the skier to 48 it would miss, so the count below fails if the box is
    // worked out again for each slot.
    scene.flagAt(37, 40);
    scene.game.detectContacts();
    EXPECT_EQ(scene.game.pendingResult, kSkiResultWipeOut);
    EXPECT_EQ(scene.skier().x, 48 * 16);
    EXPECT_EQ(scene.game.flagsCollected, 1);
    EXPECT_EQ(scene.game.pay, 10);
}

// One row of the reaction table. `arrange` runs after the object is spawned and before the
// contact, `check` runs after it, and both are given the index of the object's slot.
struct ReactionCase {
    const char* name;
    int kind;
    std::function<void(SkiScene&, int)> arrange;
    std::function<void(SkiScene&, int)> check;
};

// GoogleTest finds this function through the type's namespace and prints the case's name instead
// of the raw bytes of the struct. It must stay in the same namespace as ReactionCase.
void PrintTo(const ReactionCase& c, std::ostream* out) { *out << c.name; }

class SkiSlopeReactions : public ::testing::TestWithParam<ReactionCase> {};

// A skier on open snow with its counters at the easy course's start, and
// one object of the case's kind 2 pixels below it.
TEST_P(SkiSlopeReactions, FollowTheObjectClass) {
    SkiScene scene;
    // A starting pay other than zero shows that a reaction adds to the pay: the cases expect 50,
    // 45 and 140, or an unchanged 40.
    scene.game.pay = 40;
    // The object also stands 37 sixteenths to the right, 2 pixels and 5 sixteenths. Both
    // coordinates differ from the skier's, so a case can tell whether the skier was moved onto the
    // object.
    const int slot = scene.spawn(GetParam().kind, scene.skier().x + 37, scene.skier().y + 32);
    GetParam().arrange(scene, slot);
    // Set after `arrange`, so that whatever the preparation requested is wiped out. A value still
    // at -1 in `check` means that the contact itself asked for no effect.
    scene.game.effectRequest = -1;
    scene.game.reactToContact(slot);
    GetParam().check(scene, slot);
}

const auto kAsSpawned = [](SkiScene&, int) {};

INSTANTIATE_TEST_SUITE_P(Cases, SkiSlopeReactions,
                         ::testing::Values(ReactionCase{"a flag worth ten", kKindFlagTen, kAsSpawned,
                                                        [](SkiScene& s, int flag) {
                                                            // The pay goes from 40 to 50, and both counters drop
                                                            // by one from the easy course's 30 and 15.
                                                            EXPECT_EQ(s.game.pay, 50);
                                                            EXPECT_EQ(s.game.flagsLeft, 29);
                                                            EXPECT_EQ(s.game.flagsRequired, 14);
                                                            EXPECT_EQ(s.game.flagsCollected, 1);
                                                            EXPECT_EQ(s.slot(flag).collisionClass, kNoCollision);
                                                            // A flag whose script had ended is given the script
                                                            // for a taken flag, and that script is now running.
                                                            // The case with a running script shows the other
                                                            // side: the flag is still counted, but its script
                                                            // position stays.
                                                            EXPECT_EQ(s.slot(flag).scriptEnded, 0);
                                                            EXPECT_EQ(s.slot(flag).scriptPosition,
                                                                      testing::rootIndex(s.game, kRootFlagTenTaken));
                                                        }},
                                           ReactionCase{"a flag worth five", kKindFlagFive, kAsSpawned,
                                                        [](SkiScene& s, int flag) {
                                                            EXPECT_EQ(s.game.pay, 45);
                                                            EXPECT_EQ(s.game.flagsCollected, 1);
                                                            EXPECT_EQ(s.slot(flag).scriptPosition,
                                                                      testing::rootIndex(s.game, kRootFlagFiveTaken));
                                                        }},
                                           ReactionCase{"a flag keeps a running script", kKindFlagTen,
                                                        [](SkiScene& s, int flag) {
                                                            s.slot(flag).scriptEnded = 0;
                                                            s.slot(flag).scriptPosition = 3;
                                                        },
                                                        [](SkiScene& s, int flag) {
                                                            EXPECT_EQ(s.game.flagsCollected, 1);
                                                            EXPECT_EQ(s.slot(flag).scriptPosition, 3);
                                                        }},
                                           ReactionCase{"the flag counters wrap as bytes", kKindFlagFive,
                                                        [](SkiScene& s, int) {
                                                            // One below zero must read 255, not -1. Collecting
                                                            // more flags than required gets there in normal
                                                            // play, and checkFinish depends on the wrapped
                                                            // value.
                                                            s.game.flagsLeft = 0;
                                                            s.game.flagsRequired = 0;
                                                        },
                                                        [](SkiScene& s, int) {
                                                            EXPECT_EQ(s.game.flagsLeft, 255);
                                                            EXPECT_EQ(s.game.flagsRequired, 255);
                                                        }},
                                           ReactionCase{"an obstacle", kKindObstacle, kAsSpawned,
                                                        [](SkiScene& s, int obstacle) {
                                                            // The crash shows a fixed frame with the script
                                                            // ended and puts the skier exactly on the obstacle.
                                                            // It sets the result in the same call, and the
                                                            // countdown has already taken its first step, from
                                                            // 64 to 63.
                                                            EXPECT_EQ(s.skier().frame, kFrameCrashed);
                                                            EXPECT_EQ(s.skier().scriptEnded, 1);
                                                            EXPECT_EQ(s.skier().x, s.slot(obstacle).x);
                                                            EXPECT_EQ(s.skier().y, s.slot(obstacle).y);
                                                            EXPECT_EQ(s.game.effectRequest, kEffectObstacle);
                                                            EXPECT_EQ(s.game.pendingResult, kSkiResultWipeOut);
                                                            EXPECT_EQ(s.skier().behaviourState, kStateCountdown);
                                                            EXPECT_EQ(s.game.resultCountdown, 63);
                                                        }},
                                           ReactionCase{"a bonus", kKindBonus, kAsSpawned,
                                                        [](SkiScene& s, int bonus) {
                                                            EXPECT_EQ(s.game.pay, 140);
                                                            EXPECT_EQ(s.slot(bonus).collisionClass, kNoCollision);
                                                            EXPECT_EQ(s.slot(bonus).scriptPosition,
                                                                      testing::rootIndex(s.game, kRootBonusTaken));
                                                            // The pop-up lands in the slot after the bonus, the
                                                            // next free one in this scene. Its y is 128
                                                            // sixteenths less, which puts it 8 pixels above the
                                                            // bonus, as y grows down the slope.
                                                            const SkiSlopeEntity& popUp = s.slot(bonus + 1);
                                                            EXPECT_EQ(popUp.kind, kKindBonusPopUp);
                                                            EXPECT_EQ(popUp.x, s.slot(bonus).x);
                                                            EXPECT_EQ(popUp.y, s.slot(bonus).y - 128);
                                                            EXPECT_EQ(s.game.flagsCollected, 0);
                                                        }},
                                           ReactionCase{"a trap, even during a turn", kKindTrap,
                                                        [](SkiScene& s, int) {
                                                            s.game.heldButtons = kButtonLeft;
                                                            s.game.applyTurnInput();
                                                            // The turn has to leave a script running, or the
                                                            // case would not show that a trap replaces it,
                                                            // unlike a flag, which keeps its own. A failed
                                                            // ASSERT leaves only this lambda, so the contact and
                                                            // the checks would still run.
                                                            ASSERT_EQ(s.skier().scriptEnded, 0);
                                                        },
                                                        [](SkiScene& s, int trap) {
                                                            EXPECT_EQ(s.slot(trap).active, 0);
                                                            EXPECT_EQ(s.skier().behaviourState, kStateTrapFall);
                                                            EXPECT_EQ(s.skier().parameters.trapCountdown, 255);
                                                            // The mask drops the sixteenths, so the stored
                                                            // return point is a whole pixel: a position of 0x2A7
                                                            // would be kept as 0x2A0.
                                                            EXPECT_EQ(s.game.returnX, s.skier().x & 0xFFF0);
                                                            EXPECT_EQ(s.game.returnY, s.skier().y & 0xFFF0);
                                                            EXPECT_EQ(s.skier().scriptPosition,
                                                                      testing::rootIndex(s.game, kRootTrapFall));
                                                            EXPECT_EQ(s.skier().scriptEnded, 0);
                                                        }},
                                           ReactionCase{
                                               "another class is touched without a reaction", kKindBonus,
                                               [](SkiScene& s, int bonus) { s.slot(bonus).collisionClass = 21; },
                                               [](SkiScene& s, int bonus) {
                                                   // A class with no reaction leaves everything as it
                                                   // was: the pay stays at 40, the slot keeps its
                                                   // class, and no effect is requested.
                                                   EXPECT_EQ(s.game.pay, 40);
                                                   EXPECT_EQ(s.slot(bonus).collisionClass, 21);
                                                   EXPECT_EQ(s.game.effectRequest, -1);
                                                   EXPECT_EQ(s.skier().behaviourState, kStateSkiing);
                                               }}));

TEST(SkiSlopeFinish, TheCodeFollowsTheFlagCountersAsBytes) {
    struct Case {
        std::int32_t flagsLeft;
        std::int32_t flagsRequired;
        std::int32_t code;
    };
    // The required count decides first. From 1 to 127 the finish is short, even with no flags
    // left. Zero, or a byte with its top bit set, means enough were collected, and then zero flags
    // left gives the all-flags result. Taking all 30 flags on a course that requires 15 leaves 15
    // - 30 = -15, which is 241 as a byte.
    for (const Case& c :
         {Case{30, 15, kSkiResultFinishShort}, Case{16, 1, kSkiResultFinishShort}, Case{0, 127, kSkiResultFinishShort},
          Case{15, 0, kSkiResultFinished}, Case{5, 0x80, kSkiResultFinished}, Case{0, 241, kSkiResultAllFlags},
          Case{0, 0, kSkiResultAllFlags}}) {
        SkiScene scene;
        scene.game.flagsLeft = c.flagsLeft;
        scene.game.flagsRequired = c.flagsRequired;
        // Here the high byte of y is 120, which counts as past the finish. The last scene stands
        // at 119 * 256 + 255 = 30719, still short of it.
        scene.skier().y = 120 * 256 + 255;
        scene.game.checkFinish();
        EXPECT_EQ(scene.game.pendingResult, c.code) << c.flagsLeft << " left, " << c.flagsRequired << " required";
        EXPECT_EQ(scene.game.resultCountdown, 63);
    }
    // Above the finish the call must change nothing: no result is pending and the countdown stays
    // at its starting value of 64.
    SkiScene scene;
    scene.skier().y = 119 * 256 + 255;
    scene.game.checkFinish();
    EXPECT_EQ(scene.game.pendingResult, 0);
    EXPECT_EQ(scene.game.resultCountdown, 64);
}

}  // namespace
}  // namespace quorvel::ski_slope
