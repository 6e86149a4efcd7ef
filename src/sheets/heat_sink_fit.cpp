/*
 * Rehearses the sheet's critical-table writers with the canvas's device taken away, then reports
 * whether the heat sinks could still be spread whole.
 */
#include "sheets/heat_sink_fit.h"

#include "model/mech_edit_session.h"
#include "sheets/sheet_canvas.h"
#include "sheets/sheet_critical_entries.h"
#include "sheets/sheet_slots.h"

namespace torva {

bool HeatSinksPlaceWhole(MechEditSession& session) {
  if (!session.DoubleHeatSinks) return true;
  const int slots = HeatSinkSlots(session);
  if (slots == 0) return true;
  // Without a device the writers only move the slot cursors.
  SheetCanvas& canvas = CanvasOf(session);
  DrawDevice* const device = canvas.Device;
  // An early return added before the device is put back would leave the session's canvas without
  // one.
  canvas.Device = nullptr;
  ResetSlotCounters(session);
  // Each writer takes slots from those after it, so the heat sinks must come last.
  WriteArmActuators(session);
  WriteXLEngine(session);
  PlaceInstalledEquipment(session);
  WriteMASC(session);
  const int size = IsInnerSphere(session) ? 3 : 2;
  const bool whole = SpreadCriticals("Heat Sink", slots, size, session);
  canvas.Device = device;
  return whole;
}

}  // namespace torva
