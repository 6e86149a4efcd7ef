/*
 * Works out the cost, combat and rating figures of a design from its session. Cost and combat
 * value are long sums of terms in tonnage, movement and fitted parts, to which each installed item
 * adds its own share. The damage integral builds a damage-by-range profile from the weapons and
 * measures the area under it. The rating combines that integral with the protection factor, heat
 * balance and running speed. The session's totals must be up to date before a call, since several
 * terms read them directly.
 */
#include "model/advanced_ratios.h"

#include <algorithm>
#include <limits>

#include "catalog/number_rules.h"
#include "model/installed_rows.h"

namespace torva {
namespace {

// The figures are 32-bit sums in the rules; they are summed wider so that a damaged design (a
// walking MP of 255, say) gives a clipped figure instead of an overflow.
std::int32_t Clip(long long value) {
  return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

template <typename Visit>
void ForEachInstalled(const MechEditSession& session, Visit visit) {
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    // The first empty entry ends the list, so items must be packed at the front; one placed after
    // a gap would not be counted.
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    visit(entry.EquipmentTableIndex, InstalledRowOf(entry.EquipmentTableIndex));
  }
}

constexpr int kMaxReach = 64;  // beyond the longest reach in the catalogue (38)

}  // namespace

std::int16_t HalfStructure(const StructureRowValues& structure, int tonnage, int mechType) {
  (void)tonnage;
  // Four-legged types have front legs in place of arms, so the leg column is counted twice for
  // them.
  const int arm = IsFourLeggedType(mechType) ? structure[LegColumn] : structure[ArmColumn];
  return static_cast<std::int16_t>(structure[HeadColumn] + structure[CenterTorsoColumn] +
                                   structure[SideTorsoColumn] + arm + structure[LegColumn]);
}

std::int32_t DesignCost(const MechEditSession& session) {
  const long long t = session.MechTonnage;
  const long long w = session.WalkingMP;
  const long long j = session.Totals.JumpingMP;
  // Walking MP times tonnage, the engine rating that the engine and gyro terms below are built on:
  // 4 MP at 50 tons gives 200.
  const long long r = w * t;
  const long long h = session.NumHeatSinks;
  const ArmActuators& a = session.Actuators;
  const long long uppers = int{a.LeftUpperArm} + int{a.RightUpperArm};
  const long long lowers = int{a.LeftLowerArm} + int{a.RightLowerArm};
  const long long hands = int{a.LeftHand} + int{a.RightHand};

  long long sum = 250000;
  sum += 2000 * t;
  sum += session.TSM ? 16000 * t : 2000 * t;
  sum += session.EndoSteel ? 1600 * t : 400 * t;
  sum += t * (100 * uppers + 50 * lowers + 80 * hands);
  sum += 700 * t;
  // Multiplying before dividing keeps the whole-number division from losing more than the last
  // fraction: 200 * 50 * 5000 / 75 gives 666666.
  sum += session.XLEngine ? r * t * 20000 / 75 : r * t * 5000 / 75;
  sum += 200 * t * j * j;
  // The rating is rounded up to full hundreds: 250 counts as 3 and adds 900000, while 200 counts
  // as 2.
  sum += 300000 * (r / 100 + (r % 100 != 0 ? 1 : 0));
  sum += session.DoubleHeatSinks ? (h - 10) * 2000 : h * 6000;
  // The cast drops a half ton, so 12.5 tons of armour are charged as 12.
  const long long armorTons = static_cast<long long>(session.Totals.ArmorTons);
  sum += armorTons * (session.Armor.IsNormal() ? 10000 : 20000);
  if (session.MASC) sum += 1000 * t * w * session.Totals.MASCTons;
  ForEachInstalled(session, [&](int, const InstalledRow& row) {
    if (row.Kind == IdKind::Equipment) sum += ScaledValue(row.Equipment->Cost.view(), static_cast<int>(t));
    if (row.Kind == IdKind::Ammo) sum += row.Ammo->Cost;
  });
  // The sum is clipped before the tonnage factor and the product again after it, since the factor
  // can push a sum that still fits past 32 bits. At 50 tons the factor is 1.5, so 4000000 becomes
  // 6000000.
  const std::int32_t s = Clip(sum);
  return Clip(static_cast<long long>(s * (static_cast<double>(t) / 100.0 + 1)));
}

std::int32_t CombatValue(const MechEditSession& session) {
  const long long t = session.MechTonnage;
  const long long h = session.NumHeatSinks;
  const long long half = HalfStructure(StructureRow(session.MechTonnage), session.MechTonnage, session.MechType);
  long long sum = session.EndoSteel ? half * 2 : half;
  sum += session.XLEngine ? 6 * t : 3 * t;
  sum += session.DoubleHeatSinks ? t * h * 2 : t * h;
  sum += 6 * t;
  const long long points = session.Armor.TotalPoints();
  sum += (session.Armor.IsBlazer() || session.Armor.IsGlazed()) ? 2 * points : points;
  // Each actuator present counts the tonnage once, with two more on top: all six at 50 tons add
  // 400.
  sum += t * session.Actuators.Count() + 2 * t;
  sum += 8 * t;
  if (session.TSM) sum += 3 * t;
  ForEachInstalled(session, [&](int, const InstalledRow& row) {
    if (row.Kind == IdKind::Equipment)
      sum += ScaledValue(row.Equipment->CombatValue.view(), static_cast<int>(t));
  });
  return Clip(sum);
}

std::int32_t DamageIntegral(const MechEditSession& session) {
  // Entry k holds the summed damage of the weapons that reach range k. Reach is clamped to
  // kMaxReach, so the last entry stays zero and the k + 1 below remains inside the array.
  std::array<int, kMaxReach + 2> profile{};
  const DesignFacts facts = DesignFactsOf(session);
  ForEachInstalled(session, [&](int, const InstalledRow& row) {
    if (row.Kind != IdKind::Equipment || row.Equipment->Has(Artillery)) return;
    const EquipmentTableEntry& item = *row.Equipment;
    const ResolvedValues values = ResolveForDesign(item, facts);
    const int d = LeadingNumber(values.Damage.view()) == 0 ? 0 : UpperNumber(values.Damage.view());
    if (d <= 0) return;
    const int reach = std::clamp(UpperNumber(item.LongRange.view()), 0, kMaxReach);
    for (int k = 0; k <= reach; ++k) profile[static_cast<std::size_t>(k)] += d;
  });
  long long integral = 0;
  // Trapezoid rule with each step halved in whole numbers. Every weapon fills the profile from 0
  // up to its reach, so the values never rise with range and the first zero is the end. One weapon
  // of damage 5 and reach 3 gives 5 + 5 + 5 + 2 = 17.
  for (std::size_t k = 0; k + 1 < profile.size() && profile[k] != 0; ++k) integral += (profile[k] + profile[k + 1]) / 2;
  return Clip(integral);
}

float ProtectionFactor(const MechEditSession& session) {
  const int h = HalfStructure(StructureRow(session.MechTonnage), session.MechTonnage, session.MechType);
  const ArmorAllocation& a = session.Armor;
  // One side of each left/right pair is counted, to match the structure figure, which does the
  // same.
  const int points = a.Head + a.RLTorso + a.RLLeg + a.RLArm + a.RLTorsoRear + a.CenterTorso + a.CenterTorsoRear;
  return static_cast<float>(h + points) / static_cast<float>(3 * h + 3);
}

float MechRating(const MechEditSession& session) {
  const int dissipation = HeatDissipation(session);
  const int upperHeat = session.Totals.TotalHeatHigh;
  const int t = session.MechTonnage;
  float f = 1.0f;
  // Heat lowers the factor only when it outweighs dissipation: dissipation 10 against heat 28
  // gives 15 / 30 = 0.5. Otherwise it stays 1, so spare cooling earns nothing.
  if (!(dissipation + 5 > upperHeat + 2))
    f = static_cast<float>(dissipation + 5) / static_cast<float>(upperHeat + 2);
  // The casts between float and double fix where rounding happens; regrouping these steps can
  // change the last digits shown.
  f = static_cast<float>(static_cast<double>(f * static_cast<float>(DamageIntegral(session))) / 75.0);
  f = static_cast<float>(static_cast<double>(static_cast<float>(t) * ProtectionFactor(session)) / 12.0 * f);
  return static_cast<float>(RunningMP(session) * t / 30.0 + f);
}

std::string GroupThousands(std::string_view number) {
  std::string sign;
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
    sign = number.front();
    number.remove_prefix(1);
  }
  const int n = static_cast<int>(number.size());
  std::string grouped = sign;
  if (n == 0) return grouped;
  // Commas follow the positions whose remainder by 3 is d, which leaves full groups of three at
  // the right. Seven digits give d = 0 and "1,234,567"; six give d = 2 and "250,000".
  const int d = (n - 1) % 3;
  for (int j = 0; j < n; ++j) {
    grouped += number[static_cast<std::size_t>(j)];
    if (j != n - 1 && j % 3 == d) grouped += ',';
  }
  return grouped;
}

}  // namespace torva
