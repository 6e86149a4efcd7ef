#pragma once
// The designs whose whole sheets are checked against golden text grids, and a few with a point to
// make; shared by the renderer's tests and the command line's.

#include <memory>

#include "../support/design_builder.h"

namespace torva::testing {

inline void Armor(MechEditSession& s, int head, int ct, int ctRear, int torso, int torsoRear, int arm, int leg) {
  s.Armor.Head = static_cast<std::int16_t>(head);
  s.Armor.CenterTorso = static_cast<std::int16_t>(ct);
  s.Armor.CenterTorsoRear = static_cast<std::int16_t>(ctRear);
  s.Armor.RLTorso = static_cast<std::int16_t>(torso);
  s.Armor.RLTorsoRear = static_cast<std::int16_t>(torsoRear);
  s.Armor.RLArm = static_cast<std::int16_t>(arm);
  s.Armor.RLLeg = static_cast<std::int16_t>(leg);
}

// Inner Sphere biped: XL engine, Blazer armour, an autocannon split across arm and torso, a laser
// mounted rear, a machine gun in the head, single heat sinks spread, ammunition of 5, 50 and 200.
inline std::unique_ptr<MechEditSession> Warden() {
  auto s = NewDesign("Warden WD-1", InnerSphereMech, 60, 4, 14);
  s->XLEngine = true;
  s->Armor.SetKind(BlazerArmor);
  Armor(*s, 9, 30, 8, 20, 6, 18, 24);
  Install(*s, "Auto Cannon/20", "RA/RT", 4);
  Install(*s, "Medium Laser", "LA");
  Install(*s, "Medium Laser", "LT(R)");
  Install(*s, "SRM-2", "CT");
  Install(*s, "Machine Gun", "H");
  Install(*s, "CASE", "RT");
  Install(*s, "Auto Cannon/20 Ammo", "RT");
  Install(*s, "SRM-2 Ammo", "LT");
  Install(*s, "Machine Gun Ammo", "LT");
  Settle(*s);
  return s;
}

// Clan biped: XL engine, MASC, double heat sinks placed whole, Endo Steel, Ferro-fibrous armour, a
// targeting computer sized by the weapons.
inline std::unique_ptr<MechEditSession> Skirmisher() {
  auto s = NewDesign("Skirmisher", ClanMech, 75, 5, 20);
  s->XLEngine = true;
  s->DoubleHeatSinks = true;
  s->EndoSteel = true;
  s->MASC = true;
  s->MASCLocation = MakeLocationCode("RT");
  s->Armor.SetKind(FerroFibrousArmor);
  Armor(*s, 9, 34, 12, 24, 8, 16, 20);
  Install(*s, "ER Large Laser", "RA");
  Install(*s, "ER Medium Laser", "CT");
  Install(*s, "ER Medium Laser", "CT");
  Install(*s, "LRM-15", "LT");
  Install(*s, "LRM-15 Ammo", "LT");
  Install(*s, "Ultra AC-5", "RT");
  Install(*s, "Ultra AC-5  Ammo", "RT");
  Install(*s, "Targeting Computer", "RT");
  Settle(*s);
  return s;
}

// Inner Sphere four-legged: front legs in the arm tables, TSM, jump jets in the rear legs.
inline std::unique_ptr<MechEditSession> Strider() {
  auto s = NewDesign("Strider ST-4Q", InnerSphereFourLegged, 50, 4, 12);
  s->TSM = true;
  Armor(*s, 9, 22, 6, 16, 5, 20, 20);
  Install(*s, "Medium Laser", "RA");
  Install(*s, "Medium Laser", "LA");
  Install(*s, "SRM-4", "RT");
  Install(*s, "SRM-4 Ammo", "CT");
  Install(*s, "Guardian ECM Suite", "LT");
  Install(*s, "Jump Jet", "RL");
  Install(*s, "Jump Jet", "LL");
  Settle(*s);
  return s;
}

// Clan land-air mech: the fuel block, a Clan XL engine.
inline std::unique_ptr<MechEditSession> Kestrel() {
  auto s = NewDesign("Kestrel KS-L", ClanLAM, 55, 6, 13);
  s->XLEngine = true;
  Armor(*s, 9, 20, 6, 14, 4, 12, 16);
  Install(*s, "ER Medium Laser", "RA");
  Install(*s, "ER Medium Laser", "LA");
  Install(*s, "Streak SRM-4", "LT");
  Install(*s, "Streak SRM-4 Ammo", "LT");
  Settle(*s);
  return s;
}

// Inner Sphere assault mech with ten weapon lines, four lots of ammunition and eleven items of
// equipment, so that the equipment list wraps into its second and third columns; a command console
// split across head and centre torso, a hatchet listed both as a weapon and as equipment.
inline std::unique_ptr<MechEditSession> Bastion() {
  auto s = NewDesign("Bastion BT-9", InnerSphereMech, 100, 3, 12);
  Armor(*s, 9, 35, 11, 24, 8, 20, 25);
  Install(*s, "Hatchet", "RA");
  Install(*s, "Medium Laser", "LA");
  Install(*s, "Medium Laser", "LA");
  Install(*s, "Flamer", "LA");
  Install(*s, "PPC", "LA");
  Install(*s, "Medium Laser", "LT");
  Install(*s, "LRM-10", "LT");
  Install(*s, "Medium Laser", "RT");
  Install(*s, "SRM-6", "RT");
  Install(*s, "Small Laser", "RT");
  Install(*s, "LRM-10 Ammo", "LT");
  Install(*s, "LRM-10 Ammo", "LT");
  Install(*s, "SRM-6 Ammo", "RT");
  Install(*s, "SRM-6 Ammo", "RT");
  Install(*s, "Command Console", "H/CT", 1);
  Install(*s, "Jump Jet", "CT");
  Install(*s, "Jump Jet", "LL");
  Install(*s, "Jump Jet", "RL");
  Install(*s, "Beagle Active Probe", "LT");
  Install(*s, "Guardian ECM Suite", "LT");
  Install(*s, "C3 Computer (Slave)", "LT");
  Install(*s, "Artemis IV FCS", "LT");
  Install(*s, "Artemis IV FCS", "RT");
  Install(*s, "TAG (for Arrow IV)", "RT");
  Settle(*s);
  return s;
}

// 14 Inner Sphere double heat sinks on a rating-20 engine: 42 slots in units of three, of which the
// sheet's tables hold only twelve units.
inline std::unique_ptr<MechEditSession> UnplaceableDoubles() {
  auto s = NewDesign("Overheat", InnerSphereMech, 20, 1, 14);
  s->DoubleHeatSinks = true;
  Settle(*s);
  return s;
}

}  // namespace torva::testing
