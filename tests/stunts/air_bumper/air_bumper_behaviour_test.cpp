#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "air_bumper_fixture.h"
#include "foundation/joypad.h"

namespace quorvel::air_bumper {
namespace {

using testing::PlainAirGame;
using testing::startedAirGame;
using testing::syntheticAirBumper;
using testing::syntheticFont;

TEST(AirBumperIntro, RisesFortyUpdatesThenCountsDown223WithoutUsingTime) {
    AirBumperGame game = startedAirGame();
    AirBumperEntity& craft = game.playerSlot();
    const std::int32_t startY = craft.y;
    for (int update = 0; update < 40; ++update) tick(game, kButtonA);
    EXPECT_EQ(startY - craft.y, 820) << "40, 39, ..., 1 units";
    EXPECT_EQ(craft.behaviourState, kStateCountdown);
    for (int update = 0; update < 222; ++update) tick(game, kButtonA);
    EXPECT_EQ(craft.behaviourState, kStateCountdown);
    EXPECT_EQ(game.framesIntoSecond, 0);
    EXPECT_EQ(game.seconds, 40);
    tick(game, kButtonA);
    EXPECT_EQ(craft.behaviourState, kStatePlay);
    EXPECT_EQ(game.framesIntoSecond, 1) << "the update that ends the countdown already plays";
}

TEST(AirBumperTime, ASecondPassesEverySixtyPlayUpdatesAndRunningOutEndsTheAttempt) {
    AirBumperGame game = startedAirGame();
    game.framesIntoSecond = 58;
    game.seconds = 2;
    game.tickSeconds();
    EXPECT_EQ(game.seconds, 2);
    game.tickSeconds();
    EXPECT_EQ(game.framesIntoSecond, 0);
    EXPECT_EQ(game.seconds, 1);
    game.seconds = 0;
    game.framesIntoSecond = 59;
    game.tickSeconds();
    EXPECT_EQ(game.seconds, 0) << "never below 0";
    // A craft that comes back to play with no time left is out at once.
    game.playerSlot().behaviourState = kStatePlay;
    game.updateEntity(kPlayerSlot);
    EXPECT_EQ(game.pendingResult, kResultTimeOut);
    EXPECT_EQ(game.playerSlot().behaviourState, kStateResultCountdown);
    EXPECT_EQ(game.resultCountdown, 127);
}

TEST(AirBumperDamage, ACarryPastTheByteFailsTheAttemptAndCountsDownAtOnce) {
    AirBumperGame game = startedAirGame();
    AirBumperEntity& craft = game.playerSlot();
    craft.parameters.p5 = 250;
    game.recoveryPending = 1;
    game.speedIndex = -5;
    game.applyImpact();
    EXPECT_EQ(craft.parameters.p5, 10);
    EXPECT_EQ(game.pendingResult, kResultDamage);
    EXPECT_EQ(craft.behaviourState, kStateResultCountdown);
    EXPECT_EQ(game.resultCountdown, 127);
    EXPECT_EQ(game.recoveryPending, 0);
    EXPECT_EQ(game.speedIndex, 9);
    game.addDamage(250);
    EXPECT_EQ(game.resultCountdown, 126) << "every carry counts again";
    for (int update = 0; update < 126; ++update) game.updateEntity(kPlayerSlot);
    EXPECT_EQ(game.result, kResultDamage);
}

struct ContactCase {
    const char* name;
    int kind;
    std::function<void(AirBumperGame&, AirBumperEntity&)> setUp;
    std::function<void(const AirBumperGame&, const AirBumperEntity&)> expect;
};

void PrintTo(const ContactCase& contact, std::ostream* out) { *out << contact.name; }

// What touching each placed kind does, by its collision class.
const std::vector<ContactCase>& contactCases() {
    using Game = const AirBumperGame&;
    using Other = const AirBumperEntity&;
    static const std::vector<ContactCase> cases{
        {"pickup", kKindPickup, [](AirBumperGame&, AirBumperEntity&) {},
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 0);
             EXPECT_EQ(g.playerSlot().parameters.p1, 1);
             EXPECT_EQ(g.pay, 10);
             EXPECT_EQ(g.effectRequest, kEffectPickup);
         }},
        {"pickup while crashed", kKindPickup,
         [](AirBumperGame& g, AirBumperEntity&) { g.playerSlot().parameters.p2 = kCrashFlagSet; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 1);
             EXPECT_EQ(g.pay, 0);
         }},
        {"falling pickup while crashed", kKindFallingPickup,
         [](AirBumperGame& g, AirBumperEntity&) { g.playerSlot().parameters.p2 = 1; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 0);
             EXPECT_EQ(g.playerSlot().parameters.p1, 1);
             EXPECT_EQ(g.pay, 20);
         }},
        {"extra life while crashed", kKindHeart,
         [](AirBumperGame& g, AirBumperEntity&) { g.playerSlot().parameters.p2 = 1; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 0);
             EXPECT_EQ(g.livesChange, 1);
             EXPECT_EQ(g.effectRequest, kEffectExtraLife);
         }},
        {"scenery flies off", kKindScenery, [](AirBumperGame& g, AirBumperEntity&) { g.frameCounter = 0x1234; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 1);
             EXPECT_EQ(o.collisionClass, kNoCollision);
             EXPECT_EQ(o.attributes & kAttributeRearmPlacement, 0);
             EXPECT_EQ(o.parameters.p0, (0x14 - 15) & 0xFF);
             EXPECT_EQ(o.parameters.p1, 0xE0);
             EXPECT_EQ(o.parameters.p2, 1);
             EXPECT_EQ(o.scriptEnded, 0);
             EXPECT_EQ(o.scriptPosition, g.data->scriptRoots[kRootKnockedAway]);
             EXPECT_EQ(g.pay, 2);
         }},
        {"breakable", kKindBreakable,
         [](AirBumperGame& g, AirBumperEntity&) {
             g.playerSlot().parameters.p5 = 200;
             g.speedIndex = -3;
         },
         [](Game g, Other o) {
             EXPECT_EQ(g.playerSlot().parameters.p5, 248);
             EXPECT_EQ(g.speedIndex, 9);
             EXPECT_EQ(o.frame, syntheticAirBumper().kinds[kKindBreakable - kKindPlayer].frame + 1);
             EXPECT_EQ(o.attributes, kAttributeFreeOffScreen);
             EXPECT_EQ(o.behaviourState, kStateFlyLeft);
             EXPECT_EQ(o.collisionClass, kNoCollision);
             EXPECT_EQ(g.entities[3].kind, kKindBreakablePiece);
             EXPECT_EQ(g.entities[3].x, (o.x + 256) & 0xFFFF);
             EXPECT_EQ(g.pay, 10);
         }},
        {"points", kKindCoins, [](AirBumperGame&, AirBumperEntity& o) { o.parameters.p0 = 0x42; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 0);
             EXPECT_EQ(g.pay, 42);
             EXPECT_EQ(g.effectRequest, kEffectPoints);
         }},
        {"boost", kKindBoost, [](AirBumperGame& g, AirBumperEntity&) { g.tilt = -1; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 1);
             EXPECT_EQ(o.collisionClass, kNoCollision);
             EXPECT_EQ(g.playerSlot().parameters.p3, 64);
             EXPECT_EQ(g.playerSlot().parameters.p4, 0xFF);
             EXPECT_EQ(g.effectRequest, kEffectBoost);
         }},
        {"mine", kKindMine, [](AirBumperGame&, AirBumperEntity&) {},
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 0);
             EXPECT_EQ(g.entities[3].kind, kKindParticle);
             EXPECT_EQ(g.entities[3].x, o.x);
             EXPECT_EQ(g.playerSlot().parameters.p5, 16);
             EXPECT_EQ(g.effectRequest, kEffectImpact);
             EXPECT_EQ(g.speedIndex, 0) << "damage without a bounce";
         }},
        {"walker hit while moving", kKindWalker,
         [](AirBumperGame& g, AirBumperEntity&) {
             g.speedIndex = -1;
             g.pay = 70;
         },
         [](Game g, Other o) {
             EXPECT_EQ(g.pay, 20);
             EXPECT_EQ(o.behaviourState, kStateScripted);
             EXPECT_EQ(o.collisionClass, kNoCollision);
             EXPECT_EQ(o.scriptPosition, g.data->scriptRoots[kRootWalkerHit]);
         }},
        {"walker hit while moving takes no more than the pay", kKindWalker,
         [](AirBumperGame& g, AirBumperEntity&) {
             g.speedIndex = 3;
             g.pay = 50;
         },
         [](Game g, Other) { EXPECT_EQ(g.pay, 0); }},
        {"walker touched at rest turns", kKindWalker, [](AirBumperGame& g, AirBumperEntity&) { g.pay = 70; },
         [](Game g, Other o) {
             EXPECT_EQ(g.pay, 70);
             EXPECT_EQ(o.parameters.p0, 0xF8);
             EXPECT_EQ(o.attributes & kAttributeFlipX, kAttributeFlipX);
             EXPECT_EQ(o.collisionClass, kClassWalker);
         }},
        {"healing", kKindHealing, [](AirBumperGame& g, AirBumperEntity&) { g.playerSlot().parameters.p5 = 20; },
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 0);
             EXPECT_EQ(g.pay, 75);
             EXPECT_EQ(g.playerSlot().parameters.p5, 0);
             EXPECT_EQ(g.effectRequest, kEffectHealing);
         }},
        {"healing above 32", kKindHealing,
         [](AirBumperGame& g, AirBumperEntity&) { g.playerSlot().parameters.p5 = 100; },
         [](Game g, Other) { EXPECT_EQ(g.playerSlot().parameters.p5, 68); }},
        {"no class", kKindBubble, [](AirBumperGame&, AirBumperEntity&) {},
         [](Game g, Other o) {
             EXPECT_EQ(o.active, 1);
             EXPECT_EQ(g.pay, 0);
         }},
        {"an inactive slot", kKindPickup, [](AirBumperGame&, AirBumperEntity& o) { o.active = 0; },
         [](Game g, Other) { EXPECT_EQ(g.playerSlot().parameters.p1, 0); }},
    };
    return cases;
}

class AirBumperContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(AirBumperContact, ReactsByTheTouchedClass) {
    AirBumperGame game = startedAirGame();
    const int slot = spawnEntity(game, GetParam().kind, 0x5400, 0xB000, -1);
    ASSERT_EQ(slot, 2);
    AirBumperEntity& other = game.entities[2];
    GetParam().setUp(game, other);
    game.reactToContact(slot);
    GetParam().expect(game, other);
}

INSTANTIATE_TEST_SUITE_P(Classes, AirBumperContact, ::testing::ValuesIn(contactCases()),
                         [](const ::testing::TestParamInfo<ContactCase>& parameter) {
                             std::string name = parameter.param.name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Boxes are compared as bytes of screen pixels: they touch when they overlap
// or meet edge to edge on the craft's right or bottom side. The craft's box
// is 16 pixels from 8 left of and above its position; a gem's 12 pixels from
// 6 left of and above its own.
TEST(AirBumperContact, DetectsTouchingBoxesAcrossTheByteWrap) {
    struct Case {
        std::int32_t craftColumn;  // screen pixel
        std::int32_t dx;           // pixels from the craft to the gem
        std::int32_t dy;
        bool touches;
    };
    for (const Case& c :
         {Case{32, 0, 0, true}, Case{32, 14, 0, true}, Case{32, 15, 0, false}, Case{32, -13, 0, true},
          Case{32, -14, 0, false}, Case{32, 0, 14, true}, Case{32, 0, 15, false}, Case{32, 0, -13, true},
          Case{32, 0, -14, false}, Case{32, 240, 0, false}, Case{32, 256, 0, true},
          // A box that starts left of the screen wraps to its right end.
          Case{16, -13, 0, false}}) {
        AirBumperGame game = startedAirGame();
        AirBumperEntity& craft = game.playerSlot();
        craft.x = game.cameraX + 16 * c.craftColumn;
        craft.y = 0xB000;
        const int slot = spawnEntity(game, kKindPickup, craft.x + 16 * c.dx, craft.y + 16 * c.dy, -1);
        game.detectContacts();
        EXPECT_EQ(game.entities[static_cast<std::size_t>(slot)].active == 0, c.touches)
            << "craft at " << c.craftColumn << ", gem " << c.dx << ", " << c.dy;
    }
}

struct CrashEndCase {
    const char* name;
    std::array<std::uint8_t, 4> classes;  // the tiles under the craft, as in plainCourse
    bool scriptEnded;
    std::int32_t state;
    std::uint8_t pending;
};

// The crash ends after 80 updates; what lies under the probes then decides.
TEST(AirBumperCrash, EndsInRecoveryReturnOrPlayByTheTilesUnderTheProbes) {
    for (const CrashEndCase& c : {
             CrashEndCase{"cushion, animation over", {kTileRecovery, 0, 0, 0}, true, kStateScripted, 0},
             CrashEndCase{"cushion, animation running", {0, kTileRecovery, 0, 0}, false, kStateScripted, 1},
             CrashEndCase{"cushion only under falling probes", {0, 0, kTileRecovery, 0}, true, kStatePlay, 0},
             CrashEndCase{"wall under a falling probe", {0, 0, 0, kTileWall}, true, kStateReturnParticles, 0},
             CrashEndCase{"cushion wins over a wall", {kTileRecovery | kTileWall, 0, 0, 0}, true, kStateScripted, 0},
             CrashEndCase{"open sky", {0, 0, 0, 0}, true, kStatePlay, 0},
         }) {
        PlainAirGame plain(c.classes, 1);
        AirBumperGame& game = plain.game;
        AirBumperEntity& craft = game.playerSlot();
        craft.behaviourState = kStateCrash;
        craft.x = 0x4000;
        craft.y = 0x4080;
        craft.parameters.p0 = 1;
        craft.parameters.p2 = kCrashFlagSet;
        craft.scriptEnded = c.scriptEnded ? 1 : 0;
        craft.scriptPosition = game.data->scriptRoots[kRootCrash];
        craft.wait = 50;  // a running crash animation that does not end in this update
        game.speed = 0;
        game.updateEntity(kPlayerSlot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(craft.behaviourState, c.state);
        EXPECT_EQ(game.recoveryPending, c.pending);
        EXPECT_EQ(craft.parameters.p2, 0);
        if (c.state == kStateScripted && !c.pending) {
            EXPECT_EQ(craft.scriptPosition, game.data->scriptRoots[kRootRecovery]);
            EXPECT_EQ(craft.scriptEnded, 0);
        }
        if (c.state == kStateReturnParticles) {
            EXPECT_EQ(craft.parameters.p0, 63) << "one particle update at once";
            EXPECT_EQ(craft.frame, kFrameReturn);
        }
    }
}

TEST(AirBumperCrash, APendingRecoveryStartsWhenTheCrashAnimationEndsAndOnlyThePlayersDoes) {
    AirBumperGame game = startedAirGame(1);
    AirBumperEntity& craft = game.playerSlot();
    craft.behaviourState = kStateScripted;
    game.recoveryPending = 1;
    craft.scriptEnded = 0;
    // The crash animation's last commands: its final sound, then its end.
    std::int32_t last = game.data->scriptRoots[kRootCrash];
    while (game.data->script[static_cast<std::size_t>(last)].type != kCommandEnd) ++last;
    craft.scriptPosition = last - 1;
    craft.wait = 1;
    game.entities[1].behaviourState = kStateScripted;
    game.entities[1].scriptEnded = 1;
    game.updateEntity(1);
    EXPECT_EQ(game.recoveryPending, 1);
    game.updateEntity(kPlayerSlot);  // uses up the wait
    EXPECT_EQ(game.recoveryPending, 1);
    game.updateEntity(kPlayerSlot);
    EXPECT_EQ(game.effectRequest, kEffectCrashOver) << "the crash animation's final sound";
    EXPECT_EQ(game.recoveryPending, 0);
    EXPECT_EQ(craft.scriptPosition, game.data->scriptRoots[kRootRecovery]);
    EXPECT_EQ(craft.scriptEnded, 0) << "started now, run from the next update";
}

TEST(AirBumperCrash, TheReturnSequenceSparksHidesAndCarriesTheCraftBackToWhereTheCrashBegan) {
    AirBumperGame game = startedAirGame(1);
    for (AirBumperEntity& slot : game.entities) slot.active = 0;
    AirBumperEntity& craft = game.playerSlot();
    craft.active = 1;
    craft.behaviourState = kStateReturnParticles;
    craft.parameters.p0 = 64;
    craft.x = 0x1030;
    craft.y = 0x2000;
    game.crashOriginX = 0x1000;
    game.crashOriginY = 0x2050;
    std::vector<int> sparks;
    std::vector<int> sounds;
    for (int count = 63; count > 0; --count) {
        game.effectRequest = -1;
        const std::int32_t random = game.randomState;
        game.updateEntity(kPlayerSlot);
        if (game.randomState != random) sparks.push_back(count);
        if (game.effectRequest == kEffectSparks) sounds.push_back(count);
    }
    EXPECT_EQ(sparks, (std::vector<int>{56, 48, 40, 32, 24, 16, 8}));
    EXPECT_EQ(sounds, (std::vector<int>{48, 32, 16}));
    EXPECT_EQ(craft.attributes & kAttributeHidden, 0);
    game.updateEntity(kPlayerSlot);
    EXPECT_EQ(craft.behaviourState, kStateReturn);
    EXPECT_EQ(craft.attributes & kAttributeHidden, kAttributeHidden);
    // 48 units right and 80 down: five updates to arrive, one more to resume.
    for (int update = 0; update < 5; ++update) game.updateEntity(kPlayerSlot);
    EXPECT_EQ(craft.x, 0x1000);
    EXPECT_EQ(craft.y, 0x2050);
    EXPECT_EQ(craft.behaviourState, kStateReturn);
    game.tilt = 2;
    game.updateEntity(kPlayerSlot);
    EXPECT_EQ(craft.behaviourState, kStatePlay);
    EXPECT_EQ(game.tilt, 0);
    EXPECT_EQ(game.speedIndex, 8);
    EXPECT_EQ(craft.attributes & kAttributeHidden, 0);
}

TEST(AirBumperRisingContact, ACrashStripAheadCrashesBesideItClimbsOrBounces) {
    struct Case {
        const char* name;
        std::array<std::int32_t, kProbeCount> classes;
        std::int32_t tilt;
        std::int32_t state;
        std::int32_t speedIndex;
        std::int32_t flip;
    };
    for (const Case& c : {
             Case{"nose", {0, 0, kTileCrash, 0, 0, 0}, 1, kStateCrash, -6, -1},
             Case{"left side, level", {kTileCrash, 0, 0, 0, 0, 0}, 0, kStateClimb, -6, 0},
             Case{"right side, level", {0, kTileCrash, 0, 0, 0, 0}, 0, kStateClimb, -6, kAttributeFlipX},
             Case{"side, tilted", {0, kTileCrash, 0, 0, 0, 0}, -1, kStatePlay, 9, -1},
         }) {
        AirBumperGame game = startedAirGame();
        AirBumperEntity& craft = game.playerSlot();
        craft.behaviourState = kStatePlay;
        craft.attributes = kAttributeFlipX | 0x03;
        game.probeClasses = c.classes;
        game.tilt = c.tilt;
        game.speedIndex = -2;
        game.checkRisingContact();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(craft.behaviourState, c.state);
        EXPECT_EQ(game.speedIndex, c.speedIndex);
        if (c.state == kStateCrash) {
            EXPECT_EQ(game.crashOriginX, craft.x);
            EXPECT_EQ(craft.parameters.p0, 80);
            EXPECT_EQ(craft.parameters.p2, kCrashFlagSet);
            EXPECT_EQ(craft.scriptPosition, game.data->scriptRoots[kRootCrash]);
        }
        if (c.state == kStateClimb) {
            EXPECT_EQ(craft.frame, kFrameClimb);
            EXPECT_EQ(craft.attributes, c.flip | 0x03);
            EXPECT_EQ(craft.parameters.p0, 128);
        }
    }
    AirBumperGame falling = startedAirGame();
    falling.probeClasses = {0, 0, kTileCrash, 0, 0, 0};
    falling.speedIndex = 0;
    falling.checkRisingContact();
    EXPECT_EQ(falling.playerSlot().behaviourState, kStateIntroStart) << "only a rising craft";
}

TEST(AirBumperGate, PaysDecidesByThePickupsAndFinishes128UpdatesLater) {
    PlainAirGame plain({}, 0);  // nothing to bounce off while it falls
    AirBumperGame& game = plain.game;
    AirBumperEntity& craft = game.playerSlot();
    for (AirBumperEntity& slot : game.entities) slot.active = 0;
    craft.active = 1;
    craft.parameters.p1 = 8;
    craft.parameters.p5 = 120;
    game.speedIndex = -9;
    game.probeClasses = {0, kTileGate, 0, 0, 0, 0};
    game.scoreGate();
    EXPECT_EQ(game.pay, 50);
    EXPECT_EQ(craft.behaviourState, kStateGateFinish);
    EXPECT_EQ(game.pendingResult, kResultGateSuccess);
    EXPECT_EQ(craft.parameters.p5, 136);
    EXPECT_EQ(craft.frame, kFrameGateDamaged) << "bit 7 of the new damage";
    EXPECT_EQ(game.resultCountdown, 128) << "the gate's own update does not count";
    int updates = 0;
    while (game.result == 0 && updates < 200) {
        game.updateEntity(kPlayerSlot);
        ++updates;
    }
    EXPECT_EQ(updates, 128);
    EXPECT_EQ(game.result, kResultGateSuccess);
}

// Damage of 64 or more sheds debris on a fresh A press; from 128 (every 32
// ticks) or 192 (every 16) it drags the speed index toward 0 and, unless
// that reached 0, sheds debris at a random spot beside the craft.
TEST(AirBumperDamage, ItsSeverityShedsDebrisAndDragsTheSpeed) {
    struct Case {
        const char* name;
        std::uint8_t damage;
        std::int32_t held;
        std::int32_t fresh;
        std::int32_t counter;
        std::int32_t speedIndex;
        std::int32_t speedIndexAfter;
        bool debris;
        bool random;  // the debris lies at a random spot
    };
    for (const Case& c : {
             Case{"light damage, fresh A", 63, kButtonA, kButtonA, 1, 3, 3, false, false},
             Case{"damaged, fresh A", 64, kButtonA, kButtonA, 1, 3, 3, true, false},
             Case{"damaged, A held on", 127, kButtonA, 0, 1, 3, 3, false, false},
             Case{"badly damaged, off its phase", 128, kButtonUp, 0, 16, 3, 3, false, false},
             Case{"badly damaged, on its phase", 191, kButtonUp, 0, 32, 3, 2, true, true},
             Case{"badly damaged, no fresh A debris", 128, kButtonA | kButtonUp, kButtonA, 1, 3, 3, false, false},
             Case{"wrecked, on its phase", 192, kButtonUp, 0, 16, -3, -2, true, true},
             Case{"wrecked, off its phase", 255, kButtonUp, 0, 8, -3, -3, false, false},
             Case{"wrecked, the drag reaches 0", 255, kButtonUp, 0, 48, 1, 0, false, false},
         }) {
        PlainAirGame plain({}, 0);
        AirBumperGame& game = plain.game;
        for (AirBumperEntity& slot : game.entities) slot.active = 0;
        AirBumperEntity& craft = game.playerSlot();
        craft.active = 1;
        craft.behaviourState = kStatePlay;
        craft.parameters.p5 = c.damage;
        craft.x = 0x4000;
        craft.y = 0x8000;
        game.cameraY = 0x7800;
        game.heldButtons = c.held;
        game.freshButtons = c.fresh;
        game.frameCounter = c.counter;
        game.speedIndex = c.speedIndex;
        game.speed = 0;
        game.randomState = 0x2468;
        AirBumperGame expected = game;
        const std::uint8_t r = expected.nextRandomByte();
        game.updateEntity(kPlayerSlot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game.speedIndex, c.speedIndexAfter);
        EXPECT_EQ(game.entities[1].active, c.debris ? 1 : 0);
        EXPECT_EQ(game.randomState, c.random ? expected.randomState : 0x2468);
        if (c.debris) {
            EXPECT_EQ(game.entities[1].kind, kKindDebris);
            EXPECT_EQ(game.entities[1].x, c.random ? 0x4000 + 16 * (r & 15) : 0x4000);
            EXPECT_EQ(game.entities[1].y, c.random ? 0x8000 + 384 : 0x8000 + 512);
        }
    }
}

// The straight climb rises at twice the speed for its counter's updates,
// counting seconds but never timing out; the rising probes of tilt 0 end it
// early on anything but a crash strip, and so does a speed that no longer rises.
TEST(AirBumperClimb, RisesUntilItsCounterRunsOutOrTheProbesOrTheSpeedEndIt) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> classes;  // top left (probes 0 and 2), top right (probe 1), bottom
        std::int32_t speedIndex;
        std::uint8_t counter;
        std::int32_t seconds;
        std::int32_t stateAfter;
        std::int32_t dy;
        std::int32_t secondsAfter;
        std::int32_t tiltAfter;
    };
    for (const Case& c : {
             Case{"open sky", {}, -8, 5, 10, kStateClimb, -32, 9, 0},
             Case{"the counter runs out", {}, -8, 1, 10, kStatePlay, -32, 9, 0},
             Case{"the last second runs out", {}, -8, 5, 1, kStateClimb, -32, 0, 0},
             Case{"no time left", {}, -8, 5, 0, kStateClimb, -32, 0, 0},
             Case{"a crash strip ahead", {kTileCrash, kTileCrash, 0, 0}, -8, 5, 10, kStateClimb, -32, 9, 0},
             Case{"a slow tile ahead", {kTileSlow, 0, 0, 0}, -8, 5, 10, kStatePlay, 0, 10, 0},
             Case{"a gate ahead on the right", {0, kTileGate, 0, 0}, -8, 5, 10, kStatePlay, 0, 10, 0},
             Case{"a wall ahead turns and ends it", {kTileWall, 0, 0, 0}, -8, 5, 10, kStatePlay, 0, 10, 1},
             Case{"a wall below is not ahead", {0, 0, kTileWall, kTileWall}, -8, 5, 10, kStateClimb, -32, 9, 0},
             Case{"no longer rising", {}, 0, 5, 10, kStatePlay, 0, 9, 0},
         }) {
        PlainAirGame plain(c.classes, 0);
        AirBumperGame& game = plain.game;
        for (AirBumperEntity& slot : game.entities) slot.active = 0;
        AirBumperEntity& craft = game.playerSlot();
        craft.active = 1;
        craft.behaviourState = kStateClimb;
        craft.parameters.p0 = c.counter;
        craft.x = 0x4000;
        craft.y = 0x4080;
        game.cameraY = 0x3800;
        game.cameraLead = 170;
        game.speedIndex = c.speedIndex;
        game.seconds = c.seconds;
        game.framesIntoSecond = 59;
        game.updateEntity(kPlayerSlot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(craft.behaviourState, c.stateAfter);
        EXPECT_EQ(craft.y - 0x4080, c.dy);
        EXPECT_EQ(game.seconds, c.secondsAfter);
        EXPECT_EQ(game.tilt, c.tiltAfter);
        EXPECT_EQ(game.cameraLead, 171);
        if (c.dy != 0) {
            EXPECT_EQ(craft.parameters.p0, c.counter - 1);
        }
    }
}

// The pickups against the quota decide the pending result: exactly half is
// still a failure, the whole quota is perfect; a bonus gate pays 100 more.
TEST(AirBumperGate, ThePickupsAgainstTheQuotaDecideThePendingResult) {
    struct Case {
        std::int32_t quota;
        std::uint8_t collected;
        std::int32_t gateClass;
        std::int32_t pending;
        std::int32_t pay;
    };
    for (const Case& c :
         {Case{14, 0, kTileGate, kResultGateFailed, 50}, Case{14, 7, kTileGate, kResultGateFailed, 50},
          Case{14, 8, kTileBonus, kResultGateSuccess, 150},
          Case{14, 13, kTileGate | kTileBonus, kResultGateSuccess, 150},
          Case{14, 14, kTileGate, kResultGatePerfect, 50}, Case{14, 15, kTileGate, kResultGateSuccess, 50},
          Case{5, 2, kTileGate, kResultGateFailed, 50}, Case{5, 3, kTileGate, kResultGateSuccess, 50},
          Case{1, 0, kTileGate, kResultGateFailed, 50}, Case{1, 1, kTileGate, kResultGatePerfect, 50}}) {
        AirBumperData data = syntheticAirBumper();
        data.levels[0].quota = c.quota;
        AirBumperGame game(data, syntheticFont());
        game.start(0, 0);
        game.playerSlot().parameters.p1 = c.collected;
        game.speedIndex = -4;
        game.probeClasses = {0, 0, c.gateClass, 0, 0, 0};
        game.scoreGate();
        SCOPED_TRACE(::testing::Message() << "quota " << c.quota << ", " << int{c.collected} << " collected");
        EXPECT_EQ(game.pendingResult, c.pending);
        EXPECT_EQ(game.pay, c.pay);
        EXPECT_EQ(game.playerSlot().behaviourState, kStateGateFinish);
        EXPECT_EQ(game.resultCountdown, kAirResultCountdown);
    }
}

// Every eighth finish update sheds a spark from two random steps, every
// sixteenth also sounds; the update that sets the result reads the result's
// bits, never 0, and sheds nothing.
TEST(AirBumperGate, TheFinishShedsSparksOnItsCountdownPhasesButNotOnItsLastUpdate) {
    struct Case {
        std::int32_t countdown;
        bool spark;
        std::int32_t effect;
    };
    for (const Case& c : {Case{17, true, kEffectSparks}, Case{9, true, -1}, Case{16, false, -1}, Case{2, false, -1},
                          Case{1, false, -1}}) {
        PlainAirGame plain({}, 0);
        AirBumperGame& game = plain.game;
        for (AirBumperEntity& slot : game.entities) slot.active = 0;
        AirBumperEntity& craft = game.playerSlot();
        craft.active = 1;
        craft.behaviourState = kStateGateFinish;
        craft.parameters.p3 = 1;  // no terrain rule
        game.frameCounter = 1;
        game.randomState = 0x4321;
        game.pendingResult = kResultGateSuccess;
        game.resultCountdown = c.countdown;
        AirBumperGame expected = game;
        const std::uint8_t r1 = expected.nextRandomByte();
        const std::uint8_t r2 = expected.nextRandomByte();
        game.updateEntity(kPlayerSlot);
        SCOPED_TRACE(::testing::Message() << "countdown " << c.countdown);
        EXPECT_EQ(game.resultCountdown, c.countdown - 1);
        EXPECT_EQ(game.result, c.countdown == 1 ? kResultGateSuccess : 0);
        EXPECT_EQ(game.effectRequest, c.effect);
        EXPECT_EQ(game.randomState, c.spark ? expected.randomState : 0x4321);
        EXPECT_EQ(game.entities[1].active, c.spark ? 1 : 0);
        if (c.spark) {
            EXPECT_EQ(game.entities[1].kind, kKindParticle);
            EXPECT_EQ(game.entities[1].x, (craft.x + 16 * (r1 & 15)) & 0xFFFF);
            EXPECT_EQ(game.entities[1].y, (craft.y + 16 * (r2 & 15) + 256) & 0xFFFF);
        }
    }
}

TEST(AirBumperGate, ACarryAtTheGateCountsDownWhileTheGateStillDecidesTheResult) {
    AirBumperGame game = startedAirGame();
    AirBumperEntity& craft = game.playerSlot();
    craft.parameters.p5 = 0xF8;
    craft.parameters.p1 = 14;
    game.speedIndex = -1;
    game.probeClasses = {kTileBonus, 0, 0, 0, 0, 0};
    game.scoreGate();
    EXPECT_EQ(craft.behaviourState, kStateResultCountdown);
    EXPECT_EQ(game.resultCountdown, 127);
    EXPECT_EQ(game.pendingResult, kResultGatePerfect);
    EXPECT_EQ(game.pay, 150);
    EXPECT_EQ(craft.frame, kFrameGate);
}

// A state that is not the player's: what one update does to the slot.
struct EntityStep {
    const char* name;
    std::function<void(AirBumperGame&, AirBumperEntity&)> setUp;
    std::function<void(const AirBumperGame&, const AirBumperEntity&)> expect;
};

void PrintTo(const EntityStep& step, std::ostream* out) { *out << step.name; }

const std::vector<EntityStep>& entitySteps() {
    using Game = const AirBumperGame&;
    using Slot = const AirBumperEntity&;
    static const std::vector<EntityStep> steps{
        {"tumbling moves once flung",
         [](AirBumperGame&, AirBumperEntity& e) {
             e.behaviourState = kStateTumbling;
             e.parameters = AirBumperParameters{0xF0, 0xE0, 1, 0, 0, 0, 0};
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.x, 0x4000 - 16);
             EXPECT_EQ(e.y, 0x4000 - 32);
             EXPECT_EQ(e.parameters.p1, 0xE1);
         }},
        {"tumbling waits unflung",
         [](AirBumperGame&, AirBumperEntity& e) {
             e.behaviourState = kStateTumbling;
             e.parameters.p0 = 9;
         },
         [](Game, Slot e) { EXPECT_EQ(e.x, 0x4000); }},
        {"follows the camera corner",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateFollowCamera;
             g.cameraX = 0xFF80;
             g.cameraY = 0x1234;
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.x, 0x0080);
             EXPECT_EQ(e.y, 0x1334);
             EXPECT_EQ(e.scriptEnded, 0) << "its root restarted";
         }},
        {"start once", [](AirBumperGame&, AirBumperEntity& e) { e.behaviourState = kStateStartOnce; },
         [](Game g, Slot e) {
             EXPECT_EQ(e.behaviourState, kStateScripted);
             EXPECT_EQ(e.scriptPosition, g.data->scriptRoots[kRootStartOnce]);
         }},
        {"drifting is removed eight rows below the camera",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateDrifting;
             g.cameraY = 0x3700;
             e.y = 0x4000;
         },
         [](Game, Slot e) { EXPECT_EQ(e.active, 0); }},
        {"drifting stays at eight rows",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateDrifting;
             g.cameraY = 0x3800;
         },
         [](Game, Slot e) { EXPECT_EQ(e.active, 1); }},
        {"rising",
         [](AirBumperGame&, AirBumperEntity& e) {
             e.behaviourState = kStateRising;
             e.parameters.p0 = 2;
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.active, 1);
             EXPECT_EQ(e.y, 0x4000 - 16);
             EXPECT_EQ(e.parameters.p0, 1);
         }},
        {"rising ends",
         [](AirBumperGame&, AirBumperEntity& e) {
             e.behaviourState = kStateRising;
             e.parameters.p0 = 1;
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.active, 0);
             EXPECT_EQ(e.y, 0x4000);
         }},
        {"falling",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateFalling;
             g.cameraY = 0x3800;
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.y, 0x4004);
             EXPECT_EQ(e.active, 1);
         }},
        {"flying off to the right flips every eighth tick",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateFlyRight;
             e.parameters.p0 = 5;
             g.frameCounter = 16;
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.x, 0x4010);
             EXPECT_EQ(e.y, 0x4000 - 32);
             EXPECT_EQ(e.attributes & kAttributeFlipY, kAttributeFlipY);
             EXPECT_EQ(e.parameters.p0, 4);
         }},
        {"flying off to the left ends",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateFlyLeft;
             e.parameters.p0 = 1;
             g.frameCounter = 3;
         },
         [](Game, Slot e) {
             EXPECT_EQ(e.x, 0x4000 - 16);
             EXPECT_EQ(e.active, 0);
             EXPECT_EQ(e.attributes & kAttributeFlipY, 0);
         }},
        {"any slot ends the attempt",
         [](AirBumperGame& g, AirBumperEntity& e) {
             e.behaviourState = kStateEndAttempt;
             g.pendingResult = kResultGateFailed;
             g.resultCountdown = 1;
             g.recoveryPending = 1;
         },
         [](Game g, Slot) {
             EXPECT_EQ(g.playerSlot().behaviourState, kStateResultCountdown);
             EXPECT_EQ(g.recoveryPending, 0);
             EXPECT_EQ(g.result, kResultGateFailed);
         }},
        {"a state beyond 26", [](AirBumperGame&, AirBumperEntity& e) { e.behaviourState = 27; },
         [](Game, Slot e) {
             EXPECT_EQ(e.x, 0x4000);
             EXPECT_EQ(e.active, 1);
         }},
    };
    return steps;
}

class AirBumperEntityStep : public ::testing::TestWithParam<EntityStep> {};

TEST_P(AirBumperEntityStep, FollowsItsState) {
    AirBumperGame game = startedAirGame();
    const int slot = spawnEntity(game, kKindBubble, 0x4000, 0x4000, -1);
    AirBumperEntity& entity = game.entities[static_cast<std::size_t>(slot)];
    entity.attributes = 0;
    GetParam().setUp(game, entity);
    game.updateEntity(slot);
    GetParam().expect(game, entity);
}

INSTANTIATE_TEST_SUITE_P(States, AirBumperEntityStep, ::testing::ValuesIn(entitySteps()),
                         [](const ::testing::TestParamInfo<EntityStep>& parameter) {
                             std::string name = parameter.param.name;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Walkers look 6 pixels ahead to their right, whichever way they walk.
// A walker looks 6 pixels ahead of its position: walls, crash strips,
// conveyors and cushions turn it; the other classes do not.
TEST(AirBumperWalker, TurnsWhereTheTileToItsRightStopsIt) {
    for (const std::uint8_t ahead :
         std::initializer_list<std::uint8_t>{kTileWall, kTileCrash, kTileConveyor, kTileRecovery, kTileSlow, kTileBonus,
                                             kTileGate, std::uint8_t{0x80}}) {
        const bool turns = (ahead & (kTileWall | kTileCrash | kTileConveyor | kTileRecovery)) != 0;
        PlainAirGame plain({0, ahead, 0, 0}, 0);
        AirBumperGame& game = plain.game;
        const int slot = spawnEntity(game, kKindWalker, 0x4000, 0x4010, -1);
        AirBumperEntity& walker = game.entities[static_cast<std::size_t>(slot)];
        walker.parameters.p0 = 8;
        walker.attributes = 0;
        SCOPED_TRACE(::testing::Message() << "class " << int{ahead});
        game.updateEntity(slot);
        EXPECT_EQ(walker.x, 0x4008);
        EXPECT_EQ(walker.parameters.p0, 8) << "x + 96 still in the left quarter";
        walker.x = 0x4020;
        game.updateEntity(slot);
        EXPECT_EQ(walker.x, 0x4028);
        EXPECT_EQ(walker.parameters.p0, turns ? 0xF8 : 8) << "x + 96 reaches the right quarter";
        EXPECT_EQ(walker.attributes & kAttributeFlipX, turns ? kAttributeFlipX : 0);
        EXPECT_EQ(walker.collisionClass, kClassWalker);
    }
}

}  // namespace
}  // namespace quorvel::air_bumper
