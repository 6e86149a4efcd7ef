// The JSON form of designs: every record a design can be saved as comes back from its JSON byte for
// byte, the form reads as documented (names, words, defaults), and every kind of fault is named
// with its design, field and value.
#include "design_json.h"

#include <gtest/gtest.h>

#include <random>

#include "../support/design_builder.h"
#include "catalog/catalog.h"
#include "rules/record_check.h"
#include "files/design_record.h"
#include "model/locations.h"
#include "open_design.h"
#include "sample_designs.h"

namespace torva::testing {
namespace {

using nlohmann::json;

// Through text, as a file carries it.
std::variant<MECH_INFO_STRUCT_3, std::string> ThroughJson(const MECH_INFO_STRUCT_3& record) {
  std::string text = "[";
  cli::AppendDesignJson(text, cli::DesignToJson(record), true);
  text += "\n]\n";
  return cli::DesignFromJson(json::parse(text).at(0), 1);
}

// The offset of the first byte in which two records differ, -1 when they are the same.
int FirstDifference(const MECH_INFO_STRUCT_3& a, const MECH_INFO_STRUCT_3& b) {
  const auto x = EncodeRecord(a), y = EncodeRecord(b);
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i]) return static_cast<int>(i);
  return -1;
}

void ExpectSameRecord(const MECH_INFO_STRUCT_3& record) {
  const auto back = ThroughJson(record);
  ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(back)) << std::get<std::string>(back);
  EXPECT_EQ(FirstDifference(std::get<MECH_INFO_STRUCT_3>(back), record), -1) << cli::DesignToJson(std::get<MECH_INFO_STRUCT_3>(back)).dump();
  // Importing opens the record as an edit window would and saves what that window holds.
  const auto session = cli::OpenRecord(std::get<MECH_INFO_STRUCT_3>(back), "DEST.MEC");
  EXPECT_EQ(FirstDifference(BuildRecord(*session), record), -1);
}

// A random legal design as the editor could leave it: options its level offers, items from the
// rows it is offered at locations the location box offers, added while the rules allow, and empty
// entries that still hold the locations of items removed earlier.
MECH_INFO_STRUCT_3 RandomLegalRecord(std::mt19937& random, RecordChecker& checker) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int type = pick(kMechTypes);
  const int maxTonnage = IsLAMType(type) ? 55 : 100;
  const int tonnage = 10 + 5 * pick((maxTonnage - 10) / 5 + 1);
  const int walking = 1 + pick(std::min(8, 400 / tonnage));
  auto s = NewDesign("Random " + std::to_string(random() % 100000), type, tonnage, walking, 10 + pick(8));
  s->RulesLevel = static_cast<std::uint8_t>(IsInnerSphereType(type) ? 1 + pick(3) : 2 + pick(2));
  if (s->RulesLevel >= 2) {
    s->XLEngine = pick(3) == 0;
    s->EndoSteel = pick(3) == 0;
    s->DoubleHeatSinks = pick(3) == 0;
    if (pick(4) == 0) {
      s->MASC = true;
      s->MASCLocation = MakeLocationCode(pick(2) == 0 ? "RT" : "LT");
    } else if (IsInnerSphereType(type) && pick(4) == 0) {
      s->TSM = true;
    }
    s->Armor.SetKind(pick(IsInnerSphereType(type) && s->RulesLevel == 3 ? 4 : 2));
  }
  if (!IsFourLeggedType(type) && pick(3) == 0) s->Actuators.RightHand = false;
  s->Armor.SetMaximum(s->Frame());
  s->Armor.RLLeg = static_cast<std::int16_t>(s->Armor.RLLeg / (1 + pick(4)));
  s->Armor.RLArm = static_cast<std::int16_t>(s->Armor.RLArm / (1 + pick(4)));

  const auto legal = [&] {
    Settle(*s);
    RecordVerdict verdict;
    checker.Check(BuildRecord(*s), verdict);
    return verdict.Legal();
  };
  if (!legal()) s->Armor = ArmorAllocation{};
  if (!legal()) return {};
  const std::vector<int> rows = RowsForDesign(DesignFactsOf(*s));
  static constexpr const char* kPlaces[] = {"H", "RA", "LA", "RL", "LL", "RT", "CT", "LT", "RT(R)", "LT(R)", "CT(R)",
                                            "RA/RT", "LT/CT", "RL/LL", "H/CT"};
  for (int attempt = 0; attempt < 40 && s->IE.LocationsAvailable(); ++attempt) {
    const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(rows[static_cast<std::size_t>(pick(static_cast<int>(rows.size())))])];
    int id = row.Id;
    if (row.AmmoType != 0 && pick(2) == 0) {
      const auto lots = AmmoChoices(row, DesignFactsOf(*s));
      if (!lots.empty()) id = AmmoTable[static_cast<std::size_t>(lots[0])].Id;
    }
    const std::string_view place = kPlaces[pick(std::size(kPlaces))];
    const int crits = ClassifyId(id) == IdKind::Equipment ? ResolveNumbersForDesign(row, DesignFactsOf(*s)).Crits : 1;
    const int first = LocLookup.SplitLocation(LocLookup.IndexFromName(place)) ? 1 + pick(std::max(1, crits - 1)) : 0;
    const EquipmentList before = s->IE;
    s->IE.Insert(id, place, first << 8);
    if (!legal()) s->IE = before;
  }
  // The editor empties entries by their id alone.
  for (int pos = s->IE.UsedCount(); pos < kEquipmentListSize; ++pos)
    if (pick(5) == 0) s->IE.EIL[static_cast<std::size_t>(pos)].Location = static_cast<std::int16_t>(pick(23));
  Settle(*s);
  return BuildRecord(*s);
}

TEST(DesignJson, EverySampleComesBackByteForByte) {
  for (const auto& record : samples::SampleRecords()) {
    SCOPED_TRACE(std::string(record.MechName.view()));
    ExpectSameRecord(record);
  }
}

TEST(DesignJson, RandomLegalRecordsComeBackByteForByte) {
  std::mt19937 random(15);
  RecordChecker checker;
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    const MECH_INFO_STRUCT_3 record = RandomLegalRecord(random, checker);
    if (record.MechName.view().empty()) continue;
    SCOPED_TRACE(std::string(record.MechName.view()));
    ExpectSameRecord(record);
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

TEST(DesignJson, WritesTheDocumentedForm) {
  auto s = NewDesign("Caf\xc3\xa9 Racer", InnerSphereMech, 60, 4, 12);
  s->RulesLevel = 2;
  s->MASC = true;
  s->MASCLocation = MakeLocationCode("LT");
  s->Armor.SetKind(FerroFibrousArmor);
  s->Armor.Head = 9;
  s->Actuators.LeftHand = false;
  Install(*s, "Auto Cannon/20", "RA/RT", 6);
  Install(*s, "LRM-5  Ammo", "LT");
  Install(*s, "Medium Laser", "CT(R)");
  Settle(*s);
  MECH_INFO_STRUCT_3 record = BuildRecord(*s);
  record.IE.EIL[3] = EquipmentInLocation3{57, LocLookup.MakeValue("RT")};  // a Clan laser
  std::string text;
  cli::AppendDesignJson(text, cli::DesignToJson(record), true);
  EXPECT_EQ(text, R"json(
  {
    "MechName": "Café Racer",
    "MechType": "Inner Sphere Mech",
    "Technology": "Inner Sphere",
    "RulesLevel": "Level 2",
    "MechTonnage": 60,
    "WalkingMP": 4,
    "NumHeatSinks": 12,
    "DoubleHeatSinks": false,
    "XLEngine": false,
    "EndoSteel": false,
    "TSM": false,
    "MASC": true,
    "MASCLocation": "LT",
    "Armor": {"Kind": "Ferro-Fibrous", "Head": 9, "CenterTorso": 0, "CenterTorsoRear": 0, "RLTorso": 0, "RLTorsoRear": 0, "RLArm": 0, "RLLeg": 0},
    "Actuators": {"RightUpperArm": true, "RightLowerArm": true, "RightHand": true, "LeftUpperArm": true, "LeftLowerArm": true, "LeftHand": false},
    "Equipment": [
      {"Item": "Auto Cannon/20", "Location": "RA/RT", "SlotsInFirst": 6},
      {"Item": "LRM-5  Ammo", "Location": "LT"},
      {"Item": "Medium Laser", "Location": "CT(R)"},
      {"Item": "ER Large Laser", "Technology": "Clan", "Location": "RT"}
    ],
    "Marker": 4
  })json");
  ExpectSameRecord(record);
}

TEST(DesignJson, AHandWrittenDesignNeedsOnlyItsFigures) {
  const auto read = cli::DesignFromJson(json::parse(R"({
    "MechName": "Scribble", "MechType": "Clan Mech", "RulesLevel": "Level 2",
    "MechTonnage": 30, "WalkingMP": 5, "NumHeatSinks": 10,
    "Equipment": [{"Item": "LRM-5 Ammo", "Location": "LT"}, {"Item": "Medium Laser", "Technology": "Inner Sphere", "Location": "RA"}]
  })"), 1);
  ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(read)) << std::get<std::string>(read);
  const auto& r = std::get<MECH_INFO_STRUCT_3>(read);
  EXPECT_EQ(r.MechName.view(), "Scribble");
  EXPECT_EQ(r.MechType, ClanMech);
  EXPECT_EQ(r.RulesLevel(), 2);
  EXPECT_EQ(r.Marker, kCurrentMarker);
  EXPECT_EQ(r.ArmorType(), NormalArmor);
  EXPECT_EQ(r.Armor.Head, 0);
  // All six actuators, no options.
  EXPECT_EQ(r.MechFlags, 0x0E1C | (2 << kRulesLevelShift));
  EXPECT_EQ(r.IE.UsedCount(), 2);
  EXPECT_EQ(r.IE.EIL[0].EquipmentTableIndex, 169);  // the Clan lot, found with single blanks
  EXPECT_EQ(r.IE.EIL[1].EquipmentTableIndex, 4);
  EXPECT_EQ(r.IE.EIL[1].Location, LocLookup.MakeValue("RA"));

  const auto fourLegs = cli::DesignFromJson(json::parse(R"({"MechName": "Crab", "MechType": "IS 4-legged Mech",
    "RulesLevel": "Level 1", "MechTonnage": 40, "WalkingMP": 4, "NumHeatSinks": 10})"), 1);
  ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(fourLegs));
  EXPECT_EQ(std::get<MECH_INFO_STRUCT_3>(fourLegs).MechFlags, 1 << kRulesLevelShift);  // no actuators
}

TEST(DesignJson, EveryFaultNamesTheDesignTheFieldAndTheValue) {
  const json good = json::parse(R"({"MechName": "Kit", "MechType": "Inner Sphere Mech", "RulesLevel": "Level 3",
    "MechTonnage": 50, "WalkingMP": 4, "NumHeatSinks": 10, "MASC": false,
    "Armor": {"Kind": "Normal", "Head": 9}, "Actuators": {"LeftHand": true},
    "Equipment": [{"Item": "Medium Laser", "Location": "RA"}, {"Item": "Auto Cannon/20", "Location": "RA/RT", "SlotsInFirst": 4}]})");
  struct Case {
    const char* Pointer;  // where the good design is changed
    json Value;           // nullptr: the field is taken out
    const char* Message;
  };
  const std::vector<Case> cases = {
      {"/MechName", nullptr, "design 3: MechName: is missing"},
      {"/MechName", 7, "design 3: MechName: must be a text in quotes, not 7"},
      {"/MechName", "", "design 3 \"\": MechName: is empty, and saving refuses a design without a name"},
      {"/MechName", "Snow \xe2\x98\x83", "design 3 \"Snow \xe2\x98\x83\": MechName: \"Snow \xe2\x98\x83\" holds a character that the mech file's code page cannot hold"},
      {"/MechName", std::string(64, 'x'), nullptr},
      {"/MechType", "Clan Tank", "design 3 \"Kit\": MechType: \"Clan Tank\" is none of \"Inner Sphere Mech\", \"Clan Mech\", \"Inner Sphere LAM\", \"Clan LAM\", \"IS 4-legged Mech\", \"Clan 4-legged Mech\""},
      {"/Technology", "Clan", "design 3 \"Kit\": Technology: \"Clan\" is not the technology of a Inner Sphere Mech"},
      {"/RulesLevel", 3, "design 3 \"Kit\": RulesLevel: must be a text in quotes, not 3"},
      {"/MechTonnage", 52, "design 3 \"Kit\": MechTonnage: 52 is not a multiple of 5"},
      {"/MechTonnage", 105, "design 3 \"Kit\": MechTonnage: 105 is outside 10 to 100"},
      {"/MechTonnage", 50.5, "design 3 \"Kit\": MechTonnage: must be a whole number, not 50.5"},
      {"/WalkingMP", 9, "design 3 \"Kit\": WalkingMP: 9 gives an engine rating of 450, above 400"},
      {"/NumHeatSinks", 45, "design 3 \"Kit\": NumHeatSinks: 45 is outside 10 to 40"},
      {"/MASC", "yes", "design 3 \"Kit\": MASC: must be true or false, not \"yes\""},
      {"/MASC", true, "design 3 \"Kit\": MASCLocation: is missing: a design with MASC says where it is"},
      {"/MASCLocation", "RT", "design 3 \"Kit\": MASCLocation: is given, but the design has no MASC"},
      {"/Armor/Kind", "Steel", "design 3 \"Kit\": Armor.Kind: \"Steel\" is none of \"Normal\", \"Ferro-Fibrous\", \"Blazer\", \"Glazed\""},
      {"/Armor/Head", -1, "design 3 \"Kit\": Armor.Head: -1 is outside 0 to 255"},
      {"/Armor/Hed", 9, "design 3 \"Kit\": Armor.Hed: is not a field of the form (a typing error?)"},
      {"/Actuators/LeftHand", 1, "design 3 \"Kit\": Actuators.LeftHand: must be true or false, not 1"},
      {"/Equipment", "lasers", "design 3 \"Kit\": Equipment: must be an array [...], not \"lasers\""},
      {"/Equipment/0/Item", "Medium Lazer", "design 3 \"Kit\": Equipment[1].Item: no Inner Sphere weapon, equipment or ammunition is named \"Medium Lazer\""},
      {"/Equipment/0/Location", "LH", "design 3 \"Kit\": Equipment[1].Location: \"LH\" is none of \"H\", \"RA\", \"LA\", \"RL\", \"LL\", \"RT\", \"CT\", \"LT\", \"RT(R)\", \"CT(R)\", \"LT(R)\", \"H/RT\", \"H/LT\", \"RT/CT\", \"LT/CT\", \"RA/RT\", \"LA/LT\", \"RL/RT\", \"LL/LT\", \"RL(R)\", \"LL(R)\", \"H/CT\", \"RL/LL\""},
      {"/Equipment/0/Location", nullptr, "design 3 \"Kit\": Equipment[1].Location: is missing"},
      {"/Equipment/0/Id", 4, "design 3 \"Kit\": Equipment[1].Id: an item is named by \"Item\", not by an id"},
      {"/Equipment/1/SlotsInFirst", nullptr, "design 3 \"Kit\": Equipment[2].SlotsInFirst: is missing"},
      {"/Equipment/0/SlotsInFirst", 1, "design 3 \"Kit\": Equipment[1].SlotsInFirst: is given, but \"RA\" is no split location"},
      {"/Equipment/0/Technology", "Periphery", "design 3 \"Kit\": Equipment[1].Technology: \"Periphery\" is none of \"Inner Sphere\", \"Clan\""},
      {"/UnusedEntries", json::parse("[[4, 1]]"), "design 3 \"Kit\": UnusedEntries[1]: must begin with the empty id -1, not 4"},
      {"/Weight", 50, "design 3 \"Kit\": Weight: is not a field of the form (a typing error?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pointer);
    json design = good;
    const json::json_pointer pointer(c.Pointer);
    if (c.Value.is_null()) design.at(pointer.parent_pointer()).erase(pointer.back());
    else design[pointer] = c.Value;
    const auto read = cli::DesignFromJson(design, 3);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    if (c.Message) EXPECT_EQ(std::get<std::string>(read), c.Message);
    else EXPECT_NE(std::get<std::string>(read).find("is 64 characters long, above 63"), std::string::npos);
  }
  EXPECT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(cli::DesignFromJson(good, 3)));
  EXPECT_EQ(std::get<std::string>(cli::DesignFromJson(json::parse("[1]"), 2)),
            "design 2: a design is an object {...}, not [1]");
}

}  // namespace
}  // namespace torva::testing
