#include "sheets/record_sheet.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "catalog/construction_tables.h"
#include "model/mech_edit_session.h"
#include "text/ansi_text.h"
#include "sheets/heat_sink_placer.h"
#include "sheets/sheet_canvas.h"
#include "sheets/sheet_critical_entries.h"
#include "sheets/sheet_fixed_texts.h"
#include "platform/sheet_grid.h"
#include "sheets/sheet_inventory.h"
#include "sheets/sheet_slots.h"

namespace torva {

namespace {

// A zoomed font dimension, multiplied in single precision as the zoom is held (so 1.4 x 20 is 28);
// sizes no device could make come out as 0 and are refused by it.
int ZoomedDots(float zoom, int dots) {
  const float product = zoom * static_cast<float>(dots);
  const double value = std::trunc(static_cast<double>(product));
  if (!std::isfinite(value) || value < -1.0e6 || value > 1.0e6) return 0;
  return static_cast<int>(value);
}

void ShowMessage(const SheetServices& services, const MessageBoxRequest& request) {
  if (services.Messages != nullptr) services.Messages->ShowMessageBox(request);
}

// Selects the zoomed sheet font and takes its cell; false when the device cannot make it.
bool SelectSheetFont(DrawDevice& device, float zoom, SheetCanvas& canvas) {
  const PageDots page = device.PageSize();
  const bool selected =
      device.SelectFixedFont(ZoomedDots(zoom, page.Height / kSheetRows), ZoomedDots(zoom, page.Width / kSheetColumns));
  const FontCell cell = device.SelectedFontCell();
  canvas.CellWidth = cell.Width;
  canvas.CellHeight = cell.Height;
  canvas.Device = &device;
  return selected;
}

// The critical-hit tables in the order they fill: everything before the heat sinks, which decide
// whether the sheet may be printed.
void PlaceEntriesBeforeHeatSinks(MechEditSession& session) {
  ResetSlotCounters(session);
  WriteArmActuators(session);
  WriteXLEngine(session);
  PlaceInstalledEquipment(session);
  WriteMASC(session);
}

std::string Number(int value) { return std::to_string(value); }

std::string Pair(int first, int second) {
  char text[32];
  std::snprintf(text, sizeof text, "%d[%d]", first, second);
  return text;
}

// The back-armour box holds five rows of circles. A heavy design's centre torso may carry more than
// fifty rear points (sixty-two at most), whose sixth row would print below the box over the
// headings of the critical tables: those circles go down the three columns right of the centre's
// block, one column after another, and the right torso's block has moved out of their way
// (BackArmorFor).
void DrawRearCenterTorsoCircles(const SheetCanvas& canvas, int count) {
  constexpr int kRows[] = {21, 22, 23, 24, 25};
  constexpr int kFreeColumns[] = {65, 66, 67};
  const int inRows = std::min(count, 10 * static_cast<int>(std::size(kRows)));
  DrawCircles(canvas, inRows, 55, 21);
  int rest = count - inRows;
  for (const int column : kFreeColumns)
    for (const int row : kRows)
      if (rest > 0) {
        canvas.Text(column, row, "o");
        --rest;
      }
  // Beyond what a legal design can carry: on below the box, as before.
  DrawCircles(canvas, rest, 55, 26);
}

void DrawVariableData(const MechEditSession& session, const SheetCanvas& canvas) {
  const DesignTotals& totals = session.Totals;
  char heat[32];
  if (totals.TotalHeatLow == totals.TotalHeatHigh) std::snprintf(heat, sizeof heat, "%d", totals.TotalHeatLow);
  else std::snprintf(heat, sizeof heat, "%d - %d", totals.TotalHeatLow, totals.TotalHeatHigh);
  canvas.Text(88, 68, heat);

  // One armour value serves both sides of a pair.
  const ArmorAllocation& armor = session.Armor;
  DrawCircles(canvas, armor.Head, 17, 5);
  DrawCircles(canvas, armor.RLArm, 5, 5);
  DrawCircles(canvas, armor.RLArm, 29, 5);
  DrawCircles(canvas, armor.RLTorso, 5, 11);
  DrawCircles(canvas, armor.RLTorso, 29, 11);
  DrawCircles(canvas, armor.CenterTorso, 17, 11);
  DrawCircles(canvas, armor.RLLeg, 5, 20);
  DrawCircles(canvas, armor.RLLeg, 29, 20);
  DrawCircles(canvas, armor.RLTorsoRear, 43, 21);
  DrawCircles(canvas, armor.RLTorsoRear, BackArmorFor(armor.CenterTorsoRear).RightTorsoColumn, 21);
  DrawRearCenterTorsoCircles(canvas, armor.CenterTorsoRear);

  // Front legs of a four-legged design take the leg column.
  const int tonnage = session.MechTonnage;
  DrawCircles(canvas, StructureValue(tonnage, CenterTorsoColumn), 55, 9);
  DrawCircles(canvas, StructureValue(tonnage, HeadColumn), 55, 5);
  DrawCircles(canvas, StructureValue(tonnage, SideTorsoColumn), 43, 9);
  DrawCircles(canvas, StructureValue(tonnage, SideTorsoColumn), 67, 9);
  DrawCircles(canvas, ArmStructure(tonnage, session.MechType), 43, 5);
  DrawCircles(canvas, ArmStructure(tonnage, session.MechType), 67, 5);
  DrawCircles(canvas, StructureValue(tonnage, LegColumn), 43, 15);
  DrawCircles(canvas, StructureValue(tonnage, LegColumn), 67, 15);

  canvas.Text(92, 3, Utf8ToAnsi(session.MechName));  // the sheet is drawn in the code page
  canvas.Text(95, 5, Number(tonnage));

  const int walking = session.WalkingMP;
  const int running = RunningMP(session);
  if (!session.MASC) {
    canvas.Text(103, 8, Number(walking));
    canvas.Text(103, 9, Number(running));
  } else {
    canvas.Text(103, 8, Pair(walking, 2 * walking));
    canvas.Text(103, 9, Pair(running, 2 * walking));
    canvas.Box(96, 68, 115, 79);
    canvas.Text(100, 68, "MASC Chart");
    static constexpr const char* kChart[] = {"12", "11", "10 Fourth Attempt", "09", "08",
                                             "07 Third  Attempt", "06", "05 Second Attempt", "04",
                                             "03 First  Attempt"};
    for (int i = 0; i < 10; ++i) canvas.Text(96, 69 + i, kChart[i]);
  }

  canvas.Text(100, 27, session.DoubleHeatSinks ? "Yes" : "No");
  const int dissipation = HeatDissipation(session);
  canvas.Text(99, 24, Number(dissipation));
  for (int k = 0; k < dissipation / 2; ++k) canvas.Text(87 + k, 25, "o");
  for (int k = 0; k < dissipation - dissipation / 2; ++k) canvas.Text(87 + k, 26, "o");

  canvas.Text(103, 10, Number(session.Totals.JumpingMP));
}

// Heat sinks outside the engine; false when they cannot be placed whole.
bool PlaceHeatSinkEntries(WindowId owner, bool interactive, MechEditSession& session, const SheetServices& services) {
  const int slots = HeatSinkSlots(session);
  if (slots == 0) return true;
  const bool innerSphere = IsInnerSphere(session);
  const int size = session.DoubleHeatSinks ? (innerSphere ? 3 : 2) : 1;
  const MessageBoxRequest refusal{owner, kSplitHeatSinksText, kSplitHeatSinksCaption, MessageIcon::Exclamation,
                                  MessageButtons::Ok};

  if (!services.ManualHeatSinkPlacement) {
    const bool whole = SpreadCriticals("Heat Sink", slots, size, session);
    if (!session.DoubleHeatSinks) return true;  // single heat sinks that find no room are left out
    if (!whole && interactive) ShowMessage(services, refusal);
    return whole;
  }

  bool legal = true;
  if (interactive) {
    session.HeatSinkPlaces.Clear();
    if (services.Placer != nullptr && services.Placer->PlaceHeatSinks(owner, slots, size, session)) {
      legal = false;
      ShowMessage(services, refusal);
    }
  }
  session.HeatSinkPlaces.Rewind();
  for (LocationCode code; session.HeatSinkPlaces.Next(code);) WriteCriticals(code.view(), size, "Heat Sink", session);
  return legal;
}

}  // namespace

bool PrepareRecordSheet(WindowId owner, bool interactive, MechEditSession& session, const SheetServices& services) {
  // The slots are laid out without a device: only the cursors move, nothing is drawn.
  SheetCanvas& canvas = CanvasOf(session);
  canvas.Device = nullptr;
  PlaceEntriesBeforeHeatSinks(session);
  return PlaceHeatSinkEntries(owner, interactive, session, services);
}

SheetDrawing PaintRecordSheet(DrawDevice& device, float zoom, MechEditSession& session, bool manualHeatSinkPlacement) {
  SheetDrawing result;
  SheetCanvas& canvas = CanvasOf(session);
  if (!(zoom > 0.0f)) {
    // Nothing to draw at this size; the cell of the last drawing would place nothing right either.
    canvas.CellWidth = canvas.CellHeight = 0;
    return result;
  }
  const bool fontSelected = SelectSheetFont(device, zoom, canvas);
  result.FontMissing = !fontSelected;

  DrawTitle(canvas, session.MechType);
  DrawDiagrams(canvas, BackArmorFor(session.Armor.CenterTorsoRear));
  DrawDataBlockLabels(canvas, IsLAM(session));
  DrawCriticalTables(canvas, IsFourLegged(session));
  DrawHeatScale(canvas);
  DrawVariableData(session, canvas);

  PlaceEntriesBeforeHeatSinks(session);
  SheetServices quiet;
  quiet.ManualHeatSinkPlacement = manualHeatSinkPlacement;
  result.Legal = PlaceHeatSinkEntries(kNoWindow, false, session, quiet);
  SpreadStructureAndArmor(session);
  DrawInventory(session);

  if (fontSelected) device.ReleaseFont();
  canvas.Device = nullptr;  // the device lives for one drawing only
  return result;
}

void ReportMissingFont(const SheetServices& services, WindowId owner) {
  ShowMessage(services, {owner, kNoFontText, "", MessageIcon::None, MessageButtons::Ok});
}

bool DrawRecordSheet(DrawDevice& device, WindowId owner, float zoom, bool interactive, MechEditSession& session,
                     const SheetServices& services) {
  const bool prepared = !interactive || PrepareRecordSheet(owner, true, session, services);
  const SheetDrawing drawn = PaintRecordSheet(device, zoom, session, services.ManualHeatSinkPlacement);
  if (drawn.FontMissing) ReportMissingFont(services, owner);
  return prepared && drawn.Legal;
}

bool TonnageAllowsPrinting(const MechEditSession& session) {
  return static_cast<float>(session.MechTonnage) >= session.Totals.TotalTons;
}

}  // namespace torva
