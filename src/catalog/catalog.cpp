/*
 * Answers questions about the catalogue tables: where an id's row is, which values a row takes in
 * a given design, and which rows or ammunition lots that design may use. Rows are named by table
 * position, with -1 for none. The text and number resolvers both start from a row's stored values
 * and replace just those that one shared helper marks as design-dependent, so the two forms follow
 * the same formulas. The only state kept is the id index, built on the first lookup and constant
 * afterwards.
 */
#include "catalog/catalog.h"

#include <charconv>

#include "catalog/construction_tables.h"
#include "catalog/number_rules.h"

namespace torva {
namespace {

// Id -> table position, built once. The tables are small, but the evaluation looks up every
// installed entry on every change, so the lookup must not be a scan.
struct IdIndex {
  std::array<std::int16_t, kCatalogIds> equipment{};
  std::array<std::int16_t, kCatalogIds> ammo{};
  IdIndex() {
    // Position 0 is a real row, so ids without a row need -1 rather than the zero the arrays start
    // with.
    equipment.fill(-1);
    ammo.fill(-1);
    for (int i = 0; i < kEquipmentRows; ++i) {
      const int id = EquipmentTable[static_cast<std::size_t>(i)].Id;
      // Ids outside the index are skipped, since they would write past the array. If two rows
      // shared an id, the later one would be found.
      if (id >= 0 && id < kCatalogIds) equipment[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(i);
    }
    for (int i = 0; i < kAmmoRows; ++i) {
      const int id = AmmoTable[static_cast<std::size_t>(i)].Id;
      if (id >= 0 && id < kCatalogIds) ammo[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(i);
    }
  }
};

const IdIndex& Index() {
  // A function-local static is built once, on first use, even when several threads make the first
  // call together.
  static const IdIndex index;
  return index;
}

// The value must fit in N - 1 characters: NumberText<3> has room for two digits.
template <std::size_t N>
FixedText<N> NumberText(int value) {
  FixedText<N> text;
  std::to_chars(text.Chars, text.Chars + N - 1, value);
  return text;
}

// Integer ceiling for a tonnage of zero or more: 50 tons by 15 gives 64 / 15 = 4.
int TonsRoundedUp(int tonnage, int divisor) { return (tonnage + divisor - 1) / divisor; }

// Design-dependent values as numbers; the text and the number forms both come from here.
struct DesignDependent {
  // An unset flag means the row's stored value stands and the number beside it is to be ignored.
  bool tons = false, crits = false, damage = false;
  float tonsValue = 0.0f;
  int critsValue = 0, damageValue = 0;
};

// The first matching kind wins, and a row of no listed kind comes back with all flags unset. At 50
// tons a mace gets damage 20 and another hand-held weapon 10, both with 4 slots and 4 tons.
DesignDependent Dependent(const EquipmentTableEntry& row, const DesignFacts& design) {
  const int t = design.MechTonnage;
  DesignDependent d;
  if (row.Has(JumpJet)) {
    d.tons = true;
    d.tonsValue = t <= 55 ? 0.5f : (t <= 85 ? 1.0f : 2.0f);
  } else if (row.Has(JumpBooster)) {
    // Multiplying before the integer division keeps the fraction until the end: at 55 tons class 1
    // gives 110 / 10 = 11 and class 2 gives 165 / 10 = 16.
    d.tons = true;
    // Integer part of T x 0.2 or T x 0.3, in whole tons.
    d.tonsValue = static_cast<float>(row.Id == kJumpBoosterClass1 ? (t * 2) / 10 : (t * 3) / 10);
  } else if (row.Has(Mace)) {
    d.tons = d.crits = d.damage = true;
    d.damageValue = (2 * t) / 5;
    d.critsValue = TonsRoundedUp(t, 15);
    d.tonsValue = static_cast<float>(d.critsValue);
  } else if (row.Has(HandHeld)) {
    d.tons = d.crits = d.damage = true;
    d.damageValue = t / 5;
    d.critsValue = TonsRoundedUp(t, 15);
    d.tonsValue = static_cast<float>(d.critsValue);
  } else if (IsTargetingComputer(row)) {
    d.tons = d.crits = true;
    d.critsValue = TargetingComputerSlots(design.TargetingWeaponTons);
    d.tonsValue = static_cast<float>(d.critsValue);
  }
  return d;
}

// The cast would drop a fraction, but the only fractional weight Dependent yields is 0.5, which a
// float holds exactly, so the equality test catches it.
FixedText<5> TonsText(float tons) {
  if (tons == 0.5f) return FixedText<5>(".5");
  return NumberText<5>(static_cast<int>(tons));
}

}  // namespace

int FindEquipment(int id) {
  if (id < 0 || id >= kCatalogIds) return -1;
  return Index().equipment[static_cast<std::size_t>(id)];
}

int FindAmmo(int id) {
  if (id < 0 || id >= kCatalogIds) return -1;
  return Index().ammo[static_cast<std::size_t>(id)];
}

// Equipment is tried first, so an id present in both tables counts as equipment.
IdKind ClassifyId(int id) {
  if (FindEquipment(id) >= 0) return IdKind::Equipment;
  if (FindAmmo(id) >= 0) return IdKind::Ammo;
  return IdKind::Foreign;
}

float DirectFireTons(int id) {
  const int pos = FindEquipment(id);
  if (pos < 0) return 0.0f;
  const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(pos)];
  // Reads the stored Tons and needs no design, so the sum can be made before the DesignFacts that
  // will carry it.
  return row.Has(Energy | Ballistic) ? TonsValue(row.Tons.view()) : 0.0f;
}

ResolvedValues ResolveForDesign(const EquipmentTableEntry& row, const DesignFacts& design) {
  ResolvedValues values{row.Damage, row.Tons, row.Crits};
  const DesignDependent d = Dependent(row, design);
  if (d.damage) values.Damage = NumberText<6>(d.damageValue);
  if (d.tons) values.Tons = TonsText(d.tonsValue);
  if (d.crits) values.Crits = NumberText<3>(d.critsValue);
  return values;
}

// Must name the same kinds as the branches of Dependent; a kind added there has to be added here
// too.
bool DependsOnDesign(const EquipmentTableEntry& row) {
  return row.Has(JumpJet | JumpBooster | Mace | HandHeld) || IsTargetingComputer(row);
}

ResolvedNumbers ResolveNumbersForDesign(const EquipmentTableEntry& row, const DesignFacts& design) {
  ResolvedNumbers n{};
  n.HeatLow = LeadingNumber(row.Heat.view());
  n.HeatHigh = UpperNumber(row.Heat.view());
  n.DamageLow = LeadingNumber(row.Damage.view());
  n.DamageHigh = UpperNumber(row.Damage.view());
  n.Tons = TonsValue(row.Tons.view());
  n.Crits = LeadingNumber(row.Crits.view());
  return ResolveNumbersForDesign(row, n, design);
}

// Works on its own copy of the numbers, so a caller can keep one stored set and resolve it again
// for each change of design. Heat passes through untouched.
ResolvedNumbers ResolveNumbersForDesign(const EquipmentTableEntry& row, ResolvedNumbers n, const DesignFacts& design) {
  const DesignDependent d = Dependent(row, design);
  if (d.damage) n.DamageLow = n.DamageHigh = d.damageValue;
  if (d.tons) n.Tons = d.tonsValue;
  if (d.crits) n.Crits = d.critsValue;
  return n;
}

int TargetingComputerSlots(float weaponTons) {
  // W / 5 rounded up to a whole number, compared in float as the tons are summed.
  int size = static_cast<int>(weaponTons / 5.0f);
  // Multiplying back shows whether a part of five tons is left over: 11 tons gives 2, and 10 < 11
  // makes it 3, while 10 tons stays at 2.
  if (static_cast<float>(size) * 5.0f < weaponTons) ++size;
  return size;
}

int JumpBoosterMP(int id, int tonnage) {
  if (id == kJumpBoosterClass1) return 2;
  // Tonnage matters for class 2 alone: 59 tons gives 4, 60 gives 3.
  if (id == kJumpBoosterClass2) return tonnage < 60 ? 4 : 3;
  return 0;
}

bool RowOfferedToDesign(const EquipmentTableEntry& row, const DesignFacts& design) {
  if (row.RulesLevel > design.RulesLevel) return false;
  if (!row.Has(design.InnerSphere ? InnerSphereTech : ClanTech)) return false;
  // The limit is inclusive: a design of exactly kCommandConsoleTonnage is offered the console.
  if (IsCommandConsole(row) && design.MechTonnage < kCommandConsoleTonnage) return false;
  return true;
}

std::vector<int> RowsForDesign(const DesignFacts& design) {
  std::vector<int> rows;
  for (int i = 0; i < kEquipmentRows; ++i)
    if (RowOfferedToDesign(EquipmentTable[static_cast<std::size_t>(i)], design)) rows.push_back(i);
  return rows;
}

std::vector<int> AmmoChoices(const EquipmentTableEntry& weapon, const DesignFacts& design) {
  std::vector<int> rows;
  // Type 0 marks a weapon without ammunition; going on would match any lot whose own type is 0.
  if (weapon.AmmoType == 0) return rows;
  for (int i = 0; i < kAmmoRows; ++i) {
    const AmmoTableEntry& lot = AmmoTable[static_cast<std::size_t>(i)];
    // Lots are filtered by type and rules level only; the design's tech base is not consulted.
    if (lot.AmmoType == weapon.AmmoType && lot.RulesLevel <= design.RulesLevel) rows.push_back(i);
  }
  return rows;
}

}  // namespace torva
