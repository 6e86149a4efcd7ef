#pragma once
// The designer placement of heat sinks that a record sheet asks for when the settings want it: the
// seam to the placement dialog (which the editor owns), and a placement that takes the locations
// from a list given in advance, checked by the dialog's own rules, for drawing without a dialog.

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace torva {

struct MechEditSession;
class FreeCritTable;

class HeatSinkPlacer {
 public:
  virtual ~HeatSinkPlacer() = default;
  // Lets the designer place the heat sinks outside the engine (slots in all, size slots each) and
  // adds the chosen codes to the session's HeatSinkPlaces; the design is refreshed afterwards. True
  // when they cannot all be placed whole.
  virtual bool PlaceHeatSinks(WindowId owner, int slots, int size, MechEditSession& session) = 0;
};

// What a list of codes does when the placement dialog is given them in order.
struct ListedPlacement {
  bool CannotPlaceWhole = false;  // the dialog would end by itself: no location had room
  std::string Error;              // the list does not make a finished placement
};

// Adds the codes one by one as the dialog's Add does, each only when its location is offered (has
// size free slots), and finishes as its OK does. The table is a copy; the design is untouched.
ListedPlacement CheckListedPlacement(FreeCritTable crits, const std::vector<std::string>& codes, int slots,
                                     int size);

// A placer that answers with the codes given, in the order the dialog would add them.
class ListedHeatSinkPlacer final : public HeatSinkPlacer {
 public:
  ListedHeatSinkPlacer(Desktop* messages, std::vector<std::string> codes)
      : messages_(messages), codes_(std::move(codes)) {}

  bool PlaceHeatSinks(WindowId owner, int slots, int size, MechEditSession& session) override;
  // Why the last placement did not finish; empty when it did (or could not place whole).
  const std::string& Error() const { return error_; }

 private:
  Desktop* messages_;
  std::vector<std::string> codes_;
  std::string error_;
};

// What the designer is told before placing.
inline constexpr const char* kDesignerPlacementText =
    "You have chosen designer placement of heat sinks.  You will now be prompted for where you wish "
    "to place the heat sinks.";
inline constexpr const char* kDesignerPlacementCaption = "Heat Sinks";
inline constexpr const char* kNotFinishedPlacingText = "You are not finished selecting heat sink locations.";

}  // namespace torva
