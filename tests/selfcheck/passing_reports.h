#pragma once

#include <string>
#include <vector>

// What the report of a passing run over the synthetic packages holds, line
// by line, for each stunt suite. The suite table's test runs every suite
// once, as self-check mode does, and hands its report's lines to these; each
// lives beside the suite's other tests.
namespace quorvel::roof_jump {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::air_bumper {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::ski_slope {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::bomb_factory {
void expectPassingReport(const std::vector<std::string>& lines);
}
namespace quorvel::cruise_missile {
void expectPassingReport(const std::vector<std::string>& lines);
}
