#pragma once
// `torva sheet`: draws record sheets of the designs of a mech file into PDF, PNG, SVG or text files,
// refusing them as printing does; --all draws a whole file on every core.

// The app object is only passed on here; the command files that fill it include CLI11.
namespace CLI {
class App;
}  // namespace CLI

namespace torva::cli {

// Exit codes of `torva sheet` beyond the shared ones.
inline constexpr int kExitOverweight = 2;       // "Your mech tonnage exceeds design tonnage."
inline constexpr int kExitSplitHeatSinks = 3;   // printing refuses it: nothing written, or marked on request
inline constexpr int kExitCannotWrite = 4;      // the output could not be written
inline constexpr int kExitBadPlacement = 5;     // --heat-sinks does not make a finished placement
inline constexpr int kExitNoFont = 6;           // "A necessary printing font could not be created!"

void AddSheetCommand(CLI::App& app);

}  // namespace torva::cli
