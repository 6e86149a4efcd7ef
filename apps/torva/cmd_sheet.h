#pragma once
// `torva sheet`: draws record sheets of the designs of a mech file into PDF, PNG, SVG or text files,
// refusing them as printing does.

#include <CLI/CLI.hpp>

namespace torva::cli {

// Exit codes of `torva sheet` beyond the shared ones.
inline constexpr int kExitOverweight = 2;       // "Your mech tonnage exceeds design tonnage."
inline constexpr int kExitSplitHeatSinks = 3;   // written, but printing would refuse it
inline constexpr int kExitCannotWrite = 4;      // the output could not be written
inline constexpr int kExitBadPlacement = 5;     // --heat-sinks does not make a finished placement

void AddSheetCommand(CLI::App& app);

}  // namespace torva::cli
