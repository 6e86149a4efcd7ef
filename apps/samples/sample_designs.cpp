#include "sample_designs.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "files/design_record.h"
#include "model/evaluation.h"
#include "rules/record_check.h"

namespace torva::samples {
namespace {

// One design put together as the edit window would: fields and options first, equipment by its
// catalogue name and location, then as much armour as the tonnage leaves room for.
class Sample {
 public:
  Sample(std::string name, int type, int tonnage, int walking, int heatSinks, int level) : s_(CreateSession(1)) {
    s_->MechName = std::move(name);
    s_->MechTonnage = static_cast<std::uint8_t>(tonnage);
    s_->WalkingMP = static_cast<std::uint8_t>(walking);
    s_->NumHeatSinks = static_cast<std::uint8_t>(heatSinks);
    s_->RulesLevel = static_cast<std::uint8_t>(level);
    ApplyMechType(*s_, type);
  }

  Sample& XL() { return Set(s_->XLEngine); }
  Sample& Endo() { return Set(s_->EndoSteel); }
  Sample& Doubles() { return Set(s_->DoubleHeatSinks); }
  Sample& TSM() { return Set(s_->TSM); }
  Sample& MASC(std::string_view code) {
    s_->MASC = true;
    s_->MASCLocation = MakeLocationCode(code);
    return *this;
  }
  Sample& Armor(int kind) {
    s_->Armor.SetKind(kind);
    return *this;
  }
  // firstSlots: the share of a split placement's first location.
  Sample& Add(std::string_view item, std::string_view location, int firstSlots = 0) {
    if (s_->IE.Insert(IdOf(item), location, firstSlots << 8) < 0) Fail("has no room for " + std::string(item));
    return *this;
  }
  Sample& Add(std::string_view item, std::string_view location, int firstSlots, int count) {
    for (int i = 0; i < count; ++i) Add(item, location, firstSlots);
    return *this;
  }

  // The armour of "&Max Armor", scaled down a percent at a time (the head keeps its nine points)
  // until the design is no heavier than its tonnage.
  std::unique_ptr<MechEditSession> Finish() {
    ArmorAllocation most;
    most.SetMaximum(s_->Frame());
    for (int percent = 100;; --percent) {
      if (percent < 0) Fail("is too heavy even without armour");
      const auto scaled = [percent](std::int16_t points) { return static_cast<std::int16_t>(points * percent / 100); };
      ArmorAllocation& armor = s_->Armor;
      armor.Head = percent > 0 ? most.Head : 0;
      armor.CenterTorso = scaled(most.CenterTorso);
      armor.CenterTorsoRear = scaled(most.CenterTorsoRear);
      armor.RLTorso = scaled(most.RLTorso);
      armor.RLTorsoRear = scaled(most.RLTorsoRear);
      armor.RLArm = scaled(most.RLArm);
      armor.RLLeg = scaled(most.RLLeg);
      SettleLoadedDesign(*s_);
      if (s_->Totals.TotalTons <= static_cast<float>(s_->MechTonnage)) break;
    }
    return std::move(s_);
  }

 private:
  Sample& Set(bool& option) {
    option = true;
    return *this;
  }
  int IdOf(std::string_view item) const {
    const std::uint16_t tech = IsInnerSphere(*s_) ? InnerSphereTech : ClanTech;
    for (const EquipmentTableEntry& row : EquipmentTable)
      if (row.Name.trimmed() == item && row.Has(tech)) return row.Id;
    for (const AmmoTableEntry& row : AmmoTable)
      if (row.Name.trimmed() == item && (row.Flags & tech) != 0) return row.Id;
    Fail("names no catalogue row " + std::string(item));
    return -1;
  }
  [[noreturn]] void Fail(const std::string& why) const { throw std::logic_error(s_->MechName + " " + why); }

  std::unique_ptr<MechEditSession> s_;
};

std::vector<std::unique_ptr<MechEditSession>> Build() {
  std::vector<std::unique_ptr<MechEditSession>> designs;
  // A light scout of the basic rules: jump jets, a head-mounted machine gun with half a ton of rounds.
  designs.push_back(Sample("Tinder Wren TW-1", InnerSphereMech, 20, 6, 10, 1)
                        .Add("Medium Laser", "RA")
                        .Add("Medium Laser", "LA")
                        .Add("Machine Gun", "H")
                        .Add("Machine Gun Ammo 1/2", "LT")
                        .Add("Jump Jet", "RL")
                        .Add("Jump Jet", "LL")
                        .Add("Jump Jet", "RT")
                        .Add("Jump Jet", "LT")
                        .Finish());
  // Basic rules: an autocannon split between arm and torso, a laser guarding the back.
  designs.push_back(Sample("Quarry Mule QM-3", InnerSphereMech, 50, 4, 10, 1)
                        .Add("Auto Cannon/20", "RA/RT", 6)
                        .Add("Auto Cannon/20 Ammo", "RT", 0, 2)
                        .Add("Medium Laser", "LA", 0, 2)
                        .Add("Medium Laser", "CT(R)")
                        .Add("LRM-10", "LT")
                        .Add("LRM-10 Ammo", "LT")
                        .Finish());
  // XL engine, Endo Steel, double heat sinks and a hatchet in the right hand.
  designs.push_back(Sample("Ashfall Warden AW-5", InnerSphereMech, 65, 5, 14, 2)
                        .XL()
                        .Endo()
                        .Doubles()
                        .Add("Hatchet", "RA")
                        .Add("LB 10-X AC", "LT")
                        .Add("LB 10-X Ammo", "LT", 0, 2)
                        .Add("Medium Pulse Laser", "LA", 0, 2)
                        .Add("Jump Jet", "RL")
                        .Add("Jump Jet", "LL")
                        .Finish());
  // Glazed armour and MASC.
  designs.push_back(Sample("Glasswing GW-7", InnerSphereMech, 55, 5, 11, 3)
                        .Armor(GlazedArmor)
                        .MASC("LT")
                        .Add("ER Large Laser", "RA")
                        .Add("Medium Laser", "LA", 0, 2)
                        .Add("Streak SRM-4", "CT")
                        .Add("Streak SRM-4 Ammo", "RT")
                        .Finish());
  // Blazer armour, Triple Strength Myomer, a command console and a claw.
  designs.push_back(Sample("Bulwark Magistrate BM-1", InnerSphereMech, 80, 4, 12, 3)
                        .Armor(BlazerArmor)
                        .TSM()
                        .Add("Command Console", "H/CT", 1)
                        .Add("Claw", "LA")
                        .Add("Large Laser", "RA")
                        .Add("LRM-15", "RT")
                        .Add("LRM-15 Ammo", "RT")
                        .Add("Machine Gun", "LT")
                        .Add("Machine Gun Ammo", "LT")
                        .Add("CASE", "RT")
                        .Finish());
  designs.push_back(Sample("Marrow Hawk MH-2", InnerSphereLAM, 50, 6, 10, 2)
                        .Add("Medium Pulse Laser", "RA")
                        .Add("Medium Pulse Laser", "LA")
                        .Add("SRM-4", "CT")
                        .Add("SRM-4 Ammo", "LT")
                        .Add("Jump Jet", "RL")
                        .Add("Jump Jet", "LL")
                        .Add("Jump Jet", "RT")
                        .Add("Jump Jet", "LT")
                        .Finish());
  designs.push_back(Sample("Sleet Heron SH-C", ClanLAM, 45, 6, 10, 3)
                        .XL()
                        .Add("ER Medium Laser", "RA")
                        .Add("ER Medium Laser", "LA")
                        .Add("Streak SRM-4", "LT")
                        .Add("Streak SRM-4 Ammo", "LT")
                        .Add("Anti-Missile System", "CT")
                        .Add("Anti-Missile Ammo", "CT")
                        .Add("WatchDog System", "RT")
                        .Add("Jump Jet", "RT")
                        .Add("Jump Jet", "LT")
                        .Add("Jump Jet", "RL")
                        .Finish());
  // Four legs: jump jets in the front legs, lasers firing to the rear from both side torsos.
  designs.push_back(Sample("Ironroot Strider IR-4", InnerSphereFourLegged, 70, 4, 12, 2)
                        .Endo()
                        .Add("PPC", "RT")
                        .Add("PPC", "LT")
                        .Add("Medium Laser", "RT(R)")
                        .Add("Medium Laser", "LT(R)")
                        .Add("Jump Jet", "RA")
                        .Add("Jump Jet", "LA")
                        .Finish());
  // Four legs with a jump jet in each; Clan double heat sinks.
  designs.push_back(Sample("Glacier Tortoise GT-C", ClanFourLegged, 60, 4, 12, 3)
                        .Doubles()
                        .Add("Jump Jet", "RA")
                        .Add("Jump Jet", "LA")
                        .Add("Jump Jet", "RL")
                        .Add("Jump Jet", "LL")
                        .Add("LRM-20", "RT")
                        .Add("LRM-20 Ammo", "RT", 0, 2)
                        .Add("ER Medium Laser", "LT", 0, 2)
                        .Finish());
  // Everything a Clan design of the advanced rules may have: XL engine, Endo Steel, double heat
  // sinks, Ferro-Fibrous armour, MASC and a targeting computer.
  designs.push_back(Sample("Emberstag ES-C", ClanMech, 45, 6, 12, 2)
                        .XL()
                        .Endo()
                        .Doubles()
                        .Armor(FerroFibrousArmor)
                        .MASC("LT")
                        .Add("ER Large Laser", "RA")
                        .Add("ER Medium Laser", "LA", 0, 2)
                        .Add("Streak SRM-6", "CT")
                        .Add("Streak SRM-6 Ammo", "LT")
                        .Add("Targeting Computer", "RT")
                        .Finish());
  // A Clan assault mech with a hatchet, an autocannon split between arm and torso and a large
  // targeting computer.
  designs.push_back(Sample("Thornback Colossus TC-C", ClanMech, 95, 3, 15, 3)
                        .Add("Hatchet", "LA")
                        .Add("Ultra AC-20", "RA/RT", 5)
                        .Add("Ultra AC-20 Ammo", "RT", 0, 2)
                        .Add("Gauss Rifle", "LT")
                        .Add("Gauss Rifle Ammo", "LT", 0, 2)
                        .Add("ER PPC", "CT")
                        .Add("Targeting Computer", "RT")
                        .Finish());
  // Class 2 jump boosters and a mace.
  designs.push_back(Sample("Cinder Vole CV-3", InnerSphereMech, 35, 5, 10, 3)
                        .Add("Jump Boosters Cls. 2", "RL/LL", 2)
                        .Add("Mace", "RA")
                        .Add("Medium Laser", "LA")
                        .Add("Small Laser", "H")
                        .Finish());
  // Artillery split between arm and torso, Inner Sphere double heat sinks spread over the sheet.
  designs.push_back(Sample("Pale Lantern PL-9", InnerSphereMech, 100, 3, 16, 2)
                        .Doubles()
                        .Add("Arrow IV System", "RA/RT", 8)
                        .Add("Arrow IV Ammo", "LT", 0, 2)
                        .Add("TAG (for Arrow IV)", "LT")
                        .Add("Large Laser", "LA", 0, 2)
                        .Add("CASE", "LT")
                        .Add("Medium Laser", "H")
                        .Add("Medium Laser", "CT", 0, 2)
                        .Finish());
  designs.push_back(Sample("Kettle Lynx KL-C", ClanMech, 30, 7, 10, 2)
                        .Endo()
                        .Armor(FerroFibrousArmor)
                        .Add("ER Small Laser", "RA")
                        .Add("ER Small Laser", "LA")
                        .Add("Machine Gun", "CT")
                        .Add("Machine Gun Ammo 1/2", "CT")
                        .Add("SRM-4", "RT(R)")
                        .Add("SRM-4 Ammo", "LT")
                        .Add("Jump Jet", "RT")
                        .Add("Jump Jet", "LT")
                        .Add("Jump Jet", "RL")
                        .Add("Jump Jet", "LL")
                        .Finish());
  return designs;
}

}  // namespace

std::vector<std::unique_ptr<MechEditSession>> SampleDesigns() {
  auto designs = Build();
  RecordChecker checker;
  RecordVerdict verdict;
  for (const auto& design : designs) {
    checker.Check(BuildRecord(*design), verdict);
    if (!verdict.Legal()) throw std::logic_error(design->MechName + ": " + verdict.Problems.front().Message);
    // A sample opens exactly as it was built.
    if (!verdict.Notes.empty()) throw std::logic_error(design->MechName + ": " + verdict.Notes.front().Message);
  }
  return designs;
}

std::vector<MECH_INFO_STRUCT_3> SampleRecords() {
  std::vector<MECH_INFO_STRUCT_3> records;
  for (const auto& design : SampleDesigns()) records.push_back(BuildRecord(*design));
  return records;
}

}  // namespace torva::samples
