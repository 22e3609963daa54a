#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/joypad.h"
#include "foundation/stunt_frame.h"
#include "selfcheck/playthrough_fixture.h"

// A planner's line is a copy of a game's rules only (copyLine), ticked
// without the sprite side of its picture: it must play exactly as the whole
// game would, or the planners would choose differently from what they see.
namespace quorvel {
namespace {

using playthrough::PlaythroughGames;

// Where one member lies in its game.
struct MemberPlace {
    std::size_t offset;
    std::size_t size;
    std::size_t alignment;
};

template <class Game, class Member>
MemberPlace placeOf(const Game& game, const Member& member) {
    const auto offset =
        static_cast<std::size_t>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&game));
    return {offset, sizeof(Member), alignof(Member)};
}

// The members in `lineState` and the picture's four must tile the game with
// nothing between them but padding. A member added to the game and forgotten
// in `lineState` leaves a gap the padding cannot explain, unless it is a byte
// small enough to sit where padding was.
template <class Game>
void expectLineStateCoversTheGame(const Game& game) {
    std::vector<MemberPlace> places =
        std::apply([&](const auto&... member) { return std::vector<MemberPlace>{placeOf(game, member)...}; },
                   Game::Traits::lineState(game));
    for (const MemberPlace& picture : {placeOf(game, game.frame), placeOf(game, game.preparedSprites),
                                       placeOf(game, game.visibleSprites), placeOf(game, game.banks)}) {
        places.push_back(picture);
    }
    std::ranges::sort(places, {}, &MemberPlace::offset);
    std::size_t end = 0;
    for (const MemberPlace& place : places) {
        ASSERT_GE(place.offset, end) << "two members overlap at offset " << place.offset;
        EXPECT_LT(place.offset - end, place.alignment) << "an unlisted member before offset " << place.offset;
        end = place.offset + place.size;
    }
    EXPECT_LT(sizeof(Game) - end, alignof(Game)) << "an unlisted member after offset " << end;
}

TEST(PlannerLines, LineStateNamesEveryMemberButThePicture) {
    const auto games = std::make_unique<PlaythroughGames>(testing::syntheticPlaythroughPackages());
    std::apply([](const auto&... game) { (expectLineStateCoversTheGame(game), ...); }, games->all());
}

// Buttons that change every few ticks, drawn from a fixed sequence: turns,
// thrust, jumps, the odd Start (a pause and its end) and empty stretches.
class ButtonSequence {
public:
    explicit ButtonSequence(std::uint32_t seed) : state_(seed) {}

    std::int32_t next() {
        if (held_-- == 0) {
            state_ = state_ * 1664525u + 1013904223u;
            const std::uint32_t draw = state_ >> 24;
            held_ = static_cast<int>(draw % 7);
            buttons_ = static_cast<std::int32_t>(draw) & ~kButtonStart;
            if (draw % 16 == 0) buttons_ |= kButtonStart;
        }
        return buttons_;
    }

private:
    std::uint32_t state_;
    int held_ = 0;
    std::int32_t buttons_ = 0;
};

// `whole` in mid-play, and `line` left in another attempt of its own, on
// another difficulty for another player, so that what it carries differs.
template <class Game>
void expectUnseenLinePlaysAsTheWholeGame(Game& whole) {
    const auto line = std::make_unique<Game>(whole);
    whole.start(1, 0);
    ButtonSequence wholeButtons(7);
    for (int update = 0; update < 200; ++update) tick(whole, wholeButtons.next());
    line->start(2, 1);
    ButtonSequence lineButtons(99);
    for (int update = 0; update < 50; ++update) tick<Display::kUnseen>(*line, lineButtons.next());

    copyLine(*line, whole);
    int played = 0;  // updates in which the rules ran, neither paused nor decided
    for (int update = 0; update < 1500; ++update) {
        const std::int32_t buttons = wholeButtons.next();
        if (!whole.hasResult() && !whole.paused) ++played;
        tick(whole, buttons);
        tick<Display::kUnseen>(*line, buttons);
        ASSERT_TRUE(Game::Traits::lineState(*line) == Game::Traits::lineState(whole))
            << "the line parts from the game on update " << update;
        ASSERT_EQ(line->preparedSprites.next, whole.preparedSprites.next) << "update " << update;
        ASSERT_EQ(line->preparedSprites.full, whole.preparedSprites.full) << "update " << update;
    }
    EXPECT_GE(played, 250) << "the comparison ran on a game that no longer played";
}

TEST(PlannerLines, AnUnseenLineCopiedMidPlayPlaysAsTheWholeGame) {
    const auto games = std::make_unique<PlaythroughGames>(testing::syntheticPlaythroughPackages());
    std::apply([](auto&... game) { (expectUnseenLinePlaysAsTheWholeGame(game), ...); }, games->all());
}

}  // namespace
}  // namespace quorvel
