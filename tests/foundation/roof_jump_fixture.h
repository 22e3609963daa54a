#pragma once

#include <initializer_list>
#include <vector>

#include "foundation/roof_jump_game.h"
#include "tools/synthetic/roof_jump_package.h"

namespace quorvel::testing {

// The synthetic package, generated once per test run.
inline const RoofJumpData& syntheticRoofJump() {
    static const RoofJumpData data = tools::syntheticRoofJumpData();
    return data;
}

// A copy of the synthetic package whose root 0 is the given command list,
// appended to the table; each command's next is its own index + 1 unless
// given (relative: `next` counts from the first of the list).
struct ScriptedPackage {
    RoofJumpData data = syntheticRoofJump();
    std::int32_t first = 0;

    ScriptedPackage(std::initializer_list<AnimationCommand> commands)
        : ScriptedPackage(std::vector<AnimationCommand>(commands)) {}

    explicit ScriptedPackage(const std::vector<AnimationCommand>& commands) {
        first = static_cast<std::int32_t>(data.script.size());
        for (AnimationCommand command : commands) {
            command.next = command.next < 0 ? 0 : first + command.next;
            if (command.type == kCommandJump) command.a += first;
            data.script.push_back(command);
        }
        data.scriptRoots[0] = first;
    }
};

// A command whose next is the command at list position `next` (-1: index 0).
inline AnimationCommand command(std::int32_t type, std::int32_t a, std::int32_t next, std::int32_t b = 0,
                                std::int32_t c = 0) {
    return AnimationCommand{type, a, b, c, next};
}

// A constructed game with one extra entity in slot 1, its script at root 0.
inline int spawnScripted(RoofJumpGame& game, int kind = 7) {
    const int slot = game.spawnEntity(kind, 5000, 4000, -1);
    game.entities[static_cast<std::size_t>(slot)].behaviourState = 0;
    game.startEntityScript(slot, 0, true);
    return slot;
}

}  // namespace quorvel::testing
