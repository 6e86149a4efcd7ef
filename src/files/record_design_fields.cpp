/*
 * Copies the design fields between a struct and record bytes, starting at an offset the caller
 * gives. The MASC location has its own offset because the equipment list lies between it and the
 * other fields. The two functions must agree on every offset and on the armour order, or a record
 * would not survive being written and read back.
 */
#include "files/record_design_fields.h"

#include "files/record_bytes.h"

namespace torva {

using namespace record_bytes;

void EncodeDesignFields(const RecordDesignFields& f, std::span<std::uint8_t> bytes, std::size_t at,
                        std::size_t mascAt) {
  PutChars(bytes, at, f.MechName.Chars);
  bytes[at + 64] = f.MechTonnage;
  bytes[at + 65] = f.MechType;
  bytes[at + 66] = f.WalkingMP;
  bytes[at + 67] = f.NumHeatSinks;
  // The flag word fills at + 68 and at + 69, so the seven armour bytes run from at + 70 to at +
  // 76, the last of the 77.
  Put16(bytes, at + 68, f.MechFlags);
  const std::uint8_t armor[] = {f.Armor.Head,        f.Armor.RLTorso,     f.Armor.RLLeg,
                                f.Armor.RLArm,       f.Armor.RLTorsoRear, f.Armor.CenterTorso,
                                f.Armor.CenterTorsoRear};
  for (std::size_t i = 0; i < std::size(armor); ++i) bytes[at + 70 + i] = armor[i];
  PutChars(bytes, mascAt, f.MASCLocation.Chars);
}

void DecodeDesignFields(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t mascAt,
                        RecordDesignFields& f) {
  GetChars(bytes, at, f.MechName.Chars);
  f.MechTonnage = bytes[at + 64];
  f.MechType = bytes[at + 65];
  f.WalkingMP = bytes[at + 66];
  f.NumHeatSinks = bytes[at + 67];
  f.MechFlags = Get16(bytes, at + 68);
  // Pointers, so that the loop below stores into the record itself.
  std::uint8_t* armor[] = {&f.Armor.Head,        &f.Armor.RLTorso,     &f.Armor.RLLeg,
                           &f.Armor.RLArm,       &f.Armor.RLTorsoRear, &f.Armor.CenterTorso,
                           &f.Armor.CenterTorsoRear};
  for (std::size_t i = 0; i < std::size(armor); ++i) *armor[i] = bytes[at + 70 + i];
  GetChars(bytes, mascAt, f.MASCLocation.Chars);
}

}  // namespace torva
