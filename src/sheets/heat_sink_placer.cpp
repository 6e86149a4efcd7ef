/*
 * Replays a list of location codes against a table of free slots and commits it to the session
 * only when the whole replay succeeds. The replay asks again for the offered locations after each
 * heat sink, so every code is judged with the earlier ones already in place.
 */
#include "sheets/heat_sink_placer.h"

#include "model/evaluation.h"
#include "model/free_crit_table.h"
#include "model/mech_edit_session.h"

namespace torva {

ListedPlacement CheckListedPlacement(FreeCritTable crits, const std::vector<std::string>& codes, int slots,
                                     int size) {
  ListedPlacement result;
  if (size < 1) return result;
  // Counts whole heat sinks: 12 slots at size 3 need exactly 4 codes, and a location may repeat
  // while it has room.
  int left = slots / size;
  if (left <= 0 && codes.empty()) return result;
  LocationCodeList offered = crits.OfferLocations(size);
  if (offered.Empty()) {
    result.CannotPlaceWhole = true;
    return result;
  }
  for (const std::string& code : codes) {
    if (left == 0) {
      result.Error = "More heat-sink locations given than heat sinks to place (" + std::to_string(slots / size) + ").";
      return result;
    }
    if (!offered.Contains(code)) {
      result.Error = "\"" + code + "\" has no room for a heat sink of " + std::to_string(size) +
                     (size == 1 ? " slot." : " slots.");
      return result;
    }
    crits.AddUsed(code, size);
    --left;
    offered = crits.OfferLocations(size);
    // An empty offer is a failure only while heat sinks remain; after the last one it is harmless.
    if (offered.Empty() && left > 0) {
      result.CannotPlaceWhole = true;
      return result;
    }
  }
  if (left > 0) result.Error = kNotFinishedPlacingText;
  return result;
}

bool ListedHeatSinkPlacer::PlaceHeatSinks(WindowId owner, int slots, int size, MechEditSession& session) {
  if (messages_ != nullptr)
    messages_->ShowMessageBox({kNoWindow, kDesignerPlacementText, kDesignerPlacementCaption,
                               MessageIcon::Information, MessageButtons::Ok});
  (void)owner;
  const ListedPlacement placement = CheckListedPlacement(session.FreeCrits, codes_, slots, size);
  error_ = placement.Error;
  if (!placement.CannotPlaceWhole && placement.Error.empty())
    for (const std::string& code : codes_) session.HeatSinkPlaces.Add(code);
  // Runs after a failed placement too, when no code was added.
  RefreshDesign(session, false);
  return placement.CannotPlaceWhole;
}

}  // namespace torva
