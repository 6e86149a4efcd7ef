/*
 * Turns a design's session into the texts of its display fields, each paired with a numeric id.
 * Nothing is evaluated here: totals and slot counts are copied as they stand in the session, so it
 * must be evaluated first. The one figure worked out on the spot is the last, tonnage minus total
 * tons, which goes negative for an overweight design.
 */
#include "model/design_display.h"

#include "model/format_text.h"

namespace torva {
namespace {

// With MASC the bracket holds twice the walking MP whichever value stands before it: walking 5 and
// running 8 read "5[10]" and "8[10]".
std::string WithMasc(const MechEditSession& session, int value) {
  if (!session.MASC) return FormatText("%d", value);
  return FormatText("%d[%d]", value, 2 * session.WalkingMP);
}

std::string UsedOfCapacity(const FreeCritRow& row) { return FormatText("%d/%d", row.Used, row.Capacity); }

// The format must take exactly four ints, in the order left used, left capacity, right used, right
// capacity; printf-style formatting cannot put a mismatch right.
std::string Pair(const char* format, const FreeCritRow& left, const FreeCritRow& right) {
  return FormatText(format, left.Used, left.Capacity, right.Used, right.Capacity);
}

}  // namespace

// The ids run from 201 to 229 without a gap, in array order, so a new field also needs
// kDisplayFieldCount raised.
std::array<DisplayField, kDisplayFieldCount> DesignDisplayFields(const MechEditSession& session) {
  const DesignTotals& t = session.Totals;
  const ArmorAllocation& armor = session.Armor;
  const FreeCritTable& slots = session.FreeCrits;
  // Float figures are widened to double for printf, as they always were.
  return {{
      {201, FormatText("%d", session.MechTonnage)},
      {202, FormatText("%.2f", static_cast<double>(t.StructureWeight))},
      {203, WithMasc(session, session.WalkingMP)},
      {204, WithMasc(session, t.RunningMP)},
      {205, FormatText("%d", t.JumpingMP)},
      {206, FormatText("%.2f", static_cast<double>(t.EngineWeight))},
      {207, FormatText("%d", t.GyroAndCockpit)},
      {208, FormatText("%d", t.MASCTons)},
      {209, FormatText("%d", session.NumHeatSinks)},
      {210, FormatText("%d", t.HeatSinkTons)},
      {211, FormatText("%d", t.HeatDissipation)},
      {212, FormatText("%d", armor.Head)},
      {213, FormatText("%d", armor.CenterTorso)},
      {214, FormatText("%d", armor.CenterTorsoRear)},
      {215, FormatText("%d", armor.RLTorso)},
      {216, FormatText("%d", armor.RLTorsoRear)},
      {217, FormatText("%d", armor.RLArm)},
      {218, FormatText("%d", armor.RLLeg)},
      {219, FormatText("%d", armor.TotalPoints())},
      {220, FormatText("%.2f", static_cast<double>(t.ArmorTons))},
      {221, FormatText("%.2f", static_cast<double>(t.TotalTons))},
      {222, FormatText("%d", t.CritsLeft)},
      {223, FormatText("%d", t.CritsUsed)},
      {224, UsedOfCapacity(slots.Row(RowH))},
      {225, UsedOfCapacity(slots.Row(RowCT))},
      {226, Pair("%2d/%2d %2d/%2d", slots.Row(RowLT), slots.Row(RowRT))},
      {227, Pair("%2d/%2d %2d/%2d", slots.Row(RowLA), slots.Row(RowRA))},
      {228, Pair("%1d/%1d %1d/%1d", slots.Row(RowLL), slots.Row(RowRL))},
      {229, FormatText("%.2f", static_cast<double>(static_cast<float>(session.MechTonnage) - t.TotalTons))},
  }};
}

}  // namespace torva
