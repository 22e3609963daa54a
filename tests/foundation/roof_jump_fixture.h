#pragma once

#include <initializer_list>
#include <vector>

#include "foundation/roof_jump/roof_jump_game.h"
#include "test_support.h"
#include "tools/synthetic/roof_jump_makers.h"
#include "tools/synthetic/roof_jump_package.h"

namespace quorvel::testing {

using roof_jump::RoofJumpData;
using roof_jump::RoofJumpGame;

// The kinds and frames of the synthetic package that no rule names, as its
// writer names them.
using enum tools::roof_jump_writer::SyntheticKind;
using enum tools::roof_jump_writer::SyntheticFrame;

// The synthetic package, generated once per test run.
inline const RoofJumpData& syntheticRoofJump() {
    static const RoofJumpData data = tools::syntheticRoofJumpData();
    return data;
}

// A copy of the synthetic package whose root 0 is the given command list,
// appended to the table; each command's `next` and a jump's target count from
// the first of the list, and a `next` of -1 is index 0.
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

// A constructed game with one extra entity in slot 1, its script at root 0.
inline int spawnScripted(RoofJumpGame& game, int kind = kKindTwinkle) {
    const int slot = spawnEntity(game, kind, 5000, 4000, -1);
    game.entities[static_cast<std::size_t>(slot)].behaviourState = roof_jump::kStateIdle;
    startEntityScript(game, slot, 0, true);
    return slot;
}

}  // namespace quorvel::testing
