/*
 * Keeps the armour points of a design within its limits and works out their weight and slots. The
 * limits are worked out from the frame on each call, through MaximaOf or straight from the
 * structure row, so nothing goes stale when tonnage or type changes. Single-point steps go through
 * a few shared helpers that report whether anything changed; Raise, Lower and Value pick the
 * member for a given part. Filling to the maximum and cutting back to it work on the whole
 * allocation at once. Weight is looked up in a table built on first use.
 */
#include "model/armor_allocation.h"

#include <array>
#include <cmath>

#include "catalog/construction_tables.h"

namespace torva {
namespace {

// Indexed by ArmorKind, so the order must follow that enum.
constexpr std::array<std::string_view, kArmorKinds> kKindNames = {"Normal", "Ferro-Fibrous", "Blazer", "Glazed"};

struct Maxima {
  int centerTorso, sideTorso, arm, leg;  // each 2 x the location's structure
};

Maxima MaximaOf(const ArmorFrame& frame) {
  const StructureRowValues& row = StructureRow(frame.MechTonnage);
  return {2 * row[CenterTorsoColumn], 2 * row[SideTorsoColumn], 2 * ArmStructure(frame.MechTonnage, frame.MechType),
          2 * row[LegColumn]};
}

// The torso rule: raise while front and rear together are below the limit, else move a point over
// from the partner face.
bool RaiseTorso(std::int16_t& raised, std::int16_t& partner, int limit) {
  // With a limit of 32, raising the front of 24/7 gives 25/7, but raising the front of 24/8 gives
  // 25/7 by taking a point from the rear. Once the partner is at 0 and the limit is reached,
  // nothing changes.
  if (raised + partner < limit) {
    ++raised;
    return true;
  }
  if (partner > 0) {
    --partner;
    ++raised;
    return true;
  }
  return false;
}

bool RaiseBelow(std::int16_t& value, int limit) {
  // A value already over the limit is left alone, not cut; cutting is the work of ClampToMaximum.
  if (value >= limit) return false;
  ++value;
  return true;
}

bool LowerAboveZero(std::int16_t& value) {
  if (value <= 0) return false;
  --value;
  return true;
}

// Front and rear rescaled in proportion when together they exceed the limit.
void ClampTorso(std::int16_t& front, std::int16_t& rear, int limit) {
  if (front + rear <= limit) return;
  // The sum is above the limit here, and limits are not negative, so the division is never by
  // zero.
  const float share = static_cast<float>(front) / static_cast<float>(front + rear);
  front = static_cast<std::int16_t>(static_cast<float>(limit) * share);
  // The rear takes what is left rather than its own rounded share, so the two always add up to the
  // limit: 30/10 with a limit of 32 becomes 24/8.
  rear = static_cast<std::int16_t>(limit - front);
}

float ArmorTonsOf(int points, bool ferroFibrous, bool clan) {
  double tons = points / static_cast<double>(kArmorPointsPerTon);
  // Ferro-Fibrous gives more points per ton, so the same points weigh less. The clan flag matters
  // for this kind alone.
  if (ferroFibrous) tons /= clan ? 1.2 : 1.12;
  const double whole = std::floor(tons);
  const double fraction = tons - whole;
  // A small excess over a whole or half ton is forgiven: 5.05 tons count as 5, 5.06 as 5.5 and
  // 5.56 as 6.
  if (fraction <= 0.0559) return static_cast<float>(whole);
  if (fraction <= 0.5559) return static_cast<float>(whole + 0.5);
  return static_cast<float>(whole + 1.0);
}

// The tons of every armour that fits a design, worked out once: the edit window weighs the armour
// after every step of every spin.
constexpr int kTabledPoints = 1024;
struct ArmorTonsTable {
  std::array<std::array<float, kTabledPoints>, 3> tons{};  // normal or other, Ferro-Fibrous IS, Clan
  // Filled by the same function that serves points outside the table, so both ways give the same
  // weight.
  ArmorTonsTable() {
    for (int points = 0; points < kTabledPoints; ++points) {
      const auto at = static_cast<std::size_t>(points);
      tons[0][at] = ArmorTonsOf(points, false, false);
      tons[1][at] = ArmorTonsOf(points, true, false);
      tons[2][at] = ArmorTonsOf(points, true, true);
    }
  }
};

}  // namespace

std::string_view ArmorKindName(int kind) {
  if (kind < 0 || kind >= kArmorKinds) return {};
  return kKindNames[static_cast<std::size_t>(kind)];
}

bool ArmorAllocation::SetKind(int kind) {
  if (kind < 0 || kind >= kArmorKinds) return false;
  // The kind is stored as two bits in separate bytes, which Kind() joins again: 3 becomes high 1
  // and low 1, 2 becomes high 1 and low 0.
  KindHigh = static_cast<std::uint8_t>(kind / 2);
  KindLow = static_cast<std::uint8_t>(kind % 2);
  return true;
}

int ArmorAllocation::TotalPoints() const {
  // The RL values hold one side of a pair and so count twice; the head and the centre torso faces
  // count once.
  return Head + CenterTorso + CenterTorsoRear + 2 * RLTorso + 2 * RLTorsoRear + 2 * RLArm + 2 * RLLeg;
}


float ArmorAllocation::ArmorTons(bool clan) const {
  // Built on the first call and shared by all allocations afterwards; the language makes that
  // first construction thread-safe.
  static const ArmorTonsTable table;
  const int points = TotalPoints();
  const bool ferroFibrous = IsFerroFibrous();
  // Negative or very large totals, as a damaged design may have, would index outside the table and
  // are worked out directly.
  if (points < 0 || points >= kTabledPoints) return ArmorTonsOf(points, ferroFibrous, clan);
  return table.tons[ferroFibrous ? (clan ? 2 : 1) : 0][static_cast<std::size_t>(points)];
}

int ArmorAllocation::ArmorSlots(bool clan) const {
  switch (Kind()) {
    case FerroFibrousArmor: return clan ? 7 : 14;
    case BlazerArmor: return clan ? 0 : 16;
    case GlazedArmor: return clan ? 0 : 17;
    default: return 0;
  }
}

// The head's limit is a constant, so it needs no frame.
bool ArmorAllocation::IncHead() { return RaiseBelow(Head, kMaxHeadArmor); }
bool ArmorAllocation::DecHead() { return LowerAboveZero(Head); }
bool ArmorAllocation::IncCenterTorso(const ArmorFrame& frame) {
  return RaiseTorso(CenterTorso, CenterTorsoRear, MaximaOf(frame).centerTorso);
}
// The same rule and limit as for the front with the two faces swapped: here the front gives up the
// point.
bool ArmorAllocation::IncCenterTorsoRear(const ArmorFrame& frame) {
  return RaiseTorso(CenterTorsoRear, CenterTorso, MaximaOf(frame).centerTorso);
}
bool ArmorAllocation::IncRLTorso(const ArmorFrame& frame) {
  return RaiseTorso(RLTorso, RLTorsoRear, MaximaOf(frame).sideTorso);
}
bool ArmorAllocation::IncRLTorsoRear(const ArmorFrame& frame) {
  return RaiseTorso(RLTorsoRear, RLTorso, MaximaOf(frame).sideTorso);
}
bool ArmorAllocation::IncRLArm(const ArmorFrame& frame) { return RaiseBelow(RLArm, MaximaOf(frame).arm); }
bool ArmorAllocation::IncRLLeg(const ArmorFrame& frame) { return RaiseBelow(RLLeg, MaximaOf(frame).leg); }
bool ArmorAllocation::DecCenterTorso() { return LowerAboveZero(CenterTorso); }
bool ArmorAllocation::DecCenterTorsoRear() { return LowerAboveZero(CenterTorsoRear); }
bool ArmorAllocation::DecRLTorso() { return LowerAboveZero(RLTorso); }
bool ArmorAllocation::DecRLTorsoRear() { return LowerAboveZero(RLTorsoRear); }
bool ArmorAllocation::DecRLArm() { return LowerAboveZero(RLArm); }
bool ArmorAllocation::DecRLLeg() { return LowerAboveZero(RLLeg); }

bool ArmorAllocation::Raise(ArmorPart part, const ArmorFrame& frame) {
  switch (part) {
    case ArmorPart::Head: return IncHead();
    case ArmorPart::CenterTorso: return IncCenterTorso(frame);
    case ArmorPart::CenterTorsoRear: return IncCenterTorsoRear(frame);
    case ArmorPart::RLTorso: return IncRLTorso(frame);
    case ArmorPart::RLTorsoRear: return IncRLTorsoRear(frame);
    case ArmorPart::RLArm: return IncRLArm(frame);
    case ArmorPart::RLLeg: return IncRLLeg(frame);
  }
  // Reached only by a value outside the enum, which changes nothing. A new part needs its case
  // here, in Lower and in Value.
  return false;
}

bool ArmorAllocation::Lower(ArmorPart part) {
  switch (part) {
    case ArmorPart::Head: return DecHead();
    case ArmorPart::CenterTorso: return DecCenterTorso();
    case ArmorPart::CenterTorsoRear: return DecCenterTorsoRear();
    case ArmorPart::RLTorso: return DecRLTorso();
    case ArmorPart::RLTorsoRear: return DecRLTorsoRear();
    case ArmorPart::RLArm: return DecRLArm();
    case ArmorPart::RLLeg: return DecRLLeg();
  }
  return false;
}

std::int16_t ArmorAllocation::Value(ArmorPart part) const {
  switch (part) {
    case ArmorPart::Head: return Head;
    case ArmorPart::CenterTorso: return CenterTorso;
    case ArmorPart::CenterTorsoRear: return CenterTorsoRear;
    case ArmorPart::RLTorso: return RLTorso;
    case ArmorPart::RLTorsoRear: return RLTorsoRear;
    case ArmorPart::RLArm: return RLArm;
    case ArmorPart::RLLeg: return RLLeg;
  }
  return 0;
}

void ArmorAllocation::SetMaximum(const ArmorFrame& frame) {
  const StructureRowValues& row = StructureRow(frame.MechTonnage);
  const int ct = row[CenterTorsoColumn];
  const int st = row[SideTorsoColumn];
  Head = kMaxHeadArmor;
  // The front's three quarters are cut to a whole number and the rear gets the remainder, so no
  // point is lost: a structure of 25 gives 37 front and 13 rear.
  CenterTorso = static_cast<std::int16_t>(ct * 2.0 * 0.75);
  CenterTorsoRear = static_cast<std::int16_t>(2 * ct - CenterTorso);
  RLTorso = static_cast<std::int16_t>(st * 2.0 * 0.75);
  RLTorsoRear = static_cast<std::int16_t>(2 * st - RLTorso);
  RLArm = static_cast<std::int16_t>(2 * ArmStructure(frame.MechTonnage, frame.MechType));
  RLLeg = static_cast<std::int16_t>(2 * row[LegColumn]);
}

void ArmorAllocation::ClampToMaximum(const ArmorFrame& frame) {
  // The head is not touched below, as its limit is the same for every frame.
  const Maxima max = MaximaOf(frame);
  ClampTorso(CenterTorso, CenterTorsoRear, max.centerTorso);
  ClampTorso(RLTorso, RLTorsoRear, max.sideTorso);
  if (RLArm > max.arm) RLArm = static_cast<std::int16_t>(max.arm);
  if (RLLeg > max.leg) RLLeg = static_cast<std::int16_t>(max.leg);
}

}  // namespace torva
