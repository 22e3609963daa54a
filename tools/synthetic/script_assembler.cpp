/*
 * Collects animation commands in one growing table and resolves names to indices at the end. Roots
 * and labels record the index of the command about to be written, while a jump only notes its own
 * position and the name it wants. finish then fills in the jumps and checks the roots, so it has
 * to come after the last command.
 */
#include "tools/synthetic/script_assembler.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel::tools {

// Zero can stand for a root not yet given because the empty command already occupies entry 0.
ScriptAssembler::ScriptAssembler(int rootCount) : roots(static_cast<std::size_t>(rootCount), 0) {}

std::int32_t ScriptAssembler::here() const { return static_cast<std::int32_t>(commands.size()); }

void ScriptAssembler::root(int index) {
    if (index < 0 || index >= static_cast<int>(roots.size())) {
        throw std::logic_error("script root " + std::to_string(index) + " is outside the root table");
    }
    roots[static_cast<std::size_t>(index)] = here();
}

void ScriptAssembler::label(const std::string& name) {
    const bool taken =
        std::any_of(labels.begin(), labels.end(), [&](const Label& entry) { return entry.name == name; });
    if (taken) throw std::logic_error("script label '" + name + "' is given twice");
    labels.push_back(Label{name, here()});
}

void ScriptAssembler::step(std::int32_t type, std::int32_t a, std::int32_t b, std::int32_t c) {
    // here() is read before the command is added, so here() + 1 is the entry after it: the first
    // command written sits at 1 and continues at 2.
    commands.push_back(AnimationCommand{type, a, b, c, here() + 1});
}

void ScriptAssembler::last(std::int32_t type, std::int32_t a) {
    commands.push_back(AnimationCommand{type, a, 0, 0, 0});
}

void ScriptAssembler::jump(const std::string& target) {
    // Noted before the push, while the table size is still the index the jump will get.
    jumps.push_back(Reference{commands.size(), target});
    commands.push_back(AnimationCommand{kCommandJump, 0, 0, 0, 0});
}

void ScriptAssembler::wait(std::int32_t ticks) {
    step(kCommandDuration, ticks);
    step(kCommandWait);
}

std::int32_t ScriptAssembler::indexOf(const std::string& name) const {
    const auto found =
        std::find_if(labels.begin(), labels.end(), [&](const Label& entry) { return entry.name == name; });
    if (found == labels.end()) throw std::logic_error("script label '" + name + "' is never given");
    // A label written after the last command points one past the table's end.
    if (found->index >= here()) throw std::logic_error("script label '" + name + "' names no command");
    return found->index;
}

AssembledScript ScriptAssembler::finish() const {
    // Jumps are filled in on a copy, so the assembler keeps its unresolved commands.
    AssembledScript script{commands, roots};
    for (const Reference& reference : jumps) {
        // The jump's own next index goes unread; it names the target too.
        const std::int32_t target = indexOf(reference.label);
        script.commands[reference.command].a = target;
        script.commands[reference.command].next = target;
    }
    for (std::size_t index = 0; index < roots.size(); ++index) {
        if (roots[index] == 0 || roots[index] >= here()) {
            throw std::logic_error("script root " + std::to_string(index) + " starts no command");
        }
    }
    return script;
}

}  // namespace quorvel::tools
