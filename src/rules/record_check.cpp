/*
 * Turns a stored record into a verdict in one pass: it looks for damage, opens the record into a
 * scratch session, judges that session and then compares it with the record. Damage ends the pass
 * early and leaves the session as it was before the call. The notes come from comparing the two
 * sides, not from any report by ApplyRecord of what it changed. The session lives as long as the
 * checker and is reused, so a reference from Opened() shows a new design after the next undamaged
 * record, and one checker must not be used by two threads at once.
 */
#include "rules/record_check.h"

#include "catalog/construction_tables.h"
#include "files/design_record.h"
#include "files/record_damage.h"
#include "model/armor_allocation.h"
#include "model/format_text.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

using Notes = std::vector<DesignNote>;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The field a damaged record's damage lies in, as the JSON form names it.
std::string DamagedField(const RecordDamage& damage) {
  // Only this one name is translated; any other passes through as it is.
  return damage.Field == "engine rating" ? "WalkingMP" : damage.Field;
}

// What opening did to the stored bytes: the name cut to its field, the type's normalisations, the
// armour clamped to its maxima and the MASC moved to a location with room or left out.
void NoteOpening(const MECH_INFO_STRUCT_3& record, const MechEditSession& s, Notes& notes) {
  if (record.MechName.view().size() > kMaxMechNameLength)
    notes.push_back({"MechName", FormatText("stored with a name of %zu characters and no end, which opens as its "
                                            "first %d",
                                            record.MechName.view().size(), kMaxMechNameLength)});
  if (record.ArmorType() != s.Armor.Kind())
    notes.push_back({"Armor.Kind", "stored with " + std::string(ArmorKindName(record.ArmorType())) +
                                       " armour, which a Clan design opens as " +
                                       std::string(ArmorKindName(s.Armor.Kind()))});
  constexpr std::uint16_t kActuatorBits = MF_LEFT_UPPER_ARM | MF_LEFT_LOWER_ARM | MF_LEFT_HAND | MF_RIGHT_UPPER_ARM |
                                          MF_RIGHT_LOWER_ARM | MF_RIGHT_HAND;
  // The bits are tested as one mask, so a single set bit is enough and several still give one
  // note.
  if (IsFourLegged(s) && (record.MechFlags & kActuatorBits) != 0)
    notes.push_back({"Actuators", "stored with arm actuators, which a four-legged design opens without"});

  const RecordArmor& stored = record.Armor;
  const ArmorAllocation& opened = s.Armor;
  struct Points {
    const char* Field;
    const char* Where;
    int Stored;
    int Opened;
  };
  // Front and rear are compared separately here, though they share a maximum, because opening may
  // change either. A head stored with 12 points and opened with 9 gives one note naming both
  // numbers.
  const Points points[] = {
      {"Armor.Head", "the head", stored.Head, opened.Head},
      {"Armor.CenterTorso", "the centre torso", stored.CenterTorso, opened.CenterTorso},
      {"Armor.CenterTorsoRear", "the centre torso's rear", stored.CenterTorsoRear, opened.CenterTorsoRear},
      {"Armor.RLTorso", "each side torso", stored.RLTorso, opened.RLTorso},
      {"Armor.RLTorsoRear", "each side torso's rear", stored.RLTorsoRear, opened.RLTorsoRear},
      {"Armor.RLArm", IsFourLegged(s) ? "each front leg" : "each arm", stored.RLArm, opened.RLArm},
      {"Armor.RLLeg", "each leg", stored.RLLeg, opened.RLLeg},
  };
  for (const Points& p : points) {
    if (p.Stored == p.Opened) continue;
    notes.push_back({p.Field, FormatText("stored with %d armour points on %s, which a %d-ton design opens as %d",
                                         p.Stored, p.Where, s.MechTonnage, p.Opened)});
  }

  // Everything below concerns MASC only; a note on any other subject belongs above this return.
  if ((record.MechFlags & MF_MASC) == 0) return;
  const int slots = MascTons(s.MechTonnage, IsInnerSphere(s));
  // A MASC that was dropped is handled first, since its location then has nothing to say.
  if (!s.MASC)
    notes.push_back({"MASC", FormatText("stored with MASC of %d slots, which opens without it: no location has room "
                                        "for it",
                                        slots)});
  else if (record.MASCLocation.view() != s.MASCLocation.view())
    notes.push_back({"MASCLocation", "stored with MASC in " + Quoted(record.MASCLocation.view()) + ", which opens in " +
                                         Quoted(s.MASCLocation.view()) + ", the first location with room for its " +
                                         std::to_string(slots) + " slots"});
}

}  // namespace

RecordChecker::RecordChecker() : session_(CreateSession(1)) {}
// Defined here because the header only declares MechEditSession, and the unique_ptr needs the
// whole type to delete it.
RecordChecker::~RecordChecker() = default;

void RecordChecker::Check(const MECH_INFO_STRUCT_3& record, RecordVerdict& verdict) {
  verdict.Problems.clear();
  verdict.Notes.clear();
  if (const auto damage = FindRecordDamage(record)) {
    verdict.Problems.push_back({"damaged", ProblemKind::Illegal, DamagedField(*damage), damage->Message()});
    return;
  }
  // Opening sets every design field and all of IE, so the scratch design needs no defaults first.
  MechEditSession& s = *session_;
  // FindDesignProblems needs an evaluated design and nothing between the two calls evaluates one,
  // so ApplyRecord must leave the totals current.
  ApplyRecord(s, record);
  FindDesignProblems(s, verdict.Problems);
  NoteOpening(record, s, verdict.Notes);
}

}  // namespace torva
