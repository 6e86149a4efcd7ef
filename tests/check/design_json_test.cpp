// The JSON form of designs: every record a design can be saved as comes back from its JSON byte for
// byte, the form reads as documented (names, words, defaults), and every kind of fault is named
// with its design, field and value.
#include "design_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

#include "../support/design_builder.h"
#include "catalog/catalog.h"
#include "rules/record_check.h"
#include "design_json_reader.h"
#include "files/design_record.h"
#include "model/locations.h"
#include "open_design.h"
#include "random_designs.h"
#include "sample_designs.h"

namespace torva::testing {
namespace {

using nlohmann::json;

// The text starts with a line end and the indentation of an array member, and has no line end
// after its closing brace, as the documented form below shows. A caller makes a whole array of it
// by adding the brackets, as the next helper does.
std::string DesignText(const MECH_INFO_STRUCT_3& record) {
  std::string text;
  cli::AppendDesignJson(text, record, true);
  return text;
}

// Through text, as a file carries it; the text is JSON to a general reader too.
std::variant<MECH_INFO_STRUCT_3, std::string> ThroughJson(const MECH_INFO_STRUCT_3& record) {
  // The reader hands back either the record or the text of its faults, so callers must look which
  // of the two they hold. The number passed with the text is the design number that fault messages
  // name.
  const std::string text = DesignText(record);
  EXPECT_TRUE(json::accept("[" + text + "\n]\n")) << text;
  return cli::DesignFromJsonText(text, 1);
}

// The offset of the first byte in which two records differ, -1 when they are the same.
int FirstDifference(const MECH_INFO_STRUCT_3& a, const MECH_INFO_STRUCT_3& b) {
  // The records are compared as EncodeRecord lays them out, not as the structs sit in memory. The
  // offset returned shows which field went astray, where a plain yes or no would only tell that
  // something did.
  const auto x = EncodeRecord(a), y = EncodeRecord(b);
  for (std::size_t i = 0; i < x.size(); ++i)
    if (x[i] != y[i]) return static_cast<int>(i);
  return -1;
}

// Takes the record along two paths: through the JSON reader alone, then on through an opened
// session from which BuildRecord makes it anew. The second catches a value that the JSON carries
// but that opening or saving would alter. A failed ASSERT leaves only this helper, so a caller's
// loop goes on to its next record.
void ExpectSameRecord(const MECH_INFO_STRUCT_3& record) {
  const auto back = ThroughJson(record);
  // This has to come before the std::get calls below, which throw when the variant holds the other
  // alternative. The streamed message is evaluated only when the assertion fails, and then the
  // variant does hold the string.
  ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(back)) << std::get<std::string>(back);
  EXPECT_EQ(FirstDifference(std::get<MECH_INFO_STRUCT_3>(back), record), -1) << DesignText(std::get<MECH_INFO_STRUCT_3>(back));
  // Importing opens the record as an edit window would and saves what that window holds.
  const auto session = cli::OpenRecord(std::get<MECH_INFO_STRUCT_3>(back), "DEST.MEC");
  EXPECT_EQ(FirstDifference(BuildRecord(*session), record), -1);
}

TEST(DesignJson, EverySampleComesBackByteForByte) {
  for (const auto& record : samples::SampleRecords()) {
    // The helper's assertions fail at the same source lines for every record, so the trace is what
    // tells which design it was.
    SCOPED_TRACE(std::string(record.MechName.view()));
    ExpectSameRecord(record);
  }
}

TEST(DesignJson, RandomLegalRecordsComeBackByteForByte) {
  // A fixed seed makes the engine give the same numbers on each run, so a failing design turns up
  // again in the next run.
  std::mt19937 random(15);
  RecordChecker checker;
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    const MECH_INFO_STRUCT_3 record = RandomLegalRecord(random, checker);
    // The form refuses an empty MechName, so a nameless record could be written but never read
    // back.
    if (record.MechName.view().empty()) continue;
    SCOPED_TRACE(std::string(record.MechName.view()));
    ExpectSameRecord(record);
    ++checked;
  }
  // Keeps the test from passing on next to nothing: of the 400 records drawn, at most 99 may be
  // skipped for want of a name.
  EXPECT_GT(checked, 300);
}

TEST(DesignJson, WritesTheDocumentedForm) {
  // The name is given in UTF-8, where the accented letter takes two bytes, and the JSON below must
  // show the same letter although the record holds the name in the mech file's code page.
  auto s = NewDesign("Caf\xc3\xa9 Racer", InnerSphereMech, 60, 4, 12);
  s->RulesLevel = 2;
  s->MASC = true;
  s->MASCLocation = MakeLocationCode("LT");
  s->Armor.SetKind(FerroFibrousArmor);
  s->Armor.Head = 9;
  s->Actuators.LeftHand = false;
  // A split location: six slots lie in the first of the two places. Only such an entry carries
  // "SlotsInFirst" in the text below; the ammunition and the laser, each in one place, go without
  // it.
  Install(*s, "Auto Cannon/20", "RA/RT", 6);
  // The two blanks belong to the item's name and are written as they stand. On reading, a single
  // blank finds the item too, as the hand-written design further down shows.
  Install(*s, "LRM-5  Ammo", "LT");
  Install(*s, "Medium Laser", "CT(R)");
  Settle(*s);
  MECH_INFO_STRUCT_3 record = BuildRecord(*s);
  // The three installs filled entries 0 to 2, so this one is the fourth. It is put into the
  // finished record, after Install and Settle have done their work. Its technology differs from
  // the design's, so its line below carries a "Technology" field, which the other three leave out.
  record.IE.EIL[3] = EquipmentInLocation3{57, LocLookup.MakeValue("RT")};  // a Clan laser
  const std::string text = DesignText(record);
  // The whole text is compared, so the order of the fields, the blanks and the line breaks are
  // part of the form. A field that is added, moved or renamed in the writer needs the same change
  // here.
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

// Pins the defaults: Technology, Armor, Actuators, the options and Marker are all left out, and
// the checks below show what the record holds in their place. Changing a default changes what
// existing hand-written designs mean.
TEST(DesignJson, AHandWrittenDesignNeedsOnlyItsFigures) {
  const auto read = cli::DesignFromJsonText(R"({
    "MechName": "Scribble", "MechType": "Clan Mech", "RulesLevel": "Level 2",
    "MechTonnage": 30, "WalkingMP": 5, "NumHeatSinks": 10,
    "Equipment": [{"Item": "LRM-5 Ammo", "Location": "LT"}, {"Item": "Medium Laser", "Technology": "Inner Sphere", "Location": "RA"}]
  })", 1);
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
  // The item's own "Technology" goes before that of the design: this laser is looked up among the
  // Inner Sphere items although the mech is a Clan one. The ammunition names none and is found in
  // the Clan lot.
  EXPECT_EQ(r.IE.EIL[1].EquipmentTableIndex, 4);
  EXPECT_EQ(r.IE.EIL[1].Location, LocLookup.MakeValue("RA"));

  // The default for missing actuators depends on MechType: the two-legged design above gets all
  // six, a four-legged one gets none, which leaves only the rules level in its flags.
  const auto fourLegs = cli::DesignFromJsonText(R"({"MechName": "Crab", "MechType": "IS 4-legged Mech",
    "RulesLevel": "Level 1", "MechTonnage": 40, "WalkingMP": 4, "NumHeatSinks": 10})", 1);
  ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(fourLegs));
  EXPECT_EQ(std::get<MECH_INFO_STRUCT_3>(fourLegs).MechFlags, 1 << kRulesLevelShift);  // no actuators
}

// Keys and texts are read where they stand unless they hold escapes: escaped ones, and texts whose
// escape comes after their first sixteen bytes, read as the characters they stand for.
TEST(DesignJson, EscapedKeysAndTextsReadAsTheirCharacters) {
  const auto read = cli::DesignFromJsonText(R"({"Mech\u004eame": "A very long name \"Bob\" \u00e9t\u00E9 \/ end",
    "MechType": "Inner Sphere Mech", "Rules\u004cevel": "Level\u0020\u0031", "MechTonnage": 20, "WalkingMP": 4,
    "NumHeatSinks": 10, "Equipment": [{"Item": "Medium\u0020Laser", "Loc\u0061tion": "R\u0041"}]})", 1);
  ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(read)) << std::get<std::string>(read);
  const auto& r = std::get<MECH_INFO_STRUCT_3>(read);
  EXPECT_EQ(r.MechName.view(), "A very long name \"Bob\" \xe9t\xe9 / end");  // the code page's bytes
  EXPECT_EQ(r.RulesLevel(), 1);
  EXPECT_EQ(r.IE.UsedCount(), 1);
  EXPECT_EQ(r.IE.EIL[0].Location, LocLookup.MakeValue("RA"));
}

TEST(DesignJson, EveryFaultNamesTheDesignTheFieldAndTheValue) {
  // Each case changes this design in one place, so its other values decide some messages: at 50
  // tons a WalkingMP of 9 gives 9 * 50 = 450, above the rating of 400. MASC is false here, yet a
  // MASCLocation of the wrong type is still a fault.
  const json good = json::parse(R"({"MechName": "Kit", "MechType": "Inner Sphere Mech", "RulesLevel": "Level 3",
    "MechTonnage": 50, "WalkingMP": 4, "NumHeatSinks": 10, "MASC": false,
    "Armor": {"Kind": "Normal", "Head": 9}, "Actuators": {"LeftHand": true},
    "Equipment": [{"Item": "Medium Laser", "Location": "RA"}, {"Item": "Auto Cannon/20", "Location": "RA/RT", "SlotsInFirst": 4}]})");
  struct Case {
    const char* Pointer;  // where the good design is changed
    // Since null stands for removal, the table cannot put a JSON null into a field.
    json Value;           // nullptr: the field is taken out
    // A null Message marks the case of the name of 65 characters, where only the part about the
    // length is looked for.
    const char* Message;
  };
  // Pointers count array members from 0 and messages from 1, so a change at /Equipment/0 is told
  // as Equipment[1]. The tonnage of 18446744073709551615 is the largest unsigned 64-bit number and
  // must be named in full, not wrapped to a negative one.
  const std::vector<Case> cases = {
      {"/MechName", nullptr, "design 3: MechName: is missing"},
      {"/MechName", 7, "design 3: MechName: must be a text in quotes, not 7"},
      {"/MechName", "", "design 3 \"\": MechName: is empty, and saving refuses a design without a name"},
      {"/MechName", "Snow \xe2\x98\x83", "design 3 \"Snow \xe2\x98\x83\": MechName: \"Snow \xe2\x98\x83\" holds a character that the mech file's code page cannot hold"},
      {"/MechName", std::string(65, 'x'), nullptr},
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
      {"/MASCLocation", 7, "design 3 \"Kit\": MASCLocation: must be a text in quotes, not 7"},
      {"/MASCLocation", "LTX!", "design 3 \"Kit\": MASCLocation: \"LTX!\" is 4 characters long, above 3"},
      {"/MechTonnage", json::parse("18446744073709551615"), "design 3 \"Kit\": MechTonnage: 18446744073709551615 is outside 10 to 100"},
      {"/Equipment/1/SlotsInFirst", -1, "design 3 \"Kit\": Equipment[2].SlotsInFirst: -1 is outside 0 to 127"},
      {"/Equipment/0/LocationValue", 0x0105, "design 3 \"Kit\": Equipment[1].LocationValue: is given together with \"Location\" or \"SlotsInFirst\""},
      {"/Equipment/0/Item", "Bell\x7f", "design 3 \"Kit\": Equipment[1].Item: no Inner Sphere weapon, equipment or ammunition is named \"Bell?\""},      {"/Armor/Kind", "Steel", "design 3 \"Kit\": Armor.Kind: \"Steel\" is none of \"Normal\", \"Ferro-Fibrous\", \"Blazer\", \"Glazed\""},
      {"/Armor/Head", -1, "design 3 \"Kit\": Armor.Head: -1 is outside 0 to 255"},
      {"/Armor/Hed", 9, "design 3 \"Kit\": Armor.Hed: is not a field of the form (a typing error?)"},
      {"/Actuators/LeftHand", 1, "design 3 \"Kit\": Actuators.LeftHand: must be true or false, not 1"},
      {"/Equipment", "lasers", "design 3 \"Kit\": Equipment: must be an array [...], not \"lasers\""},
      {"/Equipment/0/Item", "Medium Lazer", "design 3 \"Kit\": Equipment[1].Item: no Inner Sphere weapon, equipment or ammunition is named \"Medium Lazer\""},
      {"/Equipment/0/Location", "LH", "design 3 \"Kit\": Equipment[1].Location: \"LH\" is none of \"H\", \"RA\", \"LA\", \"RL\", \"LL\", \"RT\", \"CT\", \"LT\", \"RT(R)\", \"CT(R)\", \"LT(R)\", \"H/RT\", \"H/LT\", \"RT/CT\", \"LT/CT\", \"RA/RT\", \"LA/LT\", \"RL/RT\", \"LL/LT\", \"RL(R)\", \"LL(R)\", \"H/CT\", \"RL/LL\""},
      {"/Equipment/0/Location", nullptr, "design 3 \"Kit\": Equipment[1].Location: is missing"},
      {"/Equipment/0/Id", 4, "design 3 \"Kit\": Equipment[1].Id: is given together with \"Item\" or \"Technology\""},
      {"/Equipment/1/SlotsInFirst", nullptr, "design 3 \"Kit\": Equipment[2].SlotsInFirst: is missing"},
      {"/Equipment/0/SlotsInFirst", 1, "design 3 \"Kit\": Equipment[1].SlotsInFirst: is given, but \"RA\" is no split location"},
      {"/Equipment/0/Technology", "Periphery", "design 3 \"Kit\": Equipment[1].Technology: \"Periphery\" is none of \"Inner Sphere\", \"Clan\""},
      {"/UnusedEntries", json::parse("[[4, 1]]"), "design 3 \"Kit\": UnusedEntries[1]: must begin with the empty id -1, not 4"},
      {"/Weight", 50, "design 3 \"Kit\": Weight: is not a field of the form (a typing error?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pointer);
    // A fresh copy for each case, so that no fault carries over into the next one.
    json design = good;
    const json::json_pointer pointer(c.Pointer);
    // Removal goes through the parent object, because a pointer can only be followed to a member,
    // not erased by itself. Assigning through the pointer also creates a key that is not there
    // yet, which is how /Weight and /Armor/Hed come in.
    if (c.Value.is_null()) design.at(pointer.parent_pointer()).erase(pointer.back());
    else design[pointer] = c.Value;
    // nlohmann::json writes object keys in sorted order, so "Armor" and "Equipment" stand before
    // "MechName" in this text. The messages must name the design all the same, even for a fault
    // that comes ahead of its name.
    const auto read = cli::DesignFromJsonText(design.dump(), 3);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    if (c.Message) EXPECT_EQ(std::get<std::string>(read), c.Message);
    else EXPECT_NE(std::get<std::string>(read).find("is 65 characters long, above 64"), std::string::npos);
  }
  // The unchanged design is accepted, so each fault above comes from the one change its case
  // makes.
  EXPECT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(cli::DesignFromJsonText(good.dump(), 3)));
  EXPECT_EQ(std::get<std::string>(cli::DesignFromJsonText("[1]", 2)), "design 2: a design is an object {...}, not [...]");
}

TEST(DesignJson, EveryFaultOfADesignIsTold) {
  // Three faults, a repeated key and a number no field holds: each its own line.
  const auto read = cli::DesignFromJsonText(R"({"MechName": "Tri\u0081", "MechType": "Clan Mech", "RulesLevel": "Level 2",
    "MechTonnage": 1e999, "WalkingMP": 0, "NumHeatSinks": 10, "NumHeatSinks": 11, "TSM": 1})", 4);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  // The repeated key is told first although it stands after the tonnage in the text; the other
  // faults follow in the order of their fields. The number is quoted as written, 1e999, and the
  // control character in the name is shown as a question mark without being a fault itself.
  EXPECT_EQ(std::get<std::string>(read),
            "design 4 \"Tri?\": NumHeatSinks: is given twice\n"
            "design 4 \"Tri?\": MechTonnage: must be a whole number, not 1e999\n"
            "design 4 \"Tri?\": WalkingMP: 0 is outside 1 to 40\n"
            "design 4 \"Tri?\": TSM: must be true or false, not 1");
}

TEST(DesignJson, DeepNestingAndBrokenTextAreSyntaxFaults) {
  // A reader that went one call deeper for each bracket could run out of stack on 100000 of them,
  // so the limit of 64 levels has to stop it early.
  const std::string deep = "{\"MechName\": " + std::string(100000, '[');
  EXPECT_NE(std::get<std::string>(cli::DesignFromJsonText(deep, 1)).find("nest deeper than 64 levels"), std::string::npos);
  // In turn: a string that never ends, a missing colon, a word cut short, half of a surrogate pair
  // and a number with a leading zero. Searching backwards from position 0 matches only at the
  // start, so the column itself is left open.
  for (const char* text : {"{\"MechName\": \"a", "{\"MechName\" 1}", "{\"MechName\": tru}", "{\"A\": \"\\ud800\"}", "{\"A\": 01}"})
    EXPECT_EQ(std::get<std::string>(cli::DesignFromJsonText(text, 1)).rfind("not JSON: line 1, column ", 0), 0u) << text;
}

}  // namespace
}  // namespace torva::testing
