#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/checked_access.h"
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

// Hooks with a default. A stunt's Traits may give any of these; where it does
// not, the shared machinery takes the form most stunts share:
//   hidden(slot) and toggleHidden(slot): attribute 0x08;
//   stuntCommand(game, slot, command): the command types without a shared
//   meaning do nothing;
//   script(game), scriptRoots(game) and chunkCount(game, frame): the
//   package's `script`, `scriptRoots` and `chunkCounts` behind `game.data`;
//   spritePosition(game, slot): the whole-pixel screen position of the 16-bit
//   position seen from `cameraX` and `cameraY`, or from 0 without a camera;
//   snapshotCamera(game): `cameraX` and `cameraY` into `displayCameraX` and
//   `displayCameraY`.
template <class Game>
concept OwnScriptHooks = requires(const Game& view) {
    { Game::Traits::script(view) } -> std::same_as<const std::vector<AnimationCommand>&>;
    { Game::Traits::scriptRoots(view) } -> std::same_as<const std::vector<std::int32_t>&>;
};
template <class Game>
concept PackageScript = requires(const Game& view) {
    { view.data->script } -> std::same_as<const std::vector<AnimationCommand>&>;
    { view.data->scriptRoots } -> std::same_as<const std::vector<std::int32_t>&>;
};
template <class Game>
concept OwnChunkCount = requires(const Game& view, int frame) {
    { Game::Traits::chunkCount(view, frame) } -> std::convertible_to<int>;
};
template <class Game>
concept PackageChunkCounts = requires(const Game& view, int frame) {
    { checkedAt(view.data->chunkCounts, frame) } -> std::convertible_to<int>;
};
template <class Game>
concept OwnSpritePosition = requires(const Game& view, const EntityOf<Game>& slot) {
    { Game::Traits::spritePosition(view, slot) } -> std::same_as<SpritePosition>;
};
template <class Game>
concept TwoAxisCamera = requires(Game& game) {
    { game.cameraX } -> std::same_as<std::int32_t&>;
    { game.cameraY } -> std::same_as<std::int32_t&>;
};
template <class Game>
concept OwnCameraSnapshot = requires(Game& game) {
    Game::Traits::snapshotCamera(game);
};
template <class Game>
concept TwoAxisDisplayCamera = TwoAxisCamera<Game> && requires(Game& game) {
    { game.displayCameraX } -> std::same_as<std::int32_t&>;
    { game.displayCameraY } -> std::same_as<std::int32_t&>;
};
template <class Game>
concept ScriptSource = OwnScriptHooks<Game> || PackageScript<Game>;
template <class Game>
concept ChunkCountSource = OwnChunkCount<Game> || PackageChunkCounts<Game>;
template <class Game>
concept SpritePositionSource = OwnSpritePosition<Game> || !Game::Traits::kScrolling || TwoAxisCamera<Game>;
template <class Game>
concept CameraSnapshotSource = OwnCameraSnapshot<Game> || TwoAxisDisplayCamera<Game>;

// Spawning, animation scripts and frames (animation_script.h):
//   fields `entities` (16 EntitySlot), `transfer`, `effectRequest`, `scriptFaults`;
//   Traits::kLastDynamicFrame, kLastCommandType (the highest valid command type),
//   kResetsScriptFields (a spawn clears the slot's script position, wait,
//   duration and loop fields), kSixteenBitPositions (x and y wrap at 0x10000),
//   kindRecord(game, kind) -> the kind's record, nullptr outside its kinds,
//   fillParameters(slot, record), script(game) and scriptRoots(game) unless
//   the package gives them; hidden, toggleHidden and stuntCommand as above.
template <class Game>
concept ScriptedStunt = kIsEntityTable<decltype(Game::entities)> && ScriptSource<Game> &&
    requires(Game& game, const Game& view, EntityOf<Game>& slot, const EntityKind& record, int index) {
    { game.transfer } -> std::same_as<ChunkTransfer&>;
    { game.effectRequest } -> std::same_as<std::int32_t&>;
    { game.scriptFaults } -> std::same_as<std::int32_t&>;
    typename std::integral_constant<int, Game::Traits::kLastDynamicFrame>;
    typename std::integral_constant<int, Game::Traits::kLastCommandType>;
    typename std::bool_constant<Game::Traits::kResetsScriptFields>;
    typename std::bool_constant<Game::Traits::kSixteenBitPositions>;
    { Game::Traits::kindRecord(view, index) } -> std::same_as<const EntityKind*>;
    Game::Traits::fillParameters(slot, record);
};

// The camera of a scrolling stunt and the placements it streams in:
//   fields `placements`, `placementCursor` and `cameraCrossedBoundary`;
//   Traits::boundaryCamera(game) and previousBoundaryCamera(game), the camera
//   position (1/16 pixel) on the axis whose 8-pixel boundaries hold the chunk
//   step back, now and after the previous logic update;
//   snapshotCamera(game), which copies the camera into the display camera
//   (see the default above); placementNear(game, placement) and kPlacementsPerTick.
template <class Game>
concept ScrollingCamera = CameraSnapshotSource<Game> &&
    requires(Game& game, const Game& view, const Placement& placement) {
    { game.placements } -> std::same_as<std::vector<Placement>&>;
    { game.placementCursor } -> std::same_as<std::int32_t&>;
    { game.cameraCrossedBoundary } -> std::same_as<std::uint8_t&>;
    { Game::Traits::boundaryCamera(game) } -> std::same_as<std::int32_t&>;
    { Game::Traits::previousBoundaryCamera(game) } -> std::same_as<std::int32_t&>;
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
//   Traits::definition(game, frame) and kScrolling, chunkCount and
//   spritePosition as above, with ScrollingCamera's parts when it scrolls.
template <class Game>
concept StuntGame = ScriptedStunt<Game> && ChunkCountSource<Game> && SpritePositionSource<Game> &&
    requires(Game& game, const Game& view, int index) {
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
    { Game::Traits::definition(view, index) } -> std::same_as<const SpriteDefinition&>;
    typename std::bool_constant<Game::Traits::kScrolling>;
} && ScrollingCamera<CameraOf<Game>>;

// The hooks with a default, as the shared machinery calls them.
template <class Game>
bool entityHidden(const EntityOf<Game>& slot) {
    if constexpr (requires { Game::Traits::hidden(slot); }) {
        return Game::Traits::hidden(slot);
    } else {
        return (slot.attributes & kAttributeHidden) != 0;
    }
}

template <class Game>
void toggleEntityHidden(EntityOf<Game>& slot) {
    if constexpr (requires { Game::Traits::toggleHidden(slot); }) {
        Game::Traits::toggleHidden(slot);
    } else {
        slot.attributes ^= kAttributeHidden;
    }
}

template <class Game>
void runStuntCommand(Game& game, int slot, const AnimationCommand& command) {
    if constexpr (requires { Game::Traits::stuntCommand(game, slot, command); }) {
        Game::Traits::stuntCommand(game, slot, command);
    }
}

template <class Game>
const std::vector<AnimationCommand>& stuntScript(const Game& game) {
    if constexpr (OwnScriptHooks<Game>) {
        return Game::Traits::script(game);
    } else {
        return game.data->script;
    }
}

template <class Game>
const std::vector<std::int32_t>& stuntScriptRoots(const Game& game) {
    if constexpr (OwnScriptHooks<Game>) {
        return Game::Traits::scriptRoots(game);
    } else {
        return game.data->scriptRoots;
    }
}

template <class Game>
int stuntChunkCount(const Game& game, int frame) {
    if constexpr (OwnChunkCount<Game>) {
        return Game::Traits::chunkCount(game, frame);
    } else {
        return checkedAt(game.data->chunkCounts, frame);
    }
}

// The screen pixel of a 16-bit position, seen from a camera that scrolls in
// whole pixels: the difference wraps at 0x10000, so a position just past the
// wrap lies just beyond a camera near its end.
constexpr int wrappedScreenPosition(std::int32_t position, std::int32_t camera) {
    return static_cast<std::int16_t>(position - (camera & 0xFFF0)) >> 4;
}

template <class Game>
SpritePosition stuntSpritePosition(const Game& game, const EntityOf<Game>& slot) {
    if constexpr (OwnSpritePosition<Game>) {
        return Game::Traits::spritePosition(game, slot);
    } else {
        std::int32_t cameraX = 0;
        std::int32_t cameraY = 0;
        if constexpr (Game::Traits::kScrolling) {
            cameraX = game.cameraX;
            cameraY = game.cameraY;
        }
        const int x = wrappedScreenPosition(slot.x, cameraX);
        const int y = wrappedScreenPosition(slot.y, cameraY);
        return SpritePosition{x, y, x, y};
    }
}

template <class Game>
void snapshotStuntCamera(Game& game) {
    if constexpr (OwnCameraSnapshot<Game>) {
        Game::Traits::snapshotCamera(game);
    } else {
        game.displayCameraX = game.cameraX;
        game.displayCameraY = game.cameraY;
    }
}

}  // namespace quorvel
