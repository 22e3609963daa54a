#include "tools/synthetic/script_assembler.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

namespace quorvel::tools {
namespace {

// A command as {type, a, b, c, next}, so tables of them compare and print.
using Fields = std::array<std::int32_t, 5>;

std::vector<Fields> fieldsOf(const std::vector<AnimationCommand>& commands) {
    std::vector<Fields> fields;
    for (const AnimationCommand& command : commands) {
        fields.push_back({command.type, command.a, command.b, command.c, command.next});
    }
    return fields;
}

TEST(ScriptAssembler, PutsEveryCommandAfterTheEmptyOneAndResolvesLabelsBothWays) {
    ScriptAssembler s(2);
    s.root(1);
    s.label("sway");
    s.step(kCommandFrame, 48, 2, 3);
    s.wait(20);
    s.jump("sway");  // back, to a label written before
    s.root(0);
    s.jump("ahead");  // forward, to a label written after
    s.last(kCommandEnd);
    s.label("ahead");
    s.last(kCommandState, 4);

    const AssembledScript script = s.finish();
    EXPECT_EQ(script.roots, (std::vector<std::int32_t>{5, 1}));
    const std::vector<Fields> expected{
        {0, 0, 0, 0, 0},
        {kCommandFrame, 48, 2, 3, 2},
        {kCommandDuration, 20, 0, 0, 3},
        {kCommandWait, 0, 0, 0, 4},
        {kCommandJump, 1, 0, 0, 1},
        {kCommandJump, 7, 0, 0, 7},
        {kCommandEnd, 0, 0, 0, 0},
        {kCommandState, 4, 0, 0, 0},
    };
    EXPECT_EQ(fieldsOf(script.commands), expected);
}

// The interpreter takes the loop target from the loop start's next index and
// goes on from the loop command's own next once the count runs out.
TEST(ScriptAssembler, LoopsBackToTheFirstCommandOfTheBody) {
    ScriptAssembler s(1);
    s.root(0);
    s.loop(3, [&] {
        s.step(kCommandMoveX, 16);
        s.step(kCommandToggleFlip);
    });
    s.last(kCommandRemove);

    const std::vector<Fields> expected{
        {0, 0, 0, 0, 0},
        {kCommandLoopStart, 3, 0, 0, 2},
        {kCommandMoveX, 16, 0, 0, 3},
        {kCommandToggleFlip, 0, 0, 0, 4},
        {kCommandLoop, 0, 0, 0, 5},
        {kCommandRemove, 0, 0, 0, 0},
    };
    EXPECT_EQ(fieldsOf(s.finish().commands), expected);
}

struct FaultyScriptCase {
    const char* name;
    std::function<void(ScriptAssembler&)> write;
    std::string text;
};

// A script with one fault in it, and what the assembler says about it. Each
// would otherwise reach the package as a script fault or a wrong jump.
const FaultyScriptCase kFaultyScripts[] = {
    {"label given twice",
     [](ScriptAssembler& s) {
         s.root(0);
         s.label("top");
         s.step(kCommandFrame, 1);
         s.label("top");
         s.last(kCommandEnd);
     },
     "script label 'top' is given twice"},
    {"jump to a label never given",
     [](ScriptAssembler& s) {
         s.root(0);
         s.jump("nowhere");
     },
     "script label 'nowhere' is never given"},
    {"label after the last command",
     [](ScriptAssembler& s) {
         s.root(0);
         s.jump("end");
         s.label("end");
     },
     "script label 'end' names no command"},
    {"root never given",
     [](ScriptAssembler& s) {
         s.root(1);
         s.last(kCommandEnd);
     },
     "script root 0 starts no command"},
    {"root after the last command",
     [](ScriptAssembler& s) {
         s.root(0);
         s.last(kCommandEnd);
         s.root(1);
     },
     "script root 1 starts no command"},
    {"root outside the table",
     [](ScriptAssembler& s) {
         s.root(2);
         s.last(kCommandEnd);
     },
     "script root 2 is outside the root table"},
};

void PrintTo(const FaultyScriptCase& fault, std::ostream* out) { *out << fault.name; }

class FaultyScript : public ::testing::TestWithParam<FaultyScriptCase> {};

TEST_P(FaultyScript, IsRefusedWithItsFault) {
    const FaultyScriptCase& fault = GetParam();
    EXPECT_EQ(testing::thrownText<std::logic_error>([&] {
                  ScriptAssembler s(2);
                  fault.write(s);
                  (void)s.finish();
              }),
              fault.text);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyScript, ::testing::ValuesIn(kFaultyScripts),
                         [](const ::testing::TestParamInfo<FaultyScriptCase>& fault) {
                             std::string name = fault.param.name;
                             for (char& character : name) {
                                 if (character == ' ') character = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace quorvel::tools
