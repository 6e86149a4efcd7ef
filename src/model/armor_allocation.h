#pragma once
// The armour of one design: seven point values (one per left/right pair) and the armour kind, what
// they weigh and which slots the kind takes, and the per-location maxima that depend on the design's
// tonnage and type. It holds no reference to its session: the limits are passed in as an ArmorFrame,
// so a copied session can never point at another one's armour.

#include <cstdint>
#include <string_view>

namespace torva {

enum ArmorKind : int { NormalArmor = 0, FerroFibrousArmor = 1, BlazerArmor = 2, GlazedArmor = 3 };
inline constexpr int kArmorKinds = 4;

// "Normal", "Ferro-Fibrous", "Blazer", "Glazed"; empty for any other kind.
std::string_view ArmorKindName(int kind);

// What the maxima depend on.
struct ArmorFrame {
  int MechTonnage = 10;
  int MechType = 1;
};

// The seven values in the order the edit window's spins and the mech file store them.
enum class ArmorPart { Head, CenterTorso, CenterTorsoRear, RLTorso, RLTorsoRear, RLArm, RLLeg };

struct ArmorAllocation {
  std::int16_t Head = 0;
  std::int16_t RLTorso = 0;
  std::int16_t RLLeg = 0;
  std::int16_t RLArm = 0;
  std::int16_t RLTorsoRear = 0;
  std::int16_t CenterTorso = 0;
  std::int16_t CenterTorsoRear = 0;
  std::uint8_t KindLow = 0;
  std::uint8_t KindHigh = 0;

  int Kind() const { return KindLow + 2 * KindHigh; }
  // Kinds above 3 (or below 0) change nothing; the result says whether the kind was taken.
  bool SetKind(int kind);
  bool IsNormal() const { return Kind() == NormalArmor; }
  bool IsFerroFibrous() const { return Kind() == FerroFibrousArmor; }
  bool IsBlazer() const { return Kind() == BlazerArmor; }
  bool IsGlazed() const { return Kind() == GlazedArmor; }

  int TotalPoints() const;
  // Weight in tons, rounded up to the half ton with the small tolerance of the armour rule.
  float ArmorTons(bool clan) const;
  int ArmorSlots(bool clan) const;

  // One point up or down; each returns whether anything changed. The torso raises move a point
  // from the other face when front and rear together are at their limit.
  bool IncHead();
  bool DecHead();
  bool IncCenterTorso(const ArmorFrame& frame);
  bool IncCenterTorsoRear(const ArmorFrame& frame);
  bool IncRLTorso(const ArmorFrame& frame);
  bool IncRLTorsoRear(const ArmorFrame& frame);
  bool IncRLArm(const ArmorFrame& frame);
  bool IncRLLeg(const ArmorFrame& frame);
  bool DecCenterTorso();
  bool DecCenterTorsoRear();
  bool DecRLTorso();
  bool DecRLTorsoRear();
  bool DecRLArm();
  bool DecRLLeg();
  bool Raise(ArmorPart part, const ArmorFrame& frame);
  bool Lower(ArmorPart part);
  std::int16_t Value(ArmorPart part) const;

  // "&Max Armor": every location to its maximum, torsos split three to one front to rear.
  void SetMaximum(const ArmorFrame& frame);
  // After the tonnage is lowered or a type applied: torsos rescaled in proportion, arms and legs cut.
  void ClampToMaximum(const ArmorFrame& frame);

  friend bool operator==(const ArmorAllocation&, const ArmorAllocation&) = default;
};

}  // namespace torva
