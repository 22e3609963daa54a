#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/sprite_definition.h"
#include "foundation/sprite_list.h"
#include "foundation/stunt_entities.h"

// What a stunt game provides so that the shared machinery (animation_script.h,
// stunt_frame.h) can run it. The game is a plain record with the common fields
// under their common names, its own rules as member operations, and a nested
// `Traits` with its limits and the hooks where the stunts differ. A game that
// misses one fails to compile naming the concept below that asks for it.
namespace quorvel {

// Whether a game's `entities` is the table of sixteen slots, whatever the
// stunt's parameter fields.
template <class Table>
inline constexpr bool kIsEntityTable = false;
template <class Parameters>
inline constexpr bool kIsEntityTable<std::array<EntitySlot<Parameters>, kEntitySlotCount>> = true;

// The slot type of a game's `entities`.
template <class Game>
using EntityOf = typename decltype(Game::entities)::value_type;

// Where the culling test and the emission put an entity, in screen pixels;
// a stunt may round the two differently.
struct SpritePosition {
    int cullX;
    int cullY;
    int drawX;
    int drawY;
};

// Spawning, animation scripts and frames (animation_script.h):
//   fields `entities` (16 EntitySlot), `transfer`, `effectRequest`, `scriptFaults`;
//   Traits::kLastDynamicFrame, kLastCommandType (the highest valid command type),
//   kResetsScriptFields (a spawn clears the slot's script position, wait,
//   duration and loop fields), kSixteenBitPositions (x and y wrap at 0x10000),
//   kindRecord(game, kind) -> the kind's record, nullptr outside its kinds,
//   fillParameters(slot, record), hidden(slot), toggleHidden(slot),
//   stuntCommand(game, slot, command) for the command types without a shared meaning,
//   script(game) and scriptRoots(game).
template <class Game>
concept ScriptedStunt = kIsEntityTable<decltype(Game::entities)> &&
    requires(Game& game, const Game& view, EntityOf<Game>& slot, const EntityOf<Game>& slotView,
             const EntityKind& record, const AnimationCommand& command, int index) {
    { game.transfer } -> std::same_as<ChunkTransfer&>;
    { game.effectRequest } -> std::same_as<std::int32_t&>;
    { game.scriptFaults } -> std::same_as<std::int32_t&>;
    typename std::integral_constant<int, Game::Traits::kLastDynamicFrame>;
    typename std::integral_constant<int, Game::Traits::kLastCommandType>;
    typename std::bool_constant<Game::Traits::kResetsScriptFields>;
    typename std::bool_constant<Game::Traits::kSixteenBitPositions>;
    { Game::Traits::kindRecord(view, index) } -> std::same_as<const EntityKind*>;
    Game::Traits::fillParameters(slot, record);
    { Game::Traits::hidden(slotView) } -> std::same_as<bool>;
    Game::Traits::toggleHidden(slot);
    Game::Traits::stuntCommand(game, index, command);
    { Game::Traits::script(view) } -> std::same_as<const std::vector<AnimationCommand>&>;
    { Game::Traits::scriptRoots(view) } -> std::same_as<const std::vector<std::int32_t>&>;
};

// The camera of a scrolling stunt and the placements it streams in:
//   fields `placements`, `placementCursor` and `cameraCrossedBoundary`;
//   Traits::boundaryCamera(game) and previousBoundaryCamera(game), the camera
//   position (1/16 pixel) on the axis whose 8-pixel boundaries hold the chunk
//   step back, now and after the previous logic update;
//   snapshotCamera(game), which copies the camera into the display camera;
//   placementNear(game, placement) and kPlacementsPerTick.
template <class Game>
concept ScrollingCamera = requires(Game& game, const Game& view, const Placement& placement) {
    { game.placements } -> std::same_as<std::vector<Placement>&>;
    { game.placementCursor } -> std::same_as<std::int32_t&>;
    { game.cameraCrossedBoundary } -> std::same_as<std::uint8_t&>;
    { Game::Traits::boundaryCamera(game) } -> std::same_as<std::int32_t&>;
    { Game::Traits::previousBoundaryCamera(game) } -> std::same_as<std::int32_t&>;
    Game::Traits::snapshotCamera(game);
    { Game::Traits::placementNear(view, placement) } -> std::same_as<bool>;
    typename std::integral_constant<int, Game::Traits::kPlacementsPerTick>;
};

// Stands in for a game without a camera (Traits::kScrolling false) where
// StuntGame asks for ScrollingCamera: so only a scrolling game is asked for
// the camera's parts and its placements, and one that lacks a part is told which.
struct NoCamera {
    struct Traits {
        static std::int32_t& boundaryCamera(NoCamera& game);
        static std::int32_t& previousBoundaryCamera(NoCamera& game);
        static void snapshotCamera(NoCamera& game);
        static bool placementNear(const NoCamera& game, const Placement& placement);
        static constexpr int kPlacementsPerTick = 0;
    };
    std::vector<Placement> placements;
    std::int32_t placementCursor;
    std::uint8_t cameraCrossedBoundary;
};
static_assert(ScrollingCamera<NoCamera>);

template <class Game>
using CameraOf = std::conditional_t<Game::Traits::kScrolling, Game, NoCamera>;

// The tick frame, the player-frame transfer and the sprite-list build
// (stunt_frame.h), beyond ScriptedStunt:
//   fields `banks`, `preparedSprites`, `visibleSprites`,
//   `spriteFillToggle`, `frameCounter`, `heldButtons`, `freshButtons`,
//   `previousButtons`, `started`, `paused`, `pauseFramePublished`;
//   members hasResult(), updateEntity(slot) (the stunt's behaviours) and
//   stepHudDigit();
//   Traits::chunkCount(game, frame), definition(game, frame),
//   spritePosition(game, slot) and kScrolling, with ScrollingCamera's parts
//   when it scrolls.
template <class Game>
concept StuntGame = ScriptedStunt<Game> &&
    requires(Game& game, const Game& view, const EntityOf<Game>& slotView, int index) {
    { game.banks } -> std::same_as<ResourceBanks&>;
    { game.preparedSprites } -> std::same_as<SpriteList&>;
    { game.visibleSprites } -> std::same_as<SpriteList&>;
    { game.spriteFillToggle } -> std::same_as<std::uint8_t&>;
    { game.frameCounter } -> std::same_as<std::int32_t&>;
    { game.heldButtons } -> std::same_as<std::int32_t&>;
    { game.freshButtons } -> std::same_as<std::int32_t&>;
    { game.previousButtons } -> std::same_as<std::int32_t&>;
    { game.started } -> std::same_as<std::uint8_t&>;
    { game.paused } -> std::same_as<std::uint8_t&>;
    { game.pauseFramePublished } -> std::same_as<std::uint8_t&>;
    { view.hasResult() } -> std::same_as<bool>;
    game.updateEntity(index);
    game.stepHudDigit();
    { Game::Traits::chunkCount(view, index) } -> std::convertible_to<int>;
    { Game::Traits::definition(view, index) } -> std::same_as<const SpriteDefinition&>;
    { Game::Traits::spritePosition(view, slotView) } -> std::same_as<SpritePosition>;
    typename std::bool_constant<Game::Traits::kScrolling>;
} && ScrollingCamera<CameraOf<Game>>;

}  // namespace quorvel
