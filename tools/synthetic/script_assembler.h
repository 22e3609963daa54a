#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/stunt_entities.h"

namespace quorvel::tools {

// A stunt package's animation scripts: the command table, whose entry 0 is
// the empty command, and the index each root starts at.
struct AssembledScript {
    std::vector<AnimationCommand> commands;
    std::vector<std::int32_t> roots;
};

// Writes animation scripts as labelled command lists. Commands go into the
// table in the order written; each one continues with the command after it
// unless it ends its script or names a label to go on at. Labels and roots
// are resolved by `finish`, so a command may name a label written later.
class ScriptAssembler {
public:
    explicit ScriptAssembler(int rootCount);

    // The next command written starts root `index`.
    void root(int index);
    // Names the next command written; a name is given once per script table.
    void label(const std::string& name);

    // A command that goes on with the next one.
    void step(std::int32_t type, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0);
    // A command that ends its script (end, a new state, removal); its next
    // index is never read and stays 0.
    void last(std::int32_t type, std::int32_t a = 0);
    // Goes on at the command labelled `target`.
    void jump(const std::string& target);
    // Sets the duration and waits it.
    void wait(std::int32_t ticks);
    // `count` times: the body, then a wait of the current duration.
    template <class Body>
    void loop(std::int32_t count, Body body) {
        step(kCommandLoopStart, count);
        body();
        step(kCommandLoop);
    }

    // The table with every label put in; throws std::logic_error for a label
    // never written or a root that starts no command.
    [[nodiscard]] AssembledScript finish() const;

private:
    struct Label {
        std::string name;
        std::int32_t index;
    };
    struct Reference {
        std::size_t command;
        std::string label;
    };

    [[nodiscard]] std::int32_t here() const;
    [[nodiscard]] std::int32_t indexOf(const std::string& name) const;

    std::vector<AnimationCommand> commands{AnimationCommand{}};
    std::vector<std::int32_t> roots;  // 0 until the root is given
    std::vector<Label> labels;
    std::vector<Reference> jumps;
};

}  // namespace quorvel::tools
