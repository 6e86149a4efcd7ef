/*
 * Translates a design between its edit session and the fixed record of a mech file. BuildRecord
 * packs the switches into one flag word and the armour into bytes, and ApplyRecord unpacks them
 * again. Both walk the same two flag tables, so a bit added there is written and read alike. MASC
 * and the armour kind stand outside the tables and are handled by hand in each direction.
 */
#include "files/design_record.h"

#include <algorithm>
#include <cassert>

#include "files/record_damage.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "text/ansi_text.h"

namespace torva {
namespace {

// Flag bits and the session fields they mirror, in flag-word order.
struct FlagField {
  std::uint16_t Bit;
  bool MechEditSession::*Field;
};
constexpr FlagField kSessionFlags[] = {
    {MF_DOUBLE_HEAT_SINKS, &MechEditSession::DoubleHeatSinks},
    {MF_ENDO_STEEL, &MechEditSession::EndoSteel},
    {MF_XL_ENGINE, &MechEditSession::XLEngine},
    {MF_TRIPLE_STRENGTH_MYOMER, &MechEditSession::TSM},
};
struct ActuatorFlag {
  std::uint16_t Bit;
  bool ArmActuators::*Field;
};
constexpr ActuatorFlag kActuatorFlags[] = {
    {MF_LEFT_UPPER_ARM, &ArmActuators::LeftUpperArm},   {MF_LEFT_LOWER_ARM, &ArmActuators::LeftLowerArm},
    {MF_LEFT_HAND, &ArmActuators::LeftHand},            {MF_RIGHT_UPPER_ARM, &ArmActuators::RightUpperArm},
    {MF_RIGHT_LOWER_ARM, &ArmActuators::RightLowerArm}, {MF_RIGHT_HAND, &ArmActuators::RightHand},
};

// Limits the points to what one byte holds: -5 becomes 0 and 300 becomes 255. The cast alone would
// turn 300 into 44.
std::uint8_t ArmorByte(std::int16_t points) {
  return static_cast<std::uint8_t>(std::clamp<int>(points, 0, 255));
}

}  // namespace

std::string StoredMechName(const MechEditSession& session) {
  std::string name = Utf8ToAnsi(session.MechName);
  // The cut comes after the conversion because the limit counts bytes of the file's code page.
  // Forty accented letters take 80 bytes in UTF-8 but 40 in a single-byte code page, so they are
  // kept whole.
  if (name.size() > kMaxMechNameLength) name.resize(kMaxMechNameLength);
  return name;
}

MECH_INFO_STRUCT_3 BuildRecord(const MechEditSession& session) {
  MECH_INFO_STRUCT_3 record;
  record.Marker = kCurrentMarker;
  const std::string name = StoredMechName(session);
  std::copy(name.begin(), name.end(), record.MechName.Chars);
  record.MechTonnage = session.MechTonnage;
  record.MechType = session.MechType;
  record.WalkingMP = session.WalkingMP;
  record.NumHeatSinks = session.NumHeatSinks;

  std::uint16_t flags = 0;
  for (const auto& f : kSessionFlags)
    if (session.*f.Field) flags |= f.Bit;
  if (session.MASC) flags |= MF_MASC;
  for (const auto& f : kActuatorFlags)
    if (session.Actuators.*f.Field) flags |= f.Bit;
  if (session.Armor.KindLow) flags |= MF_ARMOR_TYPE_LOW;
  if (session.Armor.KindHigh) flags |= MF_ARMOR_TYPE_HIGH;
  // The mask keeps the level to two bits, 0 to 3, so that a larger value cannot spill into the
  // flags above it.
  flags |= static_cast<std::uint16_t>((session.RulesLevel & 3) << kRulesLevelShift);
  record.MechFlags = flags;

  const ArmorAllocation& armor = session.Armor;
  record.Armor = {ArmorByte(armor.Head),        ArmorByte(armor.RLTorso),     ArmorByte(armor.RLLeg),
                  ArmorByte(armor.RLArm),       ArmorByte(armor.RLTorsoRear), ArmorByte(armor.CenterTorso),
                  ArmorByte(armor.CenterTorsoRear)};
  record.IE.EIL = session.IE.EIL;
  if (session.MASC) record.MASCLocation = session.MASCLocation;
  return record;
}

bool ApplyRecord(MechEditSession& session, const MECH_INFO_STRUCT_3& record) {
  // The check is gone in builds with NDEBUG, so the caller has to test the record itself, as Load
  // does.
  assert(!FindRecordDamage(record) && "a damaged record would index outside the rules tables");
  session.MechTonnage = record.MechTonnage;
  session.RulesLevel = static_cast<std::uint8_t>(record.RulesLevel());
  // Runs before the fields below are filled, so that the record's own values have the last word
  // over anything set here.
  ApplyMechType(session, record.MechType);
  session.MechName = AnsiToUtf8(record.MechName.view().substr(0, kMaxMechNameLength));
  session.WalkingMP = record.WalkingMP;
  session.NumHeatSinks = record.NumHeatSinks;
  session.MASC = (record.MechFlags & MF_MASC) != 0;
  // Without MASC the record's location bytes mean nothing.
  if (session.MASC) session.MASCLocation = record.MASCLocation;
  // Clear bits are written as well as set ones, so a switch left on by the session's earlier state
  // does not survive the load.
  for (const auto& f : kSessionFlags) session.*f.Field = (record.MechFlags & f.Bit) != 0;
  for (const auto& f : kActuatorFlags) session.Actuators.*f.Field = (record.MechFlags & f.Bit) != 0;
  session.Armor.SetKind(record.ArmorType());
  const RecordArmor& a = record.Armor;
  session.Armor.Head = a.Head;
  session.Armor.RLTorso = a.RLTorso;
  session.Armor.RLLeg = a.RLLeg;
  session.Armor.RLArm = a.RLArm;
  session.Armor.RLTorsoRear = a.RLTorsoRear;
  session.Armor.CenterTorso = a.CenterTorso;
  session.Armor.CenterTorsoRear = a.CenterTorsoRear;
  // All 53 entries as they stand; every walk over the list stops at the first empty one.
  session.IE.EIL = record.IE.EIL;
  // Comes last because it works on the complete design. Its answer on the slot rule is handed up,
  // and the design stays loaded either way.
  return SettleLoadedDesign(session);
}

}  // namespace torva
