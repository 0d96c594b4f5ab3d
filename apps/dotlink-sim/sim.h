#pragma once

#include <iosfwd>

#include "apps/dotlink-sim/sim_options.h"

namespace sim {

// Exit statuses of a run.
inline constexpr int kOk = 0;
inline constexpr int kExpectFailed = 1;
inline constexpr int kBadScript = cli::kBadUsage;

// Starts the game headless (every start step, then the first frame) and runs the script.
// `print` output goes to `out`, errors to `err`, both one line each.
int RunScript(std::istream& script, const Options& options, std::ostream& out, std::ostream& err);
class ScriptReader;
int RunScript(ScriptReader& reader, const Options& options, std::ostream& out, std::ostream& err);

// The command line: dotlink-sim [OPTION...] [SCRIPT] (CommandLineOptions).
int Main(int argc, char** argv);

}  // namespace sim
