#pragma once
// The heat-sink placement dialog ("HeatSink"): where each heat sink that does not fit in the
// engine goes, when the settings ask for designer placement and a record sheet is drawn. Only
// locations with room for a whole heat sink are offered; there is no Cancel, so the placement is
// finished or ends by itself when the heat sinks left fit nowhere. The desktop's HeatSinkPlacer.

#include "platform/window.h"
#include "sheets/heat_sink_placer.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;

enum HeatSinkBoxControl : int {
  kValidLocationList = 101,
  kHeatSinksToPlaceField = 102,
  kHeatSinksLeftField = 103,
  kSelectedLocationList = 104,
  kAddHeatSinkButton = 105,
  kRemoveHeatSinkButton = 106,
  kHeatSinkOkButton = 107,
};

const DialogTemplate& HeatSinkBoxTemplate();

class HeatSinkBox : public Window {
 public:
  // `slots` are the slots the heat sinks outside the engine take, `size` those of one heat sink.
  HeatSinkBox(Desktop& desktop, MechEditSession& session, const EditorSettings& settings, int slots, int size);

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnDoubleClick(int id) override;
  void OnFocus(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void OfferValidLocations();
  void AddSelected();
  void RemoveSelected();
  void Finish();

  Desktop& desktop_;
  MechEditSession& session_;
  const EditorSettings& settings_;
  int size_;
  int toPlace_;
  int left_;
};

// Tells the designer what comes, runs the dialog over the owner and refreshes the design. True
// when the heat sinks cannot all be placed whole.
bool PlaceHeatSinks(Desktop& desktop, WindowId owner, int slots, int size, MechEditSession& session,
                    const EditorSettings& settings);

// The record sheet's designer placement on the desktop: the dialog above.
class DialogHeatSinkPlacer final : public HeatSinkPlacer {
 public:
  DialogHeatSinkPlacer(Desktop& desktop, const EditorSettings& settings) : desktop_(desktop), settings_(settings) {}
  bool PlaceHeatSinks(WindowId owner, int slots, int size, MechEditSession& session) override;

 private:
  Desktop& desktop_;
  const EditorSettings& settings_;
};

}  // namespace torva
