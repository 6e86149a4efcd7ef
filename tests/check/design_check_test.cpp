// The checker's verdicts: one broken rule at a time on an otherwise legal design, each named by its
// rule word and told in words with the figures that matter; and what the editor allows stays legal.
#include "rules/record_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../support/design_builder.h"
#include "files/design_record.h"
#include "model/free_crit_table.h"
#include "model/locations.h"

namespace torva::testing {
namespace {

using Edit = std::function<void(MechEditSession&)>;
using RecordEdit = std::function<void(MECH_INFO_STRUCT_3&)>;

// A legal Inner Sphere design of 50 tons with room to spare, changed by `edit` before its record is
// made and by `recordEdit` after.
MECH_INFO_STRUCT_3 Record(int type, const Edit& edit, const RecordEdit& recordEdit = {}) {
  // 50 is the tonnage and 4 the walking MP, the figures that the messages below quote unless a
  // case changes them.
  auto s = NewDesign("Test Subject", type, 50, 4, 10);
  s->Armor.Head = 9;
  s->Armor.CenterTorso = 20;
  s->Armor.RLArm = 10;
  // An empty std::function throws when it is called, so a case may leave out either change with
  // {}.
  if (edit) edit(*s);
  Settle(*s);
  MECH_INFO_STRUCT_3 record = BuildRecord(*s);
  // Comes after the record is built, so the change reaches the checker as stored data that no
  // editing session has seen. Unknown ids, impossible location values and flags that contradict
  // the design are put in this way.
  if (recordEdit) recordEdit(record);
  return record;
}

// Returns the problems only. Tests that look at the notes or at Storable have to call
// RecordChecker themselves.
std::vector<DesignProblem> Check(const MECH_INFO_STRUCT_3& record) {
  RecordChecker checker;
  RecordVerdict verdict;
  checker.Check(record, verdict);
  return verdict.Problems;
}

std::string Describe(const std::vector<DesignProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += std::string(p.Rule) + ": " + p.Message + "\n";
  return text;
}

// Overwrites the stored location value of one entry, whatever the value means; pos counts from
// zero. The low byte is the location and the high byte the split count: 0x0201 is 513, which is
// location 1, "RA", with a count of 2. Nothing is checked here, so values that stand for no
// location, such as 40, can be written too.
void Rear(MECH_INFO_STRUCT_3& r, int pos, int locationValue) {
  r.IE.EIL[static_cast<std::size_t>(pos)].Location = static_cast<std::int16_t>(locationValue);
}

// One broken rule. Change works on the open design before its record is built, RecordChange on the
// finished record, and either may be empty. Rule and Message must match the single problem
// reported.
struct Case {
  const char* What;
  int Type;
  Edit Change;
  RecordEdit RecordChange;
  const char* Rule;
  const char* Message;  // the whole message
};

TEST(DesignCheck, EachBrokenRuleIsNamedAndTold) {
  // Each case must break its own rule and no other. The figures in the messages follow from the
  // changes: 13 machine guns of one slot each are 1 over the 12 of "RT", 12 points on the head are
  // 3 over 9, and 5 jump jets exceed 4 walking MP. Cases that write to EIL[0] replace or move the
  // laser that the loop below installs first; the unknown id goes to EIL[1], which the message
  // calls entry 2 because it counts from one.
  const std::vector<Case> cases = {
      {"overweight", InnerSphereMech,
       [](auto& s) { Install(s, "Gauss Rifle", "RT"); Install(s, "Gauss Rifle", "LT"); Install(s, "Small Laser", "CT"); }, {},
       "overweight", "over its design tonnage by 3.5 tons (53.5 of 50)"},
      {"slots over the total", InnerSphereMech,
       [](auto& s) {
         s.EndoSteel = s.TSM = true;
         s.Armor.SetKind(GlazedArmor);
         // Four guns go to each side torso, so that the design passes its total while neither
         // torso passes its own 12 slots, which would add a second problem.
         for (int i = 0; i < 8; ++i) Install(s, "Machine Gun", i < 4 ? "RT" : "LT");
       },
       {}, "slots", "uses 54 critical slots, 1 over its 53"},
      {"a location over its capacity", InnerSphereMech,
       [](auto& s) { for (int i = 0; i < 13; ++i) Install(s, "Machine Gun", "RT"); }, {}, "location-full",
       "RT holds 13 critical slots, 1 over its 12"},
      {"double heat sinks the sheet cannot place", InnerSphereMech,
       [](auto& s) { s.MechTonnage = 20; s.WalkingMP = 1; s.NumHeatSinks = 14; s.DoubleHeatSinks = true; s.Armor = {}; }, {},
       "heat-sink-placement", "its double heat sinks cannot be placed whole on the record sheet, which then refuses it"},
      {"a hatchet without its hand", InnerSphereMech,
       [](auto& s) { Install(s, "Hatchet", "RA"); }, [](auto& r) { r.MechFlags &= static_cast<std::uint16_t>(~MF_RIGHT_HAND); },
       "hand-actuator", "Hatchet in \"RA\" without the right hand actuator"},
      {"a second mace in one arm", InnerSphereMech,
       [](auto& s) { s.MechTonnage = 60; Install(s, "Mace", "LA"); Install(s, "Mace", "LA"); }, {}, "hand-weapon",
       "Mace is a second hand-held weapon in \"LA\", where one is the most"},
      {"a hatchet in a torso", InnerSphereMech, [](auto& s) { Install(s, "Hatchet", "RT"); }, {}, "placement",
       "Hatchet at \"RT\": goes only into an arm"},
      {"Clan equipment on an Inner Sphere design", InnerSphereMech, {},
       [](auto& r) { r.IE.EIL[0] = EquipmentInLocation3{57, LocLookup.MakeValue("RT")}; }, "technology",
       "ER Large Laser is Clan equipment on an Inner Sphere design"},
      {"Inner Sphere ammunition on a Clan design", ClanMech, [](auto& s) { s.Armor = {}; },
       [](auto& r) { r.IE.EIL[0] = EquipmentInLocation3{121, LocLookup.MakeValue("RT")}; }, "technology",
       "Auto Cannon/20 Ammo is Inner Sphere ammunition on a Clan design"},
      {"a weapon above the rules level", InnerSphereMech, [](auto& s) { s.RulesLevel = 1; Install(s, "Gauss Rifle", "RT"); }, {},
       "rules-level", "Gauss Rifle is rules level 2, above the design's level 1"},
      {"an XL engine at level 1", InnerSphereMech, [](auto& s) { s.RulesLevel = 1; s.XLEngine = true; }, {}, "rules-level",
       "an XL engine at rules level 1, where it needs level 2"},
      {"Glazed armour at level 2", InnerSphereMech, [](auto& s) { s.RulesLevel = 2; s.Armor.SetKind(GlazedArmor); }, {},
       "rules-level", "Glazed armour at rules level 2, where it needs level 3"},
      {"Triple Strength Myomer on a Clan design", ClanMech, [](auto& s) { s.Armor = {}; s.TSM = true; }, {}, "technology",
       "Triple Strength Myomer on a Clan design, where only Inner Sphere designs have it"},
      {"MASC with TSM", InnerSphereMech, [](auto& s) { s.MASC = true; s.MASCLocation = MakeLocationCode("RT"); s.TSM = true; }, {},
       "masc-tsm", "MASC and Triple Strength Myomer together, which do not go together"},
      {"a command console under 60 tons", InnerSphereMech, [](auto& s) { Install(s, "Command Console", "H/CT", 1); }, {},
       "command-console", "a command console on a 50-ton design, where it needs 60 tons"},
      {"a jump jet in the head", InnerSphereMech, [](auto& s) { Install(s, "Jump Jet", "H"); }, {}, "placement",
       "Jump Jet at \"H\": cannot go into the head"},
      {"a jump jet in an arm of a biped", InnerSphereMech, [](auto& s) { Install(s, "Jump Jet", "LA"); }, {}, "placement",
       "Jump Jet at \"LA\": goes into an arm only on a four-legged design"},
      {"more jump jets than walking MP", InnerSphereMech,
       [](auto& s) { for (int i = 0; i < 5; ++i) Install(s, "Jump Jet", i < 2 ? "RL" : "RT"); }, {}, "jump",
       "5 jump jets, more than its walking MP of 4"},
      {"jump jets with boosters", InnerSphereMech,
       [](auto& s) { Install(s, "Jump Boosters Cls. 1", "RL/LL", 1); Install(s, "Jump Jet", "RT"); }, {}, "jump",
       "jump jets together with jump boosters, which exclude them"},
      {"ammunition facing the rear", InnerSphereMech, [](auto& s) { Install(s, "Auto Cannon/20 Ammo", "RT(R)"); }, {},
       "placement", "Auto Cannon/20 Ammo at \"RT(R)\": ammunition goes into one location, facing forward"},
      {"an item that cannot face the rear", InnerSphereMech, [](auto& s) { Install(s, "CASE", "LT(R)"); }, {}, "placement",
       "CASE at \"LT(R)\": cannot face the rear"},
      {"a weapon that cannot be split", InnerSphereMech, [](auto& s) { Install(s, "PPC", "RA/RT", 1); }, {}, "placement",
       "PPC at \"RA/RT\": cannot be split across these locations"},
      {"a split the split box cannot make", InnerSphereMech, [](auto& s) { Install(s, "Auto Cannon/20", "LT/CT", 10); }, {},
       "placement", "Auto Cannon/20 at \"LT/CT\" puts 10 of its 10 slots into the first location"},
      {"a split count on a location that does not split", InnerSphereMech, {}, [](auto& r) { Rear(r, 0, 0x0201); },
       "location", "Medium Laser at \"RA\" carries a split count of 2 in its location value 513, but \"RA\" does not split"},
      {"a coolant system in an arm", InnerSphereMech, [](auto& s) { Install(s, "Coolant System", "RA"); }, {}, "placement",
       "Coolant System at \"RA\": goes only into a torso"},
      {"an unknown id", InnerSphereMech, {}, [](auto& r) { r.IE.EIL[1] = EquipmentInLocation3{400, 5}; }, "unknown-equipment",
       "entry 2 holds the unknown equipment id 400"},
      {"an item at no location", InnerSphereMech, {}, [](auto& r) { Rear(r, 0, 40); }, "location",
       "Medium Laser stands at no location (location value 40)"},
      {"a land-air mech over 55 tons", InnerSphereLAM, [](auto& s) { s.MechTonnage = 60; }, {}, "lam-tonnage",
       "a land-air mech of 60 tons, where 55 is the most"},
      {"too many heat sinks", InnerSphereMech, [](auto& s) { s.MechTonnage = 100; s.WalkingMP = 1; s.NumHeatSinks = 41; }, {}, "heat-sinks",
       "41 heat sinks, outside 10 to 40"},
      {"head armour over nine", InnerSphereMech, {}, [](auto& r) { r.Armor.Head = 12; }, "armor",
       "12 armour points on each head, 3 over its most of 9"},
      {"no name", InnerSphereMech, {}, [](auto& r) { r.MechName = FixedText<64>(""); }, "name",
       "has no name, and saving refuses a design without one"},
      {"a Clan design at level 1", ClanMech, [](auto& s) { s.Armor = {}; s.IE.Reset(); },
       [](auto& r) { r.MechFlags = static_cast<std::uint16_t>((r.MechFlags & ~MF_RULES_LEVEL) | (1 << kRulesLevelShift)); },
       "rules-level", "a Clan design at rules level 1, where Clan designs are level 2 or 3"},
      {"a damaged record", InnerSphereMech, {}, [](auto& r) { r.MechTonnage = 7; }, "damaged",
       "damaged design: MechTonnage 7"},
  };
  for (const Case& c : cases) {
    // Adds the name of the case to any failure, as all cases share the same checks.
    SCOPED_TRACE(c.What);
    const auto problems = Check(Record(c.Type, [&](MechEditSession& s) {
      // Installed before the case's own change, so the laser is entry 0, and the cases that name a
      // Medium Laser at "RA" rely on that. A Clan design gets the Clan laser, since the Inner
      // Sphere one would itself break the technology rule. A change that resets the equipment also
      // takes this laser out.
      Install(s, IsInnerSphere(s) ? "Medium Laser" : "ER Medium Laser", "RA");
      if (c.Change) c.Change(s);
    }, c.RecordChange));
    // ASSERT, because problems[0] is read next and an empty list has no such element. It also ends
    // the whole test, so cases after a wrong count do not run.
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].Rule, c.Rule);
    EXPECT_EQ(problems[0].Message, c.Message);
  }
}

TEST(DesignCheck, EveryProblemOfADesignIsTold) {
  const auto problems = Check(Record(InnerSphereMech, [](auto& s) {
    // Level 1 is below what the Endo Steel and each of the three Gauss Rifles need, which makes
    // four rules-level problems. Three rifles are also too heavy for 50 tons, and the one in the
    // head does not fit there, while each side torso has room for its own.
    s.RulesLevel = 1;
    s.EndoSteel = true;
    Install(s, "Gauss Rifle", "H");
    Install(s, "Gauss Rifle", "RT");
    Install(s, "Gauss Rifle", "LT");
  }));
  // The views point into the problems, which live until the end of the test.
  std::vector<std::string_view> rules;
  for (const auto& p : problems) rules.push_back(p.Rule);
  // The order counts as well: rules level first, then the weight, then the full location. Repeated
  // rules are listed once for each item and not merged.
  EXPECT_EQ(rules, (std::vector<std::string_view>{"rules-level", "rules-level", "rules-level", "rules-level", "overweight",
                                                  "location-full"}))
      << Describe(problems);
}

// No rule that neither the editor nor the sheet enforces.
TEST(DesignCheck, WhatTheEditorAllowsIsLegal) {
  // Several cases sit exactly on a limit that the test above oversteps: 4 jump jets at 4 walking
  // MP, a command console at 60 tons, a weight equal to the tonnage. Others show where a rule
  // stops: a weapon above the design's level is a problem, but ammunition above it is not. No
  // laser is added here, so a design holds just what its case installs.
  const std::vector<std::pair<const char*, Edit>> cases = {
      {"ammunition above the level the design was lowered to",
       [](auto& s) { s.RulesLevel = 2; Install(s, "Ultra AC-5", "RT"); Install(s, "Ultra AC-20 Ammo", "RT"); }},
      {"ammunition without its weapon", [](auto& s) { Install(s, "LRM-20 Ammo", "LT"); }},
      {"an arm without its actuators", [](auto& s) { s.Actuators.SetAll(false); }},
      {"jump boosters moved to one torso", [](auto& s) { Install(s, "Jump Boosters Cls. 1", "RT"); }},
      {"a split weapon and a rear-firing one",
       [](auto& s) { Install(s, "Auto Cannon/20", "LA/LT", 4); Install(s, "SRM-6", "CT(R)"); }},
      {"a command console at 60 tons", [](auto& s) { s.MechTonnage = 60; Install(s, "Command Console", "H/CT", 1); }},
      {"as many jump jets as walking MP", [](auto& s) { for (int i = 0; i < 4; ++i) Install(s, "Jump Jet", "LT"); }},
      {"a design exactly at its tonnage", [](auto& s) { Install(s, "Gauss Rifle", "RT"); Install(s, "Auto Cannon/2", "LT"); s.Armor.RLLeg = 16; s.Armor.RLTorso = 14; }},
  };
  for (const auto& [what, edit] : cases) {
    SCOPED_TRACE(what);
    const auto problems = Check(Record(InnerSphereMech, edit));
    EXPECT_TRUE(problems.empty()) << Describe(problems);
  }
  // A record of the converter (marker 3) is read as rules level 3.
  auto converted = Record(InnerSphereMech, [](auto& s) { Install(s, "Claw", "LA"); });
  converted.Marker = kConvertedMarker;
  // Clears the stored rules level, so that level 3 can come only from the marker. The complement
  // is an int with its upper bits set, and the cast cuts it back to the width of the flags.
  converted.MechFlags &= static_cast<std::uint16_t>(~MF_RULES_LEVEL);
  EXPECT_TRUE(Check(converted).empty()) << Describe(Check(converted));
}

// Stored bytes that the desktop program opens differently are judged as opened, with a note.
TEST(DesignCheck, WhatOpeningChangesIsANoteNotAProblem) {
  // Like Case, but for a record that stays legal and earns one note. Field is the name of the
  // design field that opening changes.
  struct NoteCase {
    const char* What;
    int Type;
    Edit Change;
    RecordEdit RecordChange;
    const char* Field;
    const char* Message;
  };
  // The odd values are written into the finished record, because they have to be stored as they
  // are for opening to change them. 34 points on the centre torso open as 32, twice the structure
  // of 16 that a 50-ton design has there. A name of 64 letters fills its field and leaves no place
  // for the end mark, so 63 remain. MASC stored in the head moves to the first location with 3
  // free slots.
  const NoteCase cases[] = {
      {"Blazer armour on a Clan design", ClanMech, [](auto& s) { s.Armor = {}; },
       [](auto& r) { r.MechFlags |= MF_ARMOR_TYPE_HIGH; }, "Armor.Kind",
       "stored with Blazer armour, which a Clan design opens as Normal"},
      {"arm actuators on four legs", InnerSphereFourLegged, [](auto& s) { s.Armor.RLArm = 0; },
       [](auto& r) { r.MechFlags |= MF_LEFT_HAND; }, "Actuators",
       "stored with arm actuators, which a four-legged design opens without"},
      {"torso armour over the structure's double", InnerSphereMech, {},
       [](auto& r) { r.Armor.CenterTorso = 34; }, "Armor.CenterTorso",
       "stored with 34 armour points on the centre torso, which a 50-ton design opens as 32"},
      {"MASC stored where it has no room", InnerSphereMech,
       [](auto& s) { s.MASC = true; s.MASCLocation = MakeLocationCode("RT"); },
       [](auto& r) { r.MASCLocation = FixedText<3>("H"); }, "MASCLocation",
       "stored with MASC in \"H\", which opens in \"LT\", the first location with room for its 3 slots"},
      {"a name that fills its field", InnerSphereMech, {},
       [](auto& r) { std::fill(std::begin(r.MechName.Chars), std::end(r.MechName.Chars), 'N'); }, "MechName",
       "stored with a name of 64 characters and no end, which opens as its first 63"},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.What);
    RecordChecker checker;
    RecordVerdict verdict;
    // Calls the checker directly, since the Check helper above drops the notes.
    checker.Check(Record(c.Type, c.Change, c.RecordChange), verdict);
    // A note must not count against the design, so the verdict is legal and the problem list
    // empty.
    EXPECT_TRUE(verdict.Legal()) << Describe(verdict.Problems);
    // Exactly one note, which shows that the change has no side effect on other fields and makes
    // Notes[0] safe to read.
    ASSERT_EQ(verdict.Notes.size(), 1u);
    EXPECT_EQ(verdict.Notes[0].Field, c.Field);
    EXPECT_EQ(verdict.Notes[0].Message, c.Message);
  }
}

// A split placement of the converter keeps none of its slots in its first location.
TEST(DesignCheck, AConvertedSplitPlacementIsLegal) {
  // The 0 is the number of slots kept in the first location, so all 10 of the weapon go to "RT".
  // The opposite extreme, 10 of 10 in the first location, is a placement problem in the table of
  // broken rules.
  auto record = Record(InnerSphereMech, [](auto& s) { Install(s, "Auto Cannon/20", "RA/RT", 0); });
  record.Marker = kConvertedMarker;
  EXPECT_TRUE(Check(record).empty()) << Describe(Check(record));
}

// Each problem names what it concerns and whether the desktop program lets a player store it.
TEST(DesignCheck, ProblemsNameTheirFieldAndWhetherTheyCanBeStored) {
  // Double heat sinks that the record sheet cannot place whole, with or without a misplaced item.
  const auto check = [](bool hatchetInTorso) {
    // A checker and a verdict of its own for each call, so nothing carries over from one design to
    // the other.
    RecordChecker checker;
    RecordVerdict verdict;
    checker.Check(Record(InnerSphereMech,
                         [&](auto& s) {
                           // The edit runs after Record has given the design its armour, which was
                           // meant for 50 tons; at 20 tons it is taken off again. The 14 double
                           // heat sinks are what the record sheet cannot place.
                           s.MechTonnage = 20;
                           s.WalkingMP = 1;
                           s.NumHeatSinks = 14;
                           s.DoubleHeatSinks = true;
                           s.Armor = {};
                           // The only difference between the two designs. With no other equipment
                           // the hatchet is entry 0, which is the index that its Field shows.
                           if (hatchetInTorso) Install(s, "Hatchet", "RT");
                         }),
                  verdict);
    return verdict;
  };
  const RecordVerdict both = check(true);
  // Pairs of field and kind, so that one comparison covers both, the order and the number of
  // problems.
  std::vector<std::pair<std::string, ProblemKind>> seen;
  for (const auto& p : both.Problems) seen.emplace_back(p.Field, p.Kind);
  // Field counts entries from zero, unlike the "entry 2" of a message, which counts from one. The
  // misplaced hatchet is Illegal; the heat sinks are only Unprintable, as the design itself can
  // still be saved.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, ProblemKind>>{{"Equipment[0].Location", ProblemKind::Illegal},
                                                                     {"NumHeatSinks", ProblemKind::Unprintable}}))
      << Describe(both.Problems);
  // One Illegal problem is enough to make the design impossible to store, whatever else stands in
  // the list.
  EXPECT_FALSE(both.Storable());
  const RecordVerdict unprintable = check(false);
  // Legal and Storable part ways here: an Unprintable problem alone costs the design its legal
  // verdict but does not keep it from being stored.
  EXPECT_FALSE(unprintable.Legal());
  EXPECT_TRUE(unprintable.Storable());
}

}  // namespace
}  // namespace torva::testing
