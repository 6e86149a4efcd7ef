// The evaluation against a reading of the rules straight from the catalogue's texts: every entry
// looked up in the catalogue, its values resolved for the design as texts and read through the
// number rules, tons summed in float in list order, the slot table kept through its own operations
// step by step. Random designs over every catalogue row and every tonnage must give the same sums,
// slots and jumping MP, and bit for bit the same tons, so the numbers the evaluation reads once per
// row (installed_rows.h) are the catalogue's own.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "catalog/number_rules.h"
#include "model/evaluation.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

// Sums of one walk over the equipment. Slots is indexed by the rows of FreeCritTable, while Crits
// also counts slots whose location names no row, so the two can differ.
struct PassFigures {
  int HeatLow = 0, HeatHigh = 0, DamageLow = 0, DamageHigh = 0, Crits = 0, JumpingMP = 0;
  int ComputerSize = 0;
  float Tons = 0.0f;
  std::array<int, kCritRows> Slots{};
};

// A code without a row is dropped here; the caller has already counted its slots in Crits.
void AddSlots(PassFigures& f, std::string_view code, int n) {
  const int row = FreeCritTable::RowOf(code);
  if (row >= 0) f.Slots[static_cast<std::size_t>(row)] += n;
}

// Where an entry's slots go: a split placement divides them (a damaged first count is held to
// 0 .. slots), any other counts in the location its first two characters name.
void PlaceSlots(PassFigures& f, int location, int crits, bool splits) {
  const std::string_view name = LocLookup.NameFromIndex(location);
  if (splits && LocLookup.SplitLocation(location)) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. For 10
    // slots a first count of 11 gives 10 and 0, and -1 gives 0 and 10.
    const int first = std::clamp(Locations::CritsFirstLocation(location), 0, std::max(crits, 0));
    AddSlots(f, SplitFirstName(name), first);
    AddSlots(f, SplitSecondName(name), crits - first);
    return;
  }
  AddSlots(f, SlotCode(name), crits);
}

// Walks the list twice. The first walk sums the weapon tons that some rows depend on, because such
// a row may stand before the weapons it is sized by; the second resolves each row with those facts
// and adds it up.
PassFigures ReferencePass(const MechEditSession& s) {
  DesignFacts facts;
  facts.MechTonnage = s.MechTonnage;
  for (const EquipmentInLocation3& entry : s.IE.EIL) {
    // The first empty entry ends the list, so anything stored behind it must not count in either
    // walk.
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    const int pos = FindEquipment(entry.EquipmentTableIndex);
    if (pos < 0) continue;
    const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(pos)];
    if (row.Has(Energy | Ballistic)) facts.TargetingWeaponTons += TonsValue(row.Tons.view());
  }
  PassFigures f;
  // The size is worked out for the catalogue row itself, whether or not the design holds it, as
  // the evaluation reports it in both cases.
  for (const EquipmentTableEntry& row : EquipmentTable)
    if (row.Has(Special) && row.Has(ClanTech)) f.ComputerSize = LeadingNumber(ResolveForDesign(row, facts).Crits.view());
  for (const EquipmentInLocation3& entry : s.IE.EIL) {
    const int id = entry.EquipmentTableIndex;
    if (id == kEmptyEntry) break;
    if (const int pos = FindEquipment(id); pos >= 0) {
      const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(pos)];
      const ResolvedValues v = ResolveForDesign(row, facts);
      f.HeatLow += LeadingNumber(row.Heat.view());
      f.HeatHigh += UpperNumber(row.Heat.view());
      f.DamageLow += LeadingNumber(v.Damage.view());
      f.DamageHigh += UpperNumber(v.Damage.view());
      // Float addition depends on order, so adding in any other sequence could change the last
      // bits that the tests compare.
      f.Tons += TonsValue(v.Tons.view());
      const int crits = LeadingNumber(v.Crits.view());
      f.Crits += crits;
      PlaceSlots(f, entry.Location, crits, true);
      // A booster sets the jump and a jet adds to it, so list order matters. At 50 tons, id 304
      // followed by two jets gives 4 + 2 = 6, while two jets followed by 304 give 4.
      if (row.Has(JumpBooster)) f.JumpingMP = id == 303 ? 2 : (s.MechTonnage >= 60 ? 3 : 4);
      if (row.Has(JumpJet)) f.JumpingMP += 1;
    } else if (const int lot = FindAmmo(id); lot >= 0) {
      const AmmoTableEntry& row = AmmoTable[static_cast<std::size_t>(lot)];
      f.Tons += TonsValue(row.Tons.view());
      const int crits = LeadingNumber(row.Crits.view());
      f.Crits += crits;
      // Ammunition is never divided: a location such as "H/RT" goes to SlotCode as a whole and
      // finds no row.
      PlaceSlots(f, entry.Location, crits, false);
    }
  }
  return f;
}

// A design whose slots come from its equipment alone: no XL engine, MASC or actuators.
MechEditSession RandomDesign(std::mt19937& random, int mustHold) {
  MechEditSession s;
  SetDefaults(s);
  ApplyMechType(s, static_cast<int>(random() % 6));
  // Two in three designs have a regular tonnage, 10 to 100 in steps of 5; the rest take any byte.
  s.MechTonnage = static_cast<std::uint8_t>(random() % 3 == 0 ? random() % 256 : 10 + 5 * (random() % 19));
  // Actuators would add arm slots, and the slot table is compared with the equipment's slots
  // alone.
  s.Actuators = {false, false, false, false, false, false};
  s.IE.Reset();
  // 0 to 53 entries, so both an empty and a completely full list occur.
  const int count = static_cast<int>(random() % 54);
  for (int i = 0; i < count; ++i) {
    int id = static_cast<int>(random() % kCatalogIds);
    // mustHold is a strong preference, not a guarantee: an empty list has no first entry, and the
    // next line replaces one id in forty.
    if (i == 0 && mustHold >= 0) id = mustHold;
    // Ids outside the catalogue on both sides. Those above 32767 turn negative when stored in 16
    // bits, but none becomes -1, which would read as an empty entry and end the list early.
    if (random() % 40 == 0) id = static_cast<int>(random() % 2 ? 305 + random() % 40000 : -2 - static_cast<int>(random() % 100));
    // Three in four locations lie in the table and the rest are any byte. A third of the entries
    // get a high byte of 0 to 15, which can exceed the item's slots.
    const int low = static_cast<int>(random() % 4 == 0 ? random() % 256 : random() % kLocationCount);
    const int high = static_cast<int>(random() % 3 == 0 ? random() % 16 : 0);
    s.IE.EIL[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(id), static_cast<std::int16_t>(low | (high << 8))};
  }
  return s;
}

// Every design field at random, damaged values included: options, heat sinks, walking MP, armour
// points far beyond any maximum and below zero, armour kinds the file cannot name, actuators, and
// a MASC location in any case or none.
MechEditSession RandomWholeDesign(std::mt19937& random) {
  MechEditSession s = RandomDesign(random, -1);
  // True once in the given number of draws.
  const auto chance = [&random](int in) { return random() % static_cast<unsigned>(in) == 0; };
  s.XLEngine = chance(2);
  s.EndoSteel = chance(2);
  s.TSM = chance(3);
  s.DoubleHeatSinks = chance(2);
  s.MASC = chance(2);
  s.WalkingMP = static_cast<std::uint8_t>(chance(10) ? random() % 256 : random() % 9);
  s.NumHeatSinks = static_cast<std::uint8_t>(chance(10) ? random() % 256 : 10 + random() % 31);
  constexpr const char* kCodes[] = {"LT", "RT", "LA", "RA", "CT", "LL", "RL", "H", "rt", "h", "XX", ""};
  s.MASCLocation = MakeLocationCode(kCodes[random() % std::size(kCodes)]);
  // One value in eight covers the full 16-bit range, negative points included.
  for (std::int16_t* value : {&s.Armor.Head, &s.Armor.RLTorso, &s.Armor.RLLeg, &s.Armor.RLArm, &s.Armor.RLTorsoRear,
                              &s.Armor.CenterTorso, &s.Armor.CenterTorsoRear})
    *value = static_cast<std::int16_t>(chance(8) ? static_cast<int>(random() % 65536) - 32768 : random() % 50);
  s.Armor.KindLow = static_cast<std::uint8_t>(chance(10) ? random() % 256 : random() % 2);
  s.Armor.KindHigh = static_cast<std::uint8_t>(chance(10) ? random() % 256 : random() % 2);
  for (bool* actuator : {&s.Actuators.RightUpperArm, &s.Actuators.RightLowerArm, &s.Actuators.RightHand,
                         &s.Actuators.LeftUpperArm, &s.Actuators.LeftLowerArm, &s.Actuators.LeftHand})
    *actuator = chance(2);
  return s;
}

// Rounds up to half tons, with a small tolerance so that a sliver over a step does not cost
// another half ton. 307 points are 19.1875 tons and give 19.5; 1 point is 0.0625 and gives 0.5.
// Because floor rounds down, negative totals follow the same steps: -8 points are whole -1 and
// fraction 0.5, giving -0.5.
float PlainArmorTons(const ArmorAllocation& armor, bool clan) {
  double tons = armor.TotalPoints() / 16.0;
  if (armor.Kind() == FerroFibrousArmor) tons /= clan ? 1.2 : 1.12;
  const double whole = std::floor(tons), fraction = tons - whole;
  if (fraction <= 0.0559) return static_cast<float>(whole);
  return static_cast<float>(fraction <= 0.5559 ? whole + 0.5 : whole + 1.0);
}

// The steps of the evaluation one after another, on a copy of the design.
MechEditSession PlainEvaluation(MechEditSession s) {
  // Slots are kept in two places: used counts those without a location, and crits those in a named
  // one. They are joined by TotalUsed at the end, after the last AddUsed; joining them earlier
  // would lose the actuators.
  const bool is = IsInnerSphere(s);
  const int t = s.MechTonnage, rating = t * s.WalkingMP;
  FreeCritTable& crits = s.FreeCrits;
  DesignTotals& totals = s.Totals;
  crits.ResetUsed();
  int used = 0;
  if (s.EndoSteel) used += is ? 14 : 7;
  // Must come before MASC is offered, since the engine's side torso slots reduce the room there.
  if (s.XLEngine) {
    crits.AddUsed("RT", is ? 3 : 2);
    crits.AddUsed("LT", is ? 3 : 2);
  }
  totals.MASCOffers = {};
  totals.MASCTons = 0;
  if (s.MASC) {
    // Rounds halves up: an Inner Sphere design of 50 tons gives 2.5 and so 3, a Clan one 2.
    const int tons = static_cast<int>(std::floor(t / (is ? 20.0 : 25.0) + 0.5));
    // Offered while the table holds only the engine's slots. Equipment and actuators come later,
    // so they do not narrow the choice.
    totals.MASCOffers = crits.OfferLocations(tons);
    if (totals.MASCOffers.Empty()) {
      // With no location large enough the option itself is switched off, which is why the test
      // compares MASC as well.
      s.MASC = false;
    } else {
      totals.MASCTons = tons;
      const int row = FreeCritTable::RowOf(s.MASCLocation.view());
      // Takes the row's own code instead of the stored text, so a differently written location
      // ends up in the table's spelling. A location not offered gives way to the first that is.
      s.MASCLocation = row >= 0 && totals.MASCOffers.Contains(s.MASCLocation.view()) ? crits.Row(row).Code
                                                                                     : totals.MASCOffers.Codes[0];
      crits.AddUsed(s.MASCLocation.view(), tons);
    }
  }
  if (s.TSM) used += 6;
  // 18 heat sinks at rating 200 leave 18 - 8 = 10 outside. When the engine holds more than the
  // design has, max keeps the count at 0 instead of giving slots back.
  const int outside = std::max(s.NumHeatSinks - rating / 25, 0);
  used += s.DoubleHeatSinks ? outside * (is ? 3 : 2) : outside;
  totals.ArmorTons = PlainArmorTons(s.Armor, !is);
  const int kind = s.Armor.Kind();
  if (kind == FerroFibrousArmor) used += is ? 14 : 7;
  if (kind == BlazerArmor && is) used += 16;
  if (kind == GlazedArmor && is) used += 17;

  const PassFigures pass = ReferencePass(s);
  for (int row = 0; row < kCritRows; ++row)
    crits.AddUsed(FreeCritTable::CodeOf(row), pass.Slots[static_cast<std::size_t>(row)]);
  totals.EquipmentTons = pass.Tons;

  const float structure = static_cast<float>(t) / (s.EndoSteel ? 20.0f : 10.0f);
  float engine = 0.0f;
  // The table runs from rating 10 to 400 in steps of 5, so 200 is at index 38. Ratings it does not
  // list, which damaged tonnage or walking MP can produce, weigh nothing here.
  if (rating >= 10 && rating <= 400 && rating % 5 == 0) {
    engine = EngineWeightTable[static_cast<std::size_t>((rating - 10) / 5)];
    if (s.XLEngine) engine /= 2.0f;
  }
  // Adding 99 before dividing rounds up: rating 200 gives 2 + 3 = 5, and 205 gives 3 + 3 = 6.
  const int gyroAndCockpit = (rating + 99) / 100 + 3;
  // The order of these terms matters, as the total is compared bit for bit. Fewer than ten heat
  // sinks make their term negative.
  float total = structure + totals.ArmorTons + engine + static_cast<float>(gyroAndCockpit) +
                static_cast<float>(s.NumHeatSinks - 10) + static_cast<float>(totals.MASCTons) + pass.Tons;
  // A tenth of the tonnage rounded up to half tons: 55 gives 59 / 5 = 11 halves, or 5.5.
  if (IsLAMType(s.MechType)) total += static_cast<float>((t + 4) / 5) / 2.0f;
  totals.TotalTons = total;
  crits.AddUsed("RA", int{s.Actuators.RightUpperArm} + int{s.Actuators.RightLowerArm} + int{s.Actuators.RightHand});
  crits.AddUsed("LA", int{s.Actuators.LeftUpperArm} + int{s.Actuators.LeftLowerArm} + int{s.Actuators.LeftHand});
  used += crits.TotalUsed();
  totals.CritsUsed = used;
  // The capacity is the one already in the copied totals; no step here works it out.
  totals.CritsLeft = totals.CritCapacity - used;
  return s;
}

// Joins the codes in list order, so comparing the texts also checks the order, and with it which
// location is the fallback.
std::string Codes(const LocationCodeList& list) {
  std::string codes;
  for (const LocationCode& code : list) codes += std::string(code.view()) + " ";
  return codes;
}

TEST(EvaluationAgreement, WholeRandomDesignsAgreeWithTheStepsOneAfterAnother) {
  // A fixed seed makes the designs the same on each run, so the number in a failure message
  // identifies the design.
  std::mt19937 random(53);
  // Comparing bits is stricter than comparing values: 0 and -0 differ, and a small rounding
  // difference cannot pass.
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
  for (int n = 0; n < 20000; ++n) {
    MechEditSession s = RandomWholeDesign(random);
    // Taken before Evaluate, which may change the MASC fields of s; PlainEvaluation works on its
    // own copy.
    const MechEditSession expected = PlainEvaluation(s);
    Evaluate(s);
    const DesignTotals &t = s.Totals, &e = expected.Totals;
    ASSERT_EQ(bits(t.TotalTons), bits(e.TotalTons))
        << "design " << n << ": " << t.TotalTons << " against " << e.TotalTons;
    ASSERT_EQ(bits(t.ArmorTons), bits(e.ArmorTons)) << n << ": " << s.Armor.TotalPoints() << " points";
    ASSERT_EQ(t.CritsUsed, e.CritsUsed) << n;
    ASSERT_EQ(t.CritsLeft, e.CritsLeft) << n;
    ASSERT_EQ(t.MASCTons, e.MASCTons) << n;
    ASSERT_EQ(s.MASC, expected.MASC) << n;
    ASSERT_EQ(s.MASCLocation.view(), expected.MASCLocation.view()) << n;
    ASSERT_EQ(Codes(t.MASCOffers), Codes(e.MASCOffers)) << n;
    for (int row = 0; row < kCritRows; ++row)
      ASSERT_EQ(s.FreeCrits.Row(row).Used, expected.FreeCrits.Row(row).Used) << n << " row " << row;
  }
}

TEST(EvaluationAgreement, RandomDesignsOverEveryRowAgreeWithThePlainReading) {
  std::mt19937 random(13);
  for (int n = 0; n < 40000; ++n) {
    // The first rounds go through the catalogue ids four times, each time with other random
    // company, tonnage and type; later designs are left to chance.
    MechEditSession s = RandomDesign(random, n < 4 * kCatalogIds ? n % kCatalogIds : -1);
    const PassFigures expected = ReferencePass(s);
    Evaluate(s);
    const DesignTotals& t = s.Totals;
    // Tons are compared first, and ASSERT stops at the first design that differs, so one fault
    // does not produce thousands of messages.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(t.EquipmentTons), std::bit_cast<std::uint32_t>(expected.Tons))
        << "design " << n << ": " << t.EquipmentTons << " against " << expected.Tons;
    ASSERT_EQ(t.TotalHeatLow, expected.HeatLow) << n;
    ASSERT_EQ(t.TotalHeatHigh, expected.HeatHigh) << n;
    ASSERT_EQ(t.TotalDamageLow, expected.DamageLow) << n;
    ASSERT_EQ(t.TotalDamageHigh, expected.DamageHigh) << n;
    ASSERT_EQ(t.EquipmentCrits, expected.Crits) << n;
    ASSERT_EQ(t.JumpingMP, expected.JumpingMP) << n;
    ASSERT_EQ(t.TargetingComputerTons, expected.ComputerSize) << n;
    for (int row = 0; row < kCritRows; ++row)
      ASSERT_EQ(s.FreeCrits.Row(row).Used, expected.Slots[static_cast<std::size_t>(row)]) << n << " row " << row;
  }
}

}  // namespace
}  // namespace torva
