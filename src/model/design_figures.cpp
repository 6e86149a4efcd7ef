/*
 * Turns a session that has already been evaluated into display text, changing nothing in it. The
 * main figures come from three places in the session: the design fields themselves, the totals and
 * slot rows filled by the last evaluation, and the armour allocation. The advanced figures combine
 * the damage totals with results worked out by the ratio functions. Neither function evaluates by
 * itself, so text made after a design field changed but before the next evaluation mixes new
 * fields with old totals.
 */
#include "model/design_figures.h"

#include "model/advanced_ratios.h"
#include "model/format_text.h"

namespace torva {
namespace {

// The bracketed figure comes from WalkingMP, not from the value passed in, so walking 4 and
// running 6 both carry 8: "4[8]" and "6[8]", not "6[12]". The evaluation clears MASC when no
// location has room for it, and the brackets then go too.
std::string WithMasc(const MechEditSession& session, int value) {
  if (!session.MASC) return FormatText("%d", value);
  return FormatText("%d[%d]", value, 2 * session.WalkingMP);
}

std::string UsedOfCapacity(const FreeCritRow& row) { return FormatText("%d/%d", row.Used, row.Capacity); }

// The format must take four ints in this order: left used, left capacity, right used, right
// capacity. The caller picks the padding: two-digit widths turn 3 of 12 and 10 of 12 into " 3/12
// 10/12".
std::string Pair(const char* format, const FreeCritRow& left, const FreeCritRow& right) {
  return FormatText(format, left.Used, left.Capacity, right.Used, right.Capacity);
}

// Float figures are widened to double for printf, as they always were.
std::string Tons(float tons) { return FormatText("%.2f", static_cast<double>(tons)); }
std::string Number(int value) { return FormatText("%d", value); }

}  // namespace

DesignFigures DesignFiguresOf(const MechEditSession& session) {
  const DesignTotals& t = session.Totals;
  const ArmorAllocation& armor = session.Armor;
  const FreeCritTable& slots = session.FreeCrits;
  // Designated initializers must follow the declaration order in DesignFigures, so a field moved
  // there has to move here as well. TonnageLeft is the one figure calculated here: 50 tons less a
  // total of 49.5 gives "0.50".
  return {
      .MechTonnage = Number(session.MechTonnage),
      .StructureWeight = Tons(t.StructureWeight),
      .WalkingMP = WithMasc(session, session.WalkingMP),
      .RunningMP = WithMasc(session, t.RunningMP),
      .JumpingMP = Number(t.JumpingMP),
      .EngineWeight = Tons(t.EngineWeight),
      .GyroAndCockpit = Number(t.GyroAndCockpit),
      .MASCTons = Number(t.MASCTons),
      .NumHeatSinks = Number(session.NumHeatSinks),
      .HeatSinkTons = Number(t.HeatSinkTons),
      .HeatDissipation = Number(t.HeatDissipation),
      .ArmorHead = Number(armor.Head),
      .ArmorCenterTorso = Number(armor.CenterTorso),
      .ArmorCenterTorsoRear = Number(armor.CenterTorsoRear),
      .ArmorRLTorso = Number(armor.RLTorso),
      .ArmorRLTorsoRear = Number(armor.RLTorsoRear),
      .ArmorRLArm = Number(armor.RLArm),
      .ArmorRLLeg = Number(armor.RLLeg),
      .ArmorTotalPoints = Number(armor.TotalPoints()),
      .ArmorTons = Tons(t.ArmorTons),
      .TotalTons = Tons(t.TotalTons),
      .CritsLeft = Number(t.CritsLeft),
      .CritsUsed = Number(t.CritsUsed),
      .SlotsHead = UsedOfCapacity(slots.Row(RowH)),
      .SlotsCenterTorso = UsedOfCapacity(slots.Row(RowCT)),
      .SlotsTorsos = Pair("%2d/%2d %2d/%2d", slots.Row(RowLT), slots.Row(RowRT)),
      .SlotsArms = Pair("%2d/%2d %2d/%2d", slots.Row(RowLA), slots.Row(RowRA)),
      .SlotsLegs = Pair("%1d/%1d %1d/%1d", slots.Row(RowLL), slots.Row(RowRL)),
      .TonnageLeft = Tons(static_cast<float>(session.MechTonnage) - t.TotalTons),
  };
}

AdvancedFigures AdvancedFiguresOf(const MechEditSession& session) {
  // A damaged record's tonnage of 0 divides by 1.
  const float t = session.MechTonnage == 0 ? 1.0f : static_cast<float>(session.MechTonnage);
  const int low = session.Totals.TotalDamageLow;
  const int high = session.Totals.TotalDamageHigh;
  const float lowPerTon = static_cast<float>(low) / t;
  const float highPerTon = static_cast<float>(high) / t;
  const std::int32_t integral = DamageIntegral(session);
  // The range form is chosen by comparing the whole damage totals, not the rounded quotients: 6
  // and 20 on 50 tons give "0.12 - 0.40", while 30 and 30 give "0.60". The casts to long long
  // match the %lld conversions.
  return {
      .DesignCost = GroupThousands(FormatText("%lld", static_cast<long long>(DesignCost(session)))),
      .CombatValue = GroupThousands(FormatText("%lld", static_cast<long long>(CombatValue(session)))),
      .DamagePerTon = low == high ? FormatText("%.2f", static_cast<double>(lowPerTon))
                                  : FormatText("%.2f - %.2f", static_cast<double>(lowPerTon),
                                               static_cast<double>(highPerTon)),
      .DamageIntegral = FormatText("%lld", static_cast<long long>(integral)),
      .IntegralPerTon = FormatText("%.2f", static_cast<double>(static_cast<float>(integral) / t)),
      .MechRating = FormatText("%.2f", static_cast<double>(MechRating(session))),
  };
}

}  // namespace torva
