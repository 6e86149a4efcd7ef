/*
 * Judges one design by running five check functions in turn. All of them append to the same list,
 * and none stops the next, so one design can collect many problems. Single values are read
 * straight from the session, while each entry of IE gets a short-lived EntryCheck that looks up
 * its table row and location once and then applies the ammunition or the equipment rules. The
 * totals are read as the last evaluation left them, so a session changed since then is judged on
 * old numbers. Only the last check takes the session as writable, because it may try out the
 * record sheet.
 */
#include "rules/design_problems.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "model/evaluation.h"
#include "model/format_text.h"
#include "model/hand_weapon.h"
#include "model/installed_rows.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"
#include "model/placement_rules.h"
#include "model/type_choices.h"
#include "sheets/record_sheet.h"

namespace torva {
namespace {

using Problems = std::vector<DesignProblem>;

constexpr int kAdvancedLevel = 2;
constexpr int kHighestLevel = 3;
constexpr int kLowestClanLevel = 2;

// Tons as the user writes them: "2.5", "0.25", "3".
std::string Tons(float tons) {
  // Two decimals are always written first, so the point is there to stop the loop: 2.50 becomes
  // "2.5", and 10.00 becomes "10." and then "10". Without the point the loop would eat the zero of
  // 10 as well.
  std::string text = FormatText("%.2f", static_cast<double>(tons));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Both results view string literals, which end in a zero; AddOtherTechnology relies on that when
// it passes data() to a %s.
std::string_view TechnologyName(bool innerSphere) { return innerSphere ? "Inner Sphere" : "Clan"; }
const char* DesignOf(bool innerSphere) { return innerSphere ? "an Inner Sphere design" : "a Clan design"; }

// The rule is kept as a string_view and not copied, so pass a literal or other text that outlives
// the list. Every problem added here is Illegal; an Unprintable one has to be pushed directly, as
// CheckTotals does.
void Add(Problems& problems, std::string_view rule, std::string field, std::string message) {
  problems.push_back({rule, ProblemKind::Illegal, std::move(field), std::move(message)});
}

void CheckFields(const MechEditSession& s, Problems& problems) {
  if (s.MechName.empty()) Add(problems, "name", "MechName", "has no name, and saving refuses a design without one");
  if (IsLAM(s) && s.MechTonnage > kLamTonnageLimit)
    Add(problems, "lam-tonnage", "MechTonnage",
        FormatText("a land-air mech of %d tons, where %d is the most", s.MechTonnage, kLamTonnageLimit));
  if (s.NumHeatSinks < kMinHeatSinks || s.NumHeatSinks > kMaxHeatSinks)
    Add(problems, "heat-sinks", "NumHeatSinks",
        FormatText("%d heat sinks, outside %d to %d", s.NumHeatSinks, kMinHeatSinks, kMaxHeatSinks));
  const int level = s.RulesLevel;
  if (level < 1)
    Add(problems, "rules-level", "RulesLevel", FormatText("rules level %d, outside 1 to %d", level, kHighestLevel));
  else if (!IsInnerSphere(s) && level < kLowestClanLevel)
    Add(problems, "rules-level", "RulesLevel",
        FormatText("a Clan design at rules level %d, where Clan designs are level 2 or 3", level));
}

void CheckOptions(const MechEditSession& s, Problems& problems) {
  struct Option {
    // A pointer to member, so that one loop can test each switch on whichever session is passed
    // in.
    bool MechEditSession::*Fitted;
    const char* Field;
    const char* Name;
  };
  static constexpr Option kOptions[] = {
      {&MechEditSession::EndoSteel, "EndoSteel", "Endo Steel"},
      {&MechEditSession::XLEngine, "XLEngine", "an XL engine"},
      {&MechEditSession::DoubleHeatSinks, "DoubleHeatSinks", "double heat sinks"},
      {&MechEditSession::MASC, "MASC", "MASC"},
      {&MechEditSession::TSM, "TSM", "Triple Strength Myomer"},
  };
  const int level = s.RulesLevel;
  for (const Option& option : kOptions) {
    // Each fitted option is reported by itself: Endo Steel and MASC on a level 1 design give two
    // problems, each naming its own field.
    if (!(s.*option.Fitted) || level >= kAdvancedLevel) continue;
    Add(problems, "rules-level", option.Field,
        FormatText("%s at rules level %d, where it needs level %d", option.Name, level, kAdvancedLevel));
  }
  // Independent of the level loop above, so this Myomer on a Clan design at level 1 is reported
  // twice, once for the level and once for the technology.
  if (s.TSM && !IsInnerSphere(s))
    Add(problems, "technology", "TSM", "Triple Strength Myomer on a Clan design, where only Inner Sphere designs have it");
  if (s.TSM && s.MASC) Add(problems, "masc-tsm", "TSM", "MASC and Triple Strength Myomer together, which do not go together");

  const int kind = s.Armor.Kind();
  // Normal armour is offered to every design.
  if (kind != NormalArmor && !ArmorKindOffered(s, kind)) {
    const std::string name(ArmorKindName(kind));
    // ArmorKindOffered has already refused the kind; this only chooses the reason to tell. It
    // leans on the numeric order of the armour kinds: those from BlazerArmor up are told as Inner
    // Sphere only and level 3, those below as level 2. A kind added to the enumeration must keep
    // to that order.
    if (!IsInnerSphere(s) && kind >= BlazerArmor)
      Add(problems, "technology", "Armor.Kind", name + " armour on a Clan design, where only Inner Sphere designs have it");
    else
      Add(problems, "rules-level", "Armor.Kind",
          FormatText("%s armour at rules level %d, where it needs level %d", name.c_str(), level,
                     kind >= BlazerArmor ? 3 : 2));
  }
}

void CheckArmor(const MechEditSession& s, Problems& problems) {
  const int t = s.MechTonnage;
  const ArmorAllocation& a = s.Armor;
  struct Limit {
    const char* Field;
    const char* Where;
    int Points;
    int Most;
  };
  // Front and rear of a torso share one maximum, and an excess is filed under the front field even
  // when the rear holds most of it. If the centre torso's structure is 16, the most is 32, so 30
  // points in front and 5 behind are reported as 35 points, 3 over. The head has a fixed maximum
  // instead of one derived from structure.
  const Limit limits[] = {
      {"Armor.Head", "head", a.Head, kMaxHeadArmor},
      {"Armor.CenterTorso", "centre torso", a.CenterTorso + a.CenterTorsoRear, 2 * StructureValue(t, CenterTorsoColumn)},
      {"Armor.RLTorso", "side torso", a.RLTorso + a.RLTorsoRear, 2 * StructureValue(t, SideTorsoColumn)},
      {"Armor.RLArm", IsFourLegged(s) ? "front leg" : "arm", a.RLArm, 2 * ArmStructure(t, s.MechType)},
      {"Armor.RLLeg", "leg", a.RLLeg, 2 * StructureValue(t, LegColumn)},
  };
  for (const Limit& limit : limits) {
    if (limit.Points <= limit.Most) continue;
    Add(problems, "armor", limit.Field,
        FormatText("%d armour points on each %s, %d over its most of %d", limit.Points, limit.Where,
                   limit.Points - limit.Most, limit.Most));
  }
}

// One entry of IE against the rules of what it is and where it stands.
class EntryCheck {
 public:
  EntryCheck(const MechEditSession& s, int pos, Problems& problems)
      : s_(s), pos_(pos), problems_(problems), value_(s.IE.GetLocationValue(pos)),
        index_(LocLookup.IndexOf(value_)), row_(InstalledRowOf(s.IE.GetETI(pos))) {}

  // The order of the guards matters. Name() reads the Ammo row whenever there is no Equipment row,
  // so a Foreign entry is reported by its id before anything asks for its name. The placement
  // rules further down then see only an index_ of 0 or more.
  void Run() {
    if (row_.Kind == IdKind::Foreign) {
      // The message counts entries from 1 for the reader, while Field counts from 0: position 3 is
      // told as "entry 4" under "Equipment[3]".
      Add(problems_, "unknown-equipment", Field(""),
          FormatText("entry %d holds the unknown equipment id %d", pos_ + 1, s_.IE.GetETI(pos_)));
      return;
    }
    if (index_ < 0) {
      Add(problems_, "location", Field(".Location"),
          FormatText("%s stands at no location (location value %d)", Name().c_str(), value_));
      return;
    }
    if (row_.Kind == IdKind::Ammo) {
      CheckAmmo();
      return;
    }
    CheckEquipment(*row_.Equipment);
  }

 private:
  std::string Field(const char* part) const { return FormatText("Equipment[%d]%s", pos_, part); }
  // Texts for messages are made only when there is a problem to tell.
  std::string Where() const { return Quoted(LocLookup.NameFromIndex(value_)); }
  std::string Name() const {
    return std::string(row_.Equipment != nullptr ? row_.Equipment->Name.trimmed() : row_.Ammo->Name.trimmed());
  }
  bool InnerSphere() const { return IsInnerSphere(s_); }
  // A flag bit to test against a row: ammunition flagged for both technologies passes on either
  // kind of design.
  std::uint16_t OwnTech() const { return InnerSphere() ? InnerSphereTech : ClanTech; }
  // An entry of the other technology than the design's: `what` is "equipment" or "ammunition".
  void AddOtherTechnology(const char* what) {
    // The item's technology is not read from its row but taken to be the opposite of the design's,
    // so call this only after the test against OwnTech() has failed.
    Add(problems_, "technology", Field(""),
        FormatText("%s is %s %s on %s", Name().c_str(), TechnologyName(!InnerSphere()).data(), what,
                   DesignOf(InnerSphere())));
  }

  void CheckAmmo() {
    if ((row_.Ammo->Flags & OwnTech()) == 0) AddOtherTechnology("ammunition");
    if (!AmmoMayStandAt(index_))
      Add(problems_, "placement", Field(".Location"),
          FormatText("%s at %s: ammunition goes into one location, facing forward", Name().c_str(), Where().c_str()));
    CheckUnsplitValue();
  }

  void CheckEquipment(const EquipmentTableEntry& row) {
    if (!row.Has(OwnTech())) AddOtherTechnology("equipment");
    if (row.RulesLevel > s_.RulesLevel)
      Add(problems_, "rules-level", Field(""),
          FormatText("%s is rules level %d, above the design's level %d", Name().c_str(), row.RulesLevel, s_.RulesLevel));
    if (IsCommandConsole(row) && s_.MechTonnage < kCommandConsoleTonnage)
      Add(problems_, "command-console", Field(""),
          FormatText("a command console on a %d-ton design, where it needs %d tons", s_.MechTonnage,
                     kCommandConsoleTonnage));
    // A null result means the entry may stand there; otherwise the returned text becomes the end
    // of the message.
    if (const char* refusal = PlacementRefusal(row, index_, IsFourLegged(s_)))
      Add(problems_, "placement", Field(".Location"), Name() + " at " + Where() + ": " + refusal);
    if (LocLookup.SplitLocation(value_)) {
      // The slot count comes from InstalledNumbers, which is given the design as well as the row.
      // With 10 slots and a first count of 4, SplitCountAccepted is asked about 4 of 10, which
      // leaves 6 for the second location.
      const int crits = InstalledNumbers(row_, s_).Crits;
      const int first = Locations::CritsFirstLocation(value_);
      if (!SplitCountAccepted(first, crits))
        Add(problems_, "placement", Field(".SlotsInFirst"),
            FormatText("%s at %s puts %d of its %d slots into the first location", Name().c_str(), Where().c_str(),
                       first, crits));
    } else {
      CheckUnsplitValue();
    }
    if (row.Has(HandHeld | Mace) && (index_ == LocRA || index_ == LocLA)) {
      const bool right = index_ == LocRA;
      if (!(right ? s_.Actuators.RightHand : s_.Actuators.LeftHand))
        Add(problems_, "hand-actuator", Field(".Location"),
            FormatText("%s in %s without the %s hand actuator", Name().c_str(), Where().c_str(),
                       right ? "right" : "left"));
      // The one entry FindHandWeapon names for the arm is accepted and any other is reported. If
      // it names entry 2, a mace at entry 5 in the same arm gets the problem and entry 2 does not,
      // so a pair is told once.
      if (FindHandWeapon(right ? "RA" : "LA", s_) != pos_)
        Add(problems_, "hand-weapon", Field(".Location"),
            FormatText("%s is a second hand-held weapon in %s, where one is the most", Name().c_str(), Where().c_str()));
    }
  }

  // Only a split placement carries a slot count in its location value's high byte.
  void CheckUnsplitValue() {
    // A location value of 773 is 3 * 256 + 5, so its count is 3 and it is reported; a value below
    // 256 has a count of 0 and passes.
    const int count = Locations::CritsFirstLocation(value_);
    if (count == 0) return;
    Add(problems_, "location", Field(".Location"),
        Name() + " at " + Where() + " carries a split count of " + std::to_string(count) + " in its location value " +
            std::to_string(value_) + ", but " + Where() + " does not split");
  }

  const MechEditSession& s_;
  int pos_;
  Problems& problems_;
  // Members are initialised in the order they are declared, and the constructor computes index_
  // from value_, so value_ must stay above index_.
  int value_;
  int index_;
  const InstalledRow& row_;
};

void CheckEquipment(const MechEditSession& s, Problems& problems) {
  // The list ends at its first null entry; anything stored behind a gap would not be checked.
  for (int pos = 0; pos < kEquipmentListSize && !s.IE.IsNull(pos); ++pos) EntryCheck(s, pos, problems).Run();
  const JumpGear gear = CountJumpGear(s);
  if (gear.Boosters > 1)
    Add(problems, "jump", "Equipment", FormatText("%d sets of jump boosters, where one is the most", gear.Boosters));
  // Jets fitted beside boosters are reported for the clash alone and not also measured against
  // walking MP. Without boosters, 6 jets on a walking MP of 5 are one too many.
  if (gear.Boosters > 0 && gear.JumpJets > 0)
    Add(problems, "jump", "Equipment", "jump jets together with jump boosters, which exclude them");
  else if (gear.JumpJets > s.WalkingMP)
    Add(problems, "jump", "Equipment",
        FormatText("%d jump jets, more than its walking MP of %d", gear.JumpJets, s.WalkingMP));
}

void CheckTotals(MechEditSession& s, Problems& problems) {
  const DesignTotals& totals = s.Totals;
  // There is no tolerance: 50.25 tons on a 50-ton design is reported as over by 0.25.
  if (totals.TotalTons > static_cast<float>(s.MechTonnage))
    Add(problems, "overweight", "MechTonnage",
        "over its design tonnage by " + Tons(totals.TotalTons - static_cast<float>(s.MechTonnage)) + " tons (" +
            Tons(totals.TotalTons) + " of " + std::to_string(s.MechTonnage) + ")");
  if (totals.CritsLeft < 0)
    Add(problems, "slots", "Equipment",
        FormatText("uses %d critical slots, %d over its %d", totals.CritsUsed, -totals.CritsLeft, totals.CritCapacity));
  // Checked apart from the total above, since a design with slots left overall can still overfill
  // a single location.
  for (int row = 0; row < kCritRows; ++row) {
    const FreeCritRow& crits = s.FreeCrits.Row(row);
    if (crits.Used <= crits.Capacity) continue;
    Add(problems, "location-full", "Equipment",
        FormatText("%s holds %d critical slots, %d over its %d", crits.Code.c_str(), crits.Used,
                   crits.Used - crits.Capacity, crits.Capacity));
  }
  // The record sheet's own automatic placement, asking nothing: only double heat sinks outside the
  // engine can be refused. Saving stores such a design; printing refuses it.
  const bool placedWhole = !s.DoubleHeatSinks || HeatSinkSlots(s) == 0 || PrepareRecordSheet(kNoWindow, false, s, {});
  // The sheet is tried only for double heat sinks that need slots outside the engine; in other
  // cases the conditions before it already settle the answer. The problem is pushed directly
  // because Add would mark it Illegal, and AllStorable would then turn down a design that can be
  // saved.
  if (!placedWhole)
    problems.push_back({"heat-sink-placement", ProblemKind::Unprintable, "NumHeatSinks",
                        "its double heat sinks cannot be placed whole on the record sheet, which then refuses it"});
}

}  // namespace

// The order of these calls is the order of the problems in the list, which callers are promised.
void FindDesignProblems(MechEditSession& design, std::vector<DesignProblem>& problems) {
  problems.clear();
  CheckFields(design, problems);
  CheckOptions(design, problems);
  CheckArmor(design, problems);
  CheckEquipment(design, problems);
  CheckTotals(design, problems);
}

// An empty list also gives true.
bool AllStorable(const std::vector<DesignProblem>& problems) {
  return std::none_of(problems.begin(), problems.end(),
                      [](const DesignProblem& problem) { return problem.Kind == ProblemKind::Illegal; });
}

}  // namespace torva
