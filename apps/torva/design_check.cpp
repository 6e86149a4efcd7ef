/*
 * Loads a stored design into a scratch edit session and collects the construction rules it breaks,
 * each as a short rule word with a sentence. A damaged record is turned away first; otherwise the
 * session is reset, the record is applied to it, and five passes append to one list in a fixed
 * order: fields, options, armour, equipment, totals. The passes compare two views of the design:
 * the record holds what was stored, while the session holds what the editor makes of it, with its
 * totals and free slots. Where the two can differ, as with MASC, the difference itself is the
 * finding.
 */
#include "design_check.h"

#include <algorithm>
#include <array>

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "editor/hand_weapon.h"
#include "files/design_record.h"
#include "files/record_damage.h"
#include "model/evaluation.h"
#include "model/format_text.h"
#include "model/installed_rows.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"
#include "model/type_choices.h"
#include "sheets/record_sheet.h"

namespace torva::cli {
namespace {

using Problems = std::vector<DesignProblem>;

// Lowest rules level at which the options listed in CheckOptions are allowed.
constexpr int kAdvancedLevel = 2;
constexpr int kHighestLevel = 3;
constexpr int kLowestClanLevel = 2;

// Tons as the user writes them: "2.5", "0.25", "3".
std::string Tons(float tons) {
  // The format always yields a point and two decimals, so stripping zeros stops at the point at
  // the latest: "2.50" becomes "2.5" and "3.00" becomes "3.". Without the point, "10" would shrink
  // to "1".
  std::string text = FormatText("%.2f", static_cast<double>(tons));
  while (text.back() == '0') text.pop_back();
  // Drops the point left bare when both decimals were zeros: "3." becomes "3", and zero tons come
  // out as "0".
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Both results view string literals, which end in a null; CheckEquipment relies on this when it
// passes data() to a %s.
std::string_view TechnologyName(bool innerSphere) { return innerSphere ? "Inner Sphere" : "Clan"; }
const char* DesignOf(bool innerSphere) { return innerSphere ? "an Inner Sphere design" : "a Clan design"; }

// Checks the single values that need no look at the equipment. Name and rules level are read from
// the record as stored, the rest from the session.
void CheckFields(const MECH_INFO_STRUCT_3& record, const MechEditSession& s, Problems& problems) {
  if (record.MechName.view().empty()) problems.push_back({"name", "has no name, and saving refuses a design without one"});
  if (IsLAM(s) && s.MechTonnage > kLamTonnageLimit)
    problems.push_back({"lam-tonnage", FormatText("a land-air mech of %d tons, where %d is the most", s.MechTonnage,
                                                  kLamTonnageLimit)});
  if (s.NumHeatSinks < kMinHeatSinks || s.NumHeatSinks > kMaxHeatSinks)
    problems.push_back({"heat-sinks", FormatText("%d heat sinks, outside %d to %d", s.NumHeatSinks, kMinHeatSinks,
                                                 kMaxHeatSinks)});
  const int level = record.RulesLevel();
  // The two tests exclude each other, so a bad level is told once: the Clan rule is reached only
  // from level 1 up and therefore catches exactly level 1.
  if (level < 1)
    problems.push_back({"rules-level", FormatText("rules level %d, outside 1 to %d", level, kHighestLevel)});
  else if (!IsInnerSphere(s) && level < kLowestClanLevel)
    problems.push_back({"rules-level", FormatText("a Clan design at rules level %d, where Clan designs are level 2 or 3",
                                                  level)});
}

// Tests the flags as stored in the record, not the session's switches, because the session may
// have dropped an option that the record still claims.
void CheckOptions(const MECH_INFO_STRUCT_3& record, const MechEditSession& s, Problems& problems) {
  struct Option {
    std::uint16_t Bit;
    const char* Name;
  };
  static constexpr Option kOptions[] = {
      {MF_ENDO_STEEL, "Endo Steel"},       {MF_XL_ENGINE, "an XL engine"}, {MF_DOUBLE_HEAT_SINKS, "double heat sinks"},
      {MF_MASC, "MASC"},                   {MF_TRIPLE_STRENGTH_MYOMER, "Triple Strength Myomer"},
  };
  const int level = record.RulesLevel();
  for (const Option& option : kOptions) {
    // Each option set below level 2 gives a problem of its own, so a level 1 design with Endo
    // Steel and an XL engine gets two.
    if ((record.MechFlags & option.Bit) == 0 || level >= kAdvancedLevel) continue;
    problems.push_back({"rules-level", FormatText("%s at rules level %d, where it needs level %d", option.Name, level,
                                                  kAdvancedLevel)});
  }
  const bool tsm = (record.MechFlags & MF_TRIPLE_STRENGTH_MYOMER) != 0;
  const bool masc = (record.MechFlags & MF_MASC) != 0;
  // Independent of the level test above: a level 1 Clan design with this option is told both.
  if (tsm && !IsInnerSphere(s))
    problems.push_back({"technology", "Triple Strength Myomer on a Clan design, where only Inner Sphere designs have it"});
  if (tsm && masc) problems.push_back({"masc-tsm", "MASC and Triple Strength Myomer together, which do not go together"});

  const int kind = record.ArmorType();
  // Normal armour is offered to every design.
  if (kind != NormalArmor && !ArmorKindOffered(s, kind)) {
    const std::string name(ArmorKindName(kind));
    // Relies on the order of the armour constants: BlazerArmor and those after it are closed to
    // Clan designs at any level and need level 3 on the others, while the kinds before it need
    // level 2. An Inner Sphere design at level 2 with Blazer armour is thus told that it needs
    // level 3.
    if (!IsInnerSphere(s) && kind >= BlazerArmor)
      problems.push_back({"technology", name + " armour on a Clan design, where only Inner Sphere designs have it"});
    else
      problems.push_back({"rules-level", FormatText("%s armour at rules level %d, where it needs level %d", name.c_str(),
                                                    level, kind >= BlazerArmor ? 3 : 2)});
  }

  constexpr std::uint16_t kActuatorBits = MF_LEFT_UPPER_ARM | MF_LEFT_LOWER_ARM | MF_LEFT_HAND | MF_RIGHT_UPPER_ARM |
                                          MF_RIGHT_LOWER_ARM | MF_RIGHT_HAND;
  // One set bit of the six is enough, and several still give a single problem.
  if (IsFourLegged(s) && (record.MechFlags & kActuatorBits) != 0)
    problems.push_back({"actuators", "arm actuators on a four-legged design, whose front legs have none"});

  // Below level 2 the loop above has already reported MASC, so its location is weighed only from
  // there on.
  if (masc && level >= kAdvancedLevel) {
    // The figure for MASC's tons serves as its number of slots as well.
    const int slots = MascTons(s.MechTonnage, IsInnerSphere(s));
    // The record asks for MASC but the session came out without it, which means no location could
    // take it. If the session has it at another place than the record names, the stored place is
    // the one that does not fit.
    if (!s.MASC)
      problems.push_back({"masc", FormatText("MASC of %d slots, and no location has room for it", slots)});
    else if (record.MASCLocation.view() != s.MASCLocation.view())
      problems.push_back({"masc", FormatText("MASC in %s, which is not a location with room for its %d slots",
                                             Quoted(record.MASCLocation.view()).c_str(), slots)});
  }
}

// Holds the stored points against limits worked out from the tonnage. Left and right sides share
// one stored value, so one problem speaks for both.
void CheckArmor(const MECH_INFO_STRUCT_3& record, const MechEditSession& s, Problems& problems) {
  const int t = s.MechTonnage;
  const RecordArmor& a = record.Armor;
  struct Limit {
    const char* Where;
    int Points;
    int Most;
  };
  // Torso limits cover front and rear together, at twice the internal structure. With a structure
  // of 16 the most is 32, so 24 in front and 9 behind is 1 over.
  const Limit limits[] = {
      {"head", a.Head, kMaxHeadArmor},
      {"centre torso", a.CenterTorso + a.CenterTorsoRear, 2 * StructureValue(t, CenterTorsoColumn)},
      {"side torso", a.RLTorso + a.RLTorsoRear, 2 * StructureValue(t, SideTorsoColumn)},
      {IsFourLegged(s) ? "front leg" : "arm", a.RLArm, 2 * ArmStructure(t, s.MechType)},
      {"leg", a.RLLeg, 2 * StructureValue(t, LegColumn)},
  };
  for (const Limit& limit : limits) {
    // Reaching the limit exactly is legal.
    if (limit.Points <= limit.Most) continue;
    problems.push_back({"armor", FormatText("%d armour points on each %s, %d over its most of %d", limit.Points,
                                            limit.Where, limit.Points - limit.Most, limit.Most)});
  }
}

// The locations the location box offers an item, by kind of item; the room in them is the slot
// rule's business.
bool PlainLocation(int index) { return index >= LocH && index <= LocLT; }
bool OfferedSplit(int index) {
  return index == LocRART || index == LocRLRT || index == LocLALT || index == LocLLLT || index == LocRTCT ||
         index == LocLTCT;
}

// Why an equipment row may not stand at the location, or nothing.
const char* PlacementRefusal(const EquipmentTableEntry& row, int index, bool fourLegged) {
  // The order of the tests matters. Hand-held and torso-only items are settled by these first
  // answers and never reach the rear and split rules, so no exception further down applies to
  // them.
  if (row.Has(HandHeld | Mace)) return index == LocRA || index == LocLA ? nullptr : "goes only into an arm";
  if (row.Has(TorsoOnly))
    return index == LocRT || index == LocLT || index == LocCT ? nullptr : "goes only into a torso";
  if (LocLookup.RearFiring(index))
    return row.Has(Energy | Ballistic | Missile) ? nullptr : "cannot face the rear";
  // Two items may span locations without being splittable: the command console across LocHCT and
  // jump boosters across LocRLLL. Anything else must be splittable and at one of the pairs in
  // OfferedSplit.
  if (LocLookup.SplitLocation(index)) {
    if (row.Has(Special) && row.Has(InnerSphereTech) && index == LocHCT) return nullptr;
    if (row.Has(JumpBooster) && index == LocRLLL) return nullptr;
    return row.Has(Splittable) && OfferedSplit(index) ? nullptr : "cannot be split across these locations";
  }
  // Rear-facing and split places have been answered above, so what remains must be one of the
  // single locations.
  if (!PlainLocation(index)) return "cannot go there";
  if (row.Has(JumpJet) && index == LocH) return "cannot go into the head";
  if (row.Has(JumpJet) && !fourLegged && (index == LocRA || index == LocLA))
    return "goes into an arm only on a four-legged design";
  return nullptr;
}

// Visits the entries up to the first null one or the end of the list. An entry may give several
// problems, but an unknown id or a missing location ends its checks at once, since the later ones
// need both.
void CheckEquipment(const MechEditSession& s, Problems& problems) {
  const EquipmentList& ie = s.IE;
  const bool innerSphere = IsInnerSphere(s);
  const std::uint16_t ownTech = innerSphere ? InnerSphereTech : ClanTech;
  int jumpJets = 0, boosters = 0;
  for (int pos = 0; pos < kEquipmentListSize && !ie.IsNull(pos); ++pos) {
    const int id = ie.GetETI(pos);
    const int value = ie.GetLocationValue(pos);
    // The stored value can carry more than the place: for a split item it also tells how many
    // slots go into the first location. The index is the place alone, and the comparisons with Loc
    // constants need it.
    const int index = LocLookup.IndexOf(value);
    // Texts for messages are made only when there is a problem to tell.
    const auto where = [&] { return Quoted(LocLookup.NameFromIndex(value)); };
    const InstalledRow& installed = InstalledRowOf(id);
    // Must come before name() is called: that falls back to the ammunition entry when there is no
    // equipment entry, and a foreign id is known to neither table. Entries are numbered from 1 in
    // the message.
    if (installed.Kind == IdKind::Foreign) {
      problems.push_back({"unknown-equipment", FormatText("entry %d holds the unknown equipment id %d", pos + 1, id)});
      continue;
    }
    const auto name = [&] {
      return std::string(installed.Equipment != nullptr ? installed.Equipment->Name.trimmed()
                                                        : installed.Ammo->Name.trimmed());
    };
    // Skipping here also keeps a jump jet or booster without a location out of the counts used
    // after the loop.
    if (index < 0) {
      problems.push_back({"location", FormatText("%s stands at no location (location value %d)", name().c_str(), value)});
      continue;
    }
    if (installed.Kind == IdKind::Ammo) {
      const AmmoTableEntry& lot = *installed.Ammo;
      // An item lacking the design's own technology flag is named after the other one, hence the
      // negated argument. An item flagged for both passes on either design.
      if ((lot.Flags & ownTech) == 0)
        problems.push_back({"technology", FormatText("%s is %s ammunition on %s", name().c_str(),
                                                     TechnologyName(!innerSphere).data(), DesignOf(innerSphere))});
      if (!PlainLocation(index))
        problems.push_back({"placement", FormatText("%s at %s: ammunition goes into one location, facing forward",
                                                    name().c_str(), where().c_str())});
      continue;
    }
    const EquipmentTableEntry& row = *installed.Equipment;
    if (!row.Has(ownTech))
      problems.push_back({"technology", FormatText("%s is %s equipment on %s", name().c_str(),
                                                   TechnologyName(!innerSphere).data(), DesignOf(innerSphere))});
    if (row.RulesLevel > s.RulesLevel)
      problems.push_back({"rules-level", FormatText("%s is rules level %d, above the design's level %d", name().c_str(),
                                                    row.RulesLevel, s.RulesLevel)});
    if (row.Has(Special) && row.Has(InnerSphereTech) && s.MechTonnage < kCommandConsoleTonnage)
      problems.push_back({"command-console", FormatText("a command console on a %d-ton design, where it needs %d tons",
                                                        s.MechTonnage, kCommandConsoleTonnage)});
    if (const char* refusal = PlacementRefusal(row, index, IsFourLegged(s)))
      problems.push_back({"placement", name() + " at " + where() + ": " + refusal});
    // A split must leave at least one slot on each side. For an item of 10 slots, 1 to 9 in the
    // first location are accepted, while 0 or 10 is a problem. The slot count is resolved for this
    // design first, as it can depend on it.
    if (LocLookup.SplitLocation(value)) {
      const int crits = ResolveNumbersForDesign(row, DesignFactsOf(s)).Crits;
      const int first = Locations::CritsFirstLocation(value);
      if (first < 1 || first >= crits)
        problems.push_back({"placement", FormatText("%s at %s puts %d of its %d slots into the first location", name().c_str(),
                                                    where().c_str(), first, crits)});
    }
    if (row.Has(HandHeld | Mace) && (index == LocRA || index == LocLA)) {
      const bool right = index == LocRA;
      if (!(right ? s.Actuators.RightHand : s.Actuators.LeftHand))
        problems.push_back({"hand-actuator", FormatText("%s in %s without the %s hand actuator", name().c_str(),
                                                        where().c_str(), right ? "right" : "left")});
      // FindHandWeapon names one position for the arm. The weapon standing there passes, and
      // another one in the same arm is reported as the second.
      if (FindHandWeapon(right ? "RA" : "LA", s) != pos)
        problems.push_back({"hand-weapon", FormatText("%s is a second hand-held weapon in %s, where one is the most",
                                                      name().c_str(), where().c_str())});
    }
    // Jets and boosters count even if their placement was refused above.
    if (row.Has(JumpJet)) ++jumpJets;
    if (row.Has(JumpBooster)) ++boosters;
  }
  if (boosters > 1) problems.push_back({"jump", FormatText("%d sets of jump boosters, where one is the most", boosters)});
  // Mixing the two is reported in place of the walking limit, not along with it. Without boosters,
  // a design walking 4 may carry four jets and is reported at five.
  if (boosters > 0 && jumpJets > 0)
    problems.push_back({"jump", "jump jets together with jump boosters, which exclude them"});
  else if (jumpJets > s.WalkingMP)
    problems.push_back({"jump", FormatText("%d jump jets, more than its walking MP of %d", jumpJets, s.WalkingMP)});
}

// Takes the session non-const, unlike the other checks, and hands it to PrepareRecordSheet, so a
// check added after that call should not assume the session is still as ApplyRecord left it.
void CheckTotals(MechEditSession& s, Problems& problems) {
  const DesignTotals& totals = s.Totals;
  // At 52.5 tons on a 50-ton design the message reads "over its design tonnage by 2.5 tons (52.5
  // of 50)".
  if (totals.TotalTons > static_cast<float>(s.MechTonnage))
    problems.push_back({"overweight", "over its design tonnage by " +
                                          Tons(totals.TotalTons - static_cast<float>(s.MechTonnage)) + " tons (" +
                                          Tons(totals.TotalTons) + " of " + std::to_string(s.MechTonnage) + ")"});
  // CritsLeft goes below zero when slots are overdrawn, so it is negated for the message: -2 is
  // told as 2 over.
  if (totals.CritsLeft < 0)
    problems.push_back({"slots", FormatText("uses %d critical slots, %d over its %d", totals.CritsUsed, -totals.CritsLeft,
                                            totals.CritCapacity)});
  // Needed besides the total: a design can have slots left overall while one location holds more
  // than its capacity.
  for (int row = 0; row < kCritRows; ++row) {
    const FreeCritRow& crits = s.FreeCrits.Row(row);
    if (crits.Used <= crits.Capacity) continue;
    problems.push_back({"location-full", FormatText("%s holds %d critical slots, %d over its %d", crits.Code.c_str(),
                                                    crits.Used, crits.Used - crits.Capacity, crits.Capacity)});
  }
  // The automatic placement, asking nothing: what printing the sheet would refuse. Only double
  // heat sinks outside the engine can be refused.
  const bool placedWhole = !s.DoubleHeatSinks || HeatSinkSlots(s) == 0 || PrepareRecordSheet(kNoWindow, false, s, {});
  // The sheet is prepared only if the design has double heat sinks that take slots; the conditions
  // before it cut the call short for other designs.
  if (!placedWhole)
    problems.push_back({"heat-sink-placement",
                        "its double heat sinks cannot be placed whole on the record sheet, which then refuses it"});
}

}  // namespace

// The session is made once and reused for each record, so one checker must not run two checks at
// the same time.
DesignChecker::DesignChecker() : session_(CreateSession(1)) {}
// Defaulted here and not in the header, where MechEditSession is only declared: unique_ptr needs
// the complete type to delete it.
DesignChecker::~DesignChecker() = default;

void DesignChecker::Check(const MECH_INFO_STRUCT_3& record, std::vector<DesignProblem>& problems) {
  // The caller's list is replaced, not added to; clearing keeps its storage for the next record.
  problems.clear();
  // Damage is tested on the raw record before anything is applied, so a damaged one never reaches
  // the session.
  if (const auto damage = FindRecordDamage(record)) {
    problems.push_back({"damaged", damage->Message()});
    return;
  }
  MechEditSession& s = *session_;
  // The defaults must be set before each record is applied, or values left from the previous
  // design could leak into this one.
  SetDefaults(s);
  ApplyRecord(s, record);
  CheckFields(record, s, problems);
  CheckOptions(record, s, problems);
  CheckArmor(record, s, problems);
  CheckEquipment(s, problems);
  CheckTotals(s, problems);
}

}  // namespace torva::cli
