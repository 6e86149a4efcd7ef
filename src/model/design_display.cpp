#include "model/design_display.h"

#include <cstdio>

namespace torva {
namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, format, args...);
  return std::string(text, n < 0 ? 0 : static_cast<std::size_t>(n < 64 ? n : 63));
}

std::string WithMasc(const MechEditSession& session, int value) {
  if (!session.MASC) return Format("%d", value);
  return Format("%d[%d]", value, 2 * session.WalkingMP);
}

std::string UsedOfCapacity(const FreeCritRow& row) { return Format("%d/%d", row.Used, row.Capacity); }

std::string Pair(const char* format, const FreeCritRow& left, const FreeCritRow& right) {
  return Format(format, left.Used, left.Capacity, right.Used, right.Capacity);
}

}  // namespace

std::array<DisplayField, kDisplayFieldCount> DesignDisplayFields(const MechEditSession& session) {
  const DesignTotals& t = session.Totals;
  const ArmorAllocation& armor = session.Armor;
  const FreeCritTable& slots = session.FreeCrits;
  // Float figures are widened to double for printf, as they always were.
  return {{
      {201, Format("%d", session.MechTonnage)},
      {202, Format("%.2f", static_cast<double>(t.StructureWeight))},
      {203, WithMasc(session, session.WalkingMP)},
      {204, WithMasc(session, t.RunningMP)},
      {205, Format("%d", t.JumpingMP)},
      {206, Format("%.2f", static_cast<double>(t.EngineWeight))},
      {207, Format("%d", t.GyroAndCockpit)},
      {208, Format("%d", t.MASCTons)},
      {209, Format("%d", session.NumHeatSinks)},
      {210, Format("%d", t.HeatSinkTons)},
      {211, Format("%d", t.HeatDissipation)},
      {212, Format("%d", armor.Head)},
      {213, Format("%d", armor.CenterTorso)},
      {214, Format("%d", armor.CenterTorsoRear)},
      {215, Format("%d", armor.RLTorso)},
      {216, Format("%d", armor.RLTorsoRear)},
      {217, Format("%d", armor.RLArm)},
      {218, Format("%d", armor.RLLeg)},
      {219, Format("%d", armor.TotalPoints())},
      {220, Format("%.2f", static_cast<double>(t.ArmorTons))},
      {221, Format("%.2f", static_cast<double>(t.TotalTons))},
      {222, Format("%d", t.CritsLeft)},
      {223, Format("%d", t.CritsUsed)},
      {224, UsedOfCapacity(slots.Row(RowH))},
      {225, UsedOfCapacity(slots.Row(RowCT))},
      {226, Pair("%2d/%2d %2d/%2d", slots.Row(RowLT), slots.Row(RowRT))},
      {227, Pair("%2d/%2d %2d/%2d", slots.Row(RowLA), slots.Row(RowRA))},
      {228, Pair("%1d/%1d %1d/%1d", slots.Row(RowLL), slots.Row(RowRL))},
      {229, Format("%.2f", static_cast<double>(static_cast<float>(session.MechTonnage) - t.TotalTons))},
  }};
}

}  // namespace torva
