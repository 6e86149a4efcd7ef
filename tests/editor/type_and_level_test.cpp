// The type, armour and technology lists: the LAM refusal, the technology switch that empties the
// equipment, four-legged conversions, TSM cleared by every type selection, the rules-level
// refusals, and the lists and boxes each type and level offers.

#include <gtest/gtest.h>

#include "edit_window_fixture.h"
#include "model/design_edits.h"

namespace torva::testing {
namespace {

// The tests select entries in the type, armour and level lists by their text and then check both
// the session and what the lists show. Both matter because a selection can be refused with a
// message or silently taken back when the slots do not suffice; the list must then return to the
// value the session still holds.
class TypeAndLevelTest : public EditWindowTest {
 protected:
  // Counts the entries in use in the equipment table, whatever their location.
  static int Installed(const MechEditSession& s) { return s.IE.UsedCount(); }
};

TEST_F(TypeAndLevelTest, AHeavyDesignCannotBecomeALAM) {
  // A new window holds a Clan Mech, so choosing the Clan LAM keeps the technology and only the
  // weight can be the reason for the refusal.
  EditSessionWindow& window = NewWindow([](MechEditSession& s) { s.MechTonnage = 60; });
  ExpectRefusal(window, kLamTooHeavyMessage);
  Use(window).Select(kMechTypeList, "Clan LAM");
  EXPECT_EQ(window.Session().MechType, ClanMech);
  EXPECT_EQ(Use(window).SelectedText(kMechTypeList), "Clan Mech");

  // 55 tons is the heaviest LAM allowed, so the same selection now goes through.
  Rework(window, [](MechEditSession& s) { s.MechTonnage = 55; });
  Use(window).Select(kMechTypeList, "Clan LAM");
  EXPECT_EQ(window.Session().MechType, ClanLAM);
}

TEST_F(TypeAndLevelTest, EveryTypeSelectionSwitchesTripleStrengthMyomerOff) {
  // The first choice is the type the design already has, and the LAM is refused for its weight;
  // both must still switch TSM off, since it is the selection that clears it and not a change of
  // type.
  const char* choices[] = {"Inner Sphere Mech", "IS 4-legged Mech", "Inner Sphere LAM", "Clan Mech"};
  for (const char* choice : choices) {
    EditSessionWindow& window = NewWindow([](MechEditSession& s) {
      s.MechType = InnerSphereMech;
      s.MechTonnage = 60;  // too heavy for a LAM: that choice is refused
      s.TSM = true;
    });
    // Makes sure that TSM was on and shown, so the unchecked box below is the work of the
    // selection.
    ASSERT_TRUE(Use(window).IsChecked(kTSMBox));
    // The string_view compares the characters; two plain const char pointers would compare
    // addresses.
    if (std::string_view(choice) == "Inner Sphere LAM") ExpectRefusal(window, kLamTooHeavyMessage);
    Use(window).Select(kMechTypeList, choice);
    EXPECT_FALSE(window.Session().TSM) << choice;
    EXPECT_FALSE(Use(window).IsChecked(kTSMBox)) << choice;
  }
}

TEST_F(TypeAndLevelTest, ChangingTheTechnologyEmptiesTheInstalledEquipment) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.IE.Insert(kMediumLaser, "RA");
    s.IE.Insert(kMediumLaser, "LT");
  });
  Use(window).Select(kMechTypeList, "Clan Mech");
  EXPECT_EQ(Installed(window.Session()), 0);
  EXPECT_EQ(window.Session().MechType, ClanMech);
  // Goes back to the first technology to show that the two lasers were dropped for good and not
  // put aside.
  Use(window).Select(kMechTypeList, "Inner Sphere Mech");
  EXPECT_EQ(Installed(window.Session()), 0) << "the weapons do not come back";
}

TEST_F(TypeAndLevelTest, ATechnologyChangeThatBreaksTheSlotRuleIsTakenBack) {
  // Clan Endo Steel, Ferro-Fibrous, XL engine and double heat sinks take 7 + 7 + 4 + 20 slots; the
  // Inner Sphere kinds would take 14 + 14 + 6 + 30.
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.EndoSteel = s.XLEngine = s.DoubleHeatSinks = true;
    s.Armor.SetKind(FerroFibrousArmor);
  });
  // 53 slots less 6 actuators and the 38 of the Clan kinds leave 9. The Inner Sphere kinds would
  // need 64, far more than the 47 there are without the actuators, so the switch cannot hold.
  ASSERT_EQ(Use(window).Text(kCritsLeftField), "9");
  Use(window).Select(kMechTypeList, "Inner Sphere Mech");
  EXPECT_EQ(window.Session().MechType, ClanMech);
  EXPECT_EQ(Use(window).SelectedText(kMechTypeList), "Clan Mech");
  // The same 9 as before shows that the slots are counted with the Clan sizes again, not just that
  // the type went back.
  EXPECT_EQ(Use(window).Text(kCritsLeftField), "9");
}

TEST_F(TypeAndLevelTest, FourLeggedConversionsDropWhatTheArmsCannotKeep) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.WalkingMP = 4;
    s.IE.Insert(kMediumLaser, "RA");
    s.IE.Insert(kMediumLaser, "LA");
    s.IE.Insert(kMediumLaser, "LT");
  });
  ASSERT_TRUE(Use(window).IsVisible(kArmActuatorsButton));
  // Both types are Inner Sphere, so the equipment is not emptied as in a technology change; only
  // the two arm lasers and the actuators go.
  Use(window).Select(kMechTypeList, "IS 4-legged Mech");
  // A reference to the live session, so the checks after Rework and the second selection read the
  // new state through it.
  const MechEditSession& s = window.Session();
  EXPECT_EQ(Installed(s), 1);
  EXPECT_EQ(s.IE.GetLocation(0), "LT");
  EXPECT_EQ(s.Actuators.Count(), 0);
  EXPECT_FALSE(Use(window).IsVisible(kArmActuatorsButton));
  // A front leg has 2 slots where an arm has 11, and with the actuators gone none is in use.
  EXPECT_EQ(Use(window).Text(227), " 0/ 2  0/ 2");

  // Jump jets and a weapon in the front legs; back on two legs only the weapon stays.
  Rework(window, [](MechEditSession& d) {
    // The table now holds the laser in LT, the jump jet in RA and the laser in LA, in this order.
    d.IE.Insert(kJumpJet, "RA");
    d.IE.Insert(kMediumLaser, "LA");
  });
  Use(window).Select(kMechTypeList, "Inner Sphere Mech");
  EXPECT_EQ(Installed(s), 2);
  // The jump jet stood between the two lasers; with it removed, the LA laser has moved up from
  // index 2 to 1.
  EXPECT_EQ(s.IE.GetLocation(1), "LA");
  EXPECT_EQ(s.Actuators.Count(), 0) << "the actuators are set again in their own dialog";
  EXPECT_TRUE(Use(window).IsVisible(kArmActuatorsButton));
  EXPECT_EQ(Use(window).Text(227), " 1/11  0/11");
}

TEST_F(TypeAndLevelTest, LoweringTheRulesLevelIsRefusedWhileHigherTechnologyIsInUse) {
  struct Case {
    const char* Name;
    std::function<void(MechEditSession&)> Design;
    const char* Level;
    std::string_view Refusal;  // empty: allowed
  };
  // No case sets a level, so each starts from the Level 3 of a new window. Ferro-Fibrous passes at
  // level 2 but not at level 1, Blazer needs level 3, the XL engine is refused at level 1, and the
  // medium laser passes even there.
  const Case cases[] = {
      {"Ferro-Fibrous to level 2", [](MechEditSession& s) { s.Armor.SetKind(FerroFibrousArmor); }, "Level 2", {}},
      {"Blazer to level 2", [](MechEditSession& s) { s.Armor.SetKind(BlazerArmor); }, "Level 2", kLevel2Message},
      {"XL engine to level 1", [](MechEditSession& s) { s.XLEngine = true; }, "Level 1", kLevel1Message},
      {"Ferro-Fibrous to level 1", [](MechEditSession& s) { s.Armor.SetKind(FerroFibrousArmor); }, "Level 1",
       kLevel1Message},
      {"a level-1 laser to level 1", [](MechEditSession& s) { s.IE.Insert(kMediumLaser, "LT"); }, "Level 1", {}},
  };
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow([&c](MechEditSession& s) {
      s.MechType = InnerSphereMech;
      s.MechTonnage = 50;
      c.Design(s);
    });
    if (!c.Refusal.empty()) ExpectRefusal(window, c.Refusal);
    Use(window).Select(kRulesLevelList, c.Level);
    // After a refusal the list has to show the old level again, not the one just selected.
    const char* shown = c.Refusal.empty() ? c.Level : "Level 3";
    EXPECT_EQ(Use(window).SelectedText(kRulesLevelList), shown) << c.Name;
    // Character 6 of the text is the level's digit: in "Level 2" it is '2', and '2' - '0' gives 2.
    EXPECT_EQ(window.Session().RulesLevel, shown[6] - '0') << c.Name;
  }
}

TEST_F(TypeAndLevelTest, EachTypeAndLevelOffersItsArmourKindsLevelsAndBoxes) {
  struct Case {
    const char* Name;
    int Type;
    int Level;
    std::vector<std::string> Armor;
    std::vector<std::string> Levels;
    bool Options;  // Endo Steel, XL engine, MASC, double heat sinks
    bool TSM;
  };
  const std::vector<std::string> isLevels{"Level 1", "Level 2", "Level 3"};
  // Clan designs are not offered level 1 at all.
  const std::vector<std::string> clanLevels{"Level 2", "Level 3"};
  // Level 3 adds Blazer and Glazed for the Inner Sphere but nothing for the Clans. TSM needs both
  // an Inner Sphere type and at least level 2, while the four other boxes appear from level 2 on
  // for either technology.
  const Case cases[] = {
      {"Inner Sphere level 1", InnerSphereMech, 1, {"Normal"}, isLevels, false, false},
      {"Inner Sphere level 2", InnerSphereMech, 2, {"Normal", "Ferro-Fibrous"}, isLevels, true, true},
      {"Inner Sphere level 3", InnerSphereMech, 3, {"Normal", "Ferro-Fibrous", "Blazer", "Glazed"}, isLevels,
       true, true},
      {"Clan level 2", ClanMech, 2, {"Normal", "Ferro-Fibrous"}, clanLevels, true, false},
      {"Clan level 3", ClanFourLegged, 3, {"Normal", "Ferro-Fibrous"}, clanLevels, true, false},
  };
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow([&c](MechEditSession& s) {
      s.MechType = static_cast<std::uint8_t>(c.Type);
      s.RulesLevel = static_cast<std::uint8_t>(c.Level);
    });
    Driver edit = Use(window);
    EXPECT_EQ(edit.Items(kArmorTypeList), c.Armor) << c.Name;
    EXPECT_EQ(edit.SelectedText(kArmorTypeList), "Normal") << c.Name;
    EXPECT_EQ(edit.Items(kRulesLevelList), c.Levels) << c.Name;
    EXPECT_EQ(edit.SelectedText(kRulesLevelList), "Level " + std::to_string(c.Level)) << c.Name;
    for (int box : {kEndoSteelBox, kXLEngineBox, kMASCBox, kDoubleHeatSinksBox})
      EXPECT_EQ(edit.IsVisible(box), c.Options) << c.Name << ", box " << box;
    EXPECT_EQ(edit.IsVisible(kTSMBox), c.TSM) << c.Name;
  }
}

TEST_F(TypeAndLevelTest, AnArmourKindThatNeedsTooManySlotsIsTakenBack) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    // Ten lasers go to each side torso, one slot each, which leaves the arms free for the five
    // added later.
    for (int i = 0; i < 20; ++i) s.IE.Insert(kMediumLaser, i < 10 ? "LT" : "RT");
  });
  // 53 slots less 6 actuators, 8 heat sinks beyond the engine's 2 and 20 lasers.
  ASSERT_EQ(Use(window).Text(kCritsLeftField), "19");
  // Takes 19 - 17 = 2 free slots as the result, so the kind fits and stays.
  Use(window).Select(kArmorTypeList, "Glazed");  // 17 slots: taken
  EXPECT_EQ(window.Session().Armor.Kind(), GlazedArmor);
  EXPECT_EQ(Use(window).Text(kCritsLeftField), "2");
  // Gives back the 17 slots and takes 14, leaving 5, which the five lasers added next fill
  // exactly.
  Use(window).Select(kArmorTypeList, "Ferro-Fibrous");  // 14 slots: taken
  Rework(window, [](MechEditSession& s) {
    for (int i = 0; i < 5; ++i) s.IE.Insert(kMediumLaser, "LA");
  });
  ASSERT_EQ(Use(window).Text(kCritsLeftField), "0");
  // Glazed would need 17 - 14 = 3 slots more than Ferro-Fibrous and none is free. The design must
  // return to the kind it had just before, not to "Normal".
  Use(window).Select(kArmorTypeList, "Glazed");  // 3 more: taken back
  EXPECT_EQ(window.Session().Armor.Kind(), FerroFibrousArmor);
  EXPECT_EQ(Use(window).SelectedText(kArmorTypeList), "Ferro-Fibrous");
}

}  // namespace
}  // namespace torva::testing
