#pragma once
// `torva sheet`: draws record sheets of the designs of a mech file into PDF, PNG, SVG or text files,
// refusing them as printing does; --all draws a whole file on every core.

#include <stdexcept>
#include <string>
#include <vector>

namespace torva::cli {

// Exit codes of `torva sheet` beyond the shared ones.
inline constexpr int kExitOverweight = 2;       // "Your mech tonnage exceeds design tonnage."
inline constexpr int kExitSplitHeatSinks = 3;   // printing refuses it: nothing written, or marked on request
inline constexpr int kExitBadPlacement = 5;     // --heat-sinks does not make a finished placement
inline constexpr int kExitNoFont = 6;           // "A necessary printing font could not be created!"

inline constexpr int kMinDpi = 72;
inline constexpr int kMaxDpi = 600;

struct SheetOptions {
  std::string File;
  std::string Name;
  std::string Output;
  bool All = false;
  std::string FormatName;  // empty: from the output's extension (PDF for --all)
  std::string Page = "a4";
  int Dpi = 150;
  std::string Placement = "auto";
  std::vector<std::string> HeatSinks;
  std::string Refused = "skip";
  bool Force = false;
  unsigned Jobs = 0;  // 0: one per processor the process may run on
};

// Options that do not go together, or an output whose format cannot be told: the command line
// reports it as a usage error.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Draws the sheets the options ask for; returns the exit code. Throws UsageError before anything
// is read.
int RunSheet(const SheetOptions& options);

}  // namespace torva::cli
