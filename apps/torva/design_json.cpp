#include "design_json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "files/name_key.h"
#include "model/armor_allocation.h"
#include "model/free_crit_table.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"
#include "model/mech_types.h"
#include "text/ansi_text.h"

namespace torva::cli {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kInnerSphere = "Inner Sphere";
constexpr std::string_view kClan = "Clan";
constexpr const char* kLevelWords[] = {"Level 1", "Level 2", "Level 3"};

// Option flags and armour fields, in the order the form lists them.
struct FlagField {
  const char* Key;
  std::uint16_t Bit;
};
constexpr FlagField kOptions[] = {
    {"DoubleHeatSinks", MF_DOUBLE_HEAT_SINKS}, {"XLEngine", MF_XL_ENGINE}, {"EndoSteel", MF_ENDO_STEEL},
    {"TSM", MF_TRIPLE_STRENGTH_MYOMER},         {"MASC", MF_MASC},
};
constexpr FlagField kActuators[] = {
    {"RightUpperArm", MF_RIGHT_UPPER_ARM}, {"RightLowerArm", MF_RIGHT_LOWER_ARM}, {"RightHand", MF_RIGHT_HAND},
    {"LeftUpperArm", MF_LEFT_UPPER_ARM},   {"LeftLowerArm", MF_LEFT_LOWER_ARM},   {"LeftHand", MF_LEFT_HAND},
};
constexpr std::uint16_t kActuatorBits = MF_RIGHT_UPPER_ARM | MF_RIGHT_LOWER_ARM | MF_RIGHT_HAND | MF_LEFT_UPPER_ARM |
                                        MF_LEFT_LOWER_ARM | MF_LEFT_HAND;
struct ArmorField {
  const char* Key;
  std::uint8_t RecordArmor::*Field;
};
constexpr ArmorField kArmorFields[] = {
    {"Head", &RecordArmor::Head},
    {"CenterTorso", &RecordArmor::CenterTorso},
    {"CenterTorsoRear", &RecordArmor::CenterTorsoRear},
    {"RLTorso", &RecordArmor::RLTorso},
    {"RLTorsoRear", &RecordArmor::RLTorsoRear},
    {"RLArm", &RecordArmor::RLArm},
    {"RLLeg", &RecordArmor::RLLeg},
};

bool InnerSphereRow(std::uint16_t flags) { return (flags & InnerSphereTech) != 0; }

// Catalogue names hold runs of blanks ("LRM-5  Ammo"); a name typed with single blanks finds them too.
std::string Collapsed(std::string_view name) {
  std::string out;
  bool blank = false;
  for (char c : name) {
    if (c == ' ') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// --- Writing ---------------------------------------------------------------------------------

OrderedJson ItemToJson(const EquipmentInLocation3& entry, bool innerSphereDesign) {
  OrderedJson item;
  const int id = entry.EquipmentTableIndex;
  const int equipment = FindEquipment(id);
  const int ammo = equipment < 0 ? FindAmmo(id) : -1;
  if (equipment < 0 && ammo < 0) {
    item["Id"] = id;
  } else {
    const auto name = equipment >= 0 ? EquipmentTable[static_cast<std::size_t>(equipment)].Name.trimmed()
                                     : AmmoTable[static_cast<std::size_t>(ammo)].Name.trimmed();
    const std::uint16_t flags = equipment >= 0 ? EquipmentTable[static_cast<std::size_t>(equipment)].Flags
                                               : AmmoTable[static_cast<std::size_t>(ammo)].Flags;
    item["Item"] = std::string(name);
    // Names are unique within one technology; a row of the other one says which it is.
    if (InnerSphereRow(flags) != innerSphereDesign)
      item["Technology"] = std::string(InnerSphereRow(flags) ? kInnerSphere : kClan);
  }
  const int value = entry.Location;
  const int index = LocLookup.IndexOf(value);
  const int first = Locations::CritsFirstLocation(value);
  const bool split = index >= 0 && LocLookup.SplitLocation(index);
  // Only a value that the table names, with a split count only where it splits, is a location name.
  if (index < 0 || (first != 0 && !split) || first < 0) {
    item["LocationValue"] = value;
  } else {
    item["Location"] = std::string(LocLookup.NameFromIndex(value));
    if (split) item["SlotsInFirst"] = first;
  }
  return item;
}

}  // namespace

OrderedJson DesignToJson(const MECH_INFO_STRUCT_3& record) {
  OrderedJson design;
  const std::string_view name = record.MechName.view();
  design["MechName"] = AnsiToUtf8(name.substr(0, std::min<std::size_t>(name.size(), 64)));
  const int type = record.MechType;
  const bool innerSphere = IsInnerSphereType(type);
  if (IsMechType(type)) {
    design["MechType"] = std::string(MechTypeLongName(type));
    design["Technology"] = std::string(innerSphere ? kInnerSphere : kClan);
  } else {
    design["MechType"] = type;
  }
  const int level = record.RulesLevel();
  if (level >= 1 && level <= 3) design["RulesLevel"] = kLevelWords[level - 1];
  else design["RulesLevel"] = level;
  design["MechTonnage"] = record.MechTonnage;
  design["WalkingMP"] = record.WalkingMP;
  design["NumHeatSinks"] = record.NumHeatSinks;
  for (const FlagField& option : kOptions) design[option.Key] = (record.MechFlags & option.Bit) != 0;
  if (record.MechFlags & MF_MASC) design["MASCLocation"] = std::string(record.MASCLocation.view());

  OrderedJson armor;
  armor["Kind"] = std::string(ArmorKindName(record.ArmorType()));
  for (const ArmorField& field : kArmorFields) armor[field.Key] = record.Armor.*field.Field;
  design["Armor"] = std::move(armor);
  OrderedJson actuators;
  for (const FlagField& actuator : kActuators) actuators[actuator.Key] = (record.MechFlags & actuator.Bit) != 0;
  design["Actuators"] = std::move(actuators);

  OrderedJson items = OrderedJson::array();
  const int used = record.IE.UsedCount();
  for (int pos = 0; pos < used; ++pos) items.push_back(ItemToJson(record.IE.EIL[static_cast<std::size_t>(pos)], innerSphere));
  design["Equipment"] = std::move(items);

  // What nothing reads but a record may still hold behind the end of its list.
  OrderedJson unused = OrderedJson::array();
  int last = kEquipmentListSize - 1;
  while (last >= used && record.IE.EIL[static_cast<std::size_t>(last)] == EquipmentInLocation3{}) --last;
  for (int pos = used; pos <= last; ++pos) {
    const EquipmentInLocation3& entry = record.IE.EIL[static_cast<std::size_t>(pos)];
    unused.push_back({entry.EquipmentTableIndex, entry.Location});
  }
  if (!unused.empty()) design["UnusedEntries"] = std::move(unused);
  design["Marker"] = record.Marker;
  return design;
}

namespace {

// A value on one line, with a blank after each colon and comma: {"Item": "PPC", "Location": "RA"}.
std::string Inline(const OrderedJson& value) {
  const auto dump = [](const OrderedJson& v) { return v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); };
  if (value.is_object()) {
    std::string out = "{";
    for (const auto& [key, member] : value.items()) out += (out.size() > 1 ? ", " : "") + dump(key) + ": " + Inline(member);
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (const auto& member : value) out += (out.size() > 1 ? ", " : "") + Inline(member);
    return out + "]";
  }
  return dump(value);
}

}  // namespace

void AppendDesignJson(std::string& out, const OrderedJson& design, bool first) {
  out += first ? "\n  {" : ",\n  {";
  bool firstField = true;
  for (const auto& [key, value] : design.items()) {
    out += firstField ? "\n    " : ",\n    ";
    firstField = false;
    out += Inline(key) + ": ";
    if (value.is_array() && !value.empty()) {
      // One item to a line.
      out += "[";
      for (std::size_t i = 0; i < value.size(); ++i) out += (i == 0 ? "\n      " : ",\n      ") + Inline(value[i]);
      out += "\n    ]";
    } else {
      out += Inline(value);
    }
  }
  out += "\n  }";
}

// --- Reading ---------------------------------------------------------------------------------

namespace {

// Reads one design and remembers the first thing that is wrong with it.
class DesignReader {
 public:
  DesignReader(const Json& design, int number) : design_(design), number_(number) {}

  std::variant<MECH_INFO_STRUCT_3, std::string> Read() {
    if (!design_.is_object()) return Where("") + "a design is an object {...}, not " + Shown(design_);
    if (const auto name = design_.find("MechName"); name != design_.end() && name->is_string())
      label_ = " \"" + name->get<std::string>() + "\"";
    MECH_INFO_STRUCT_3 record;
    record.Marker = kCurrentMarker;
    record.IE = EquipmentList();
    ReadFields(record);
    if (error_) return *error_;
    return record;
  }

 private:
  static std::string Shown(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
  std::string Where(const std::string& field) const {
    return "design " + std::to_string(number_) + label_ + (field.empty() ? ": " : ": " + field + ": ");
  }
  void Fail(const std::string& field, const std::string& why) {
    if (!error_) error_ = Where(field) + why;
  }
  bool Failed() const { return error_.has_value(); }

  void KnownKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end())
        Fail(path + key, "is not a field of the form (a typing error?)");
  }

  const Json* Field(const Json& object, const char* key, bool required, const std::string& path) {
    const auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (required) Fail(path + key, "is missing");
    return nullptr;
  }

  std::optional<int> Integer(const Json* value, const std::string& field, int low, int high) {
    if (value == nullptr) return std::nullopt;
    if (!value->is_number_integer()) {
      Fail(field, "must be a whole number, not " + Shown(*value));
      return std::nullopt;
    }
    const auto n = value->get<std::int64_t>();
    if (n < low || n > high) {
      Fail(field, Shown(*value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return static_cast<int>(n);
  }

  std::optional<bool> Boolean(const Json* value, const std::string& field) {
    if (value == nullptr) return std::nullopt;
    if (!value->is_boolean()) {
      Fail(field, "must be true or false, not " + Shown(*value));
      return std::nullopt;
    }
    return value->get<bool>();
  }

  std::optional<std::string> Text(const Json* value, const std::string& field) {
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
      Fail(field, "must be a text in quotes, not " + Shown(*value));
      return std::nullopt;
    }
    return value->get<std::string>();
  }

  // The position of the word in the list, or nothing (with the words that would do).
  template <typename Words>
  std::optional<int> Word(const Json* value, const std::string& field, const Words& words) {
    const auto text = Text(value, field);
    if (!text) return std::nullopt;
    int i = 0;
    std::string choices;
    for (std::string_view word : words) {
      if (word == *text) return i;
      choices += (i == 0 ? "\"" : ", \"") + std::string(word) + "\"";
      ++i;
    }
    Fail(field, Shown(*value) + " is none of " + choices);
    return std::nullopt;
  }

  void SetFlag(MECH_INFO_STRUCT_3& record, std::uint16_t bit, bool on) {
    record.MechFlags = static_cast<std::uint16_t>(on ? (record.MechFlags | bit) : (record.MechFlags & ~bit));
  }

  void ReadFields(MECH_INFO_STRUCT_3& record) {
    KnownKeys(design_, "",
              {"MechName", "MechType", "Technology", "RulesLevel", "MechTonnage", "WalkingMP", "NumHeatSinks",
               "DoubleHeatSinks", "XLEngine", "EndoSteel", "TSM", "MASC", "MASCLocation", "Armor", "Actuators",
               "Equipment", "UnusedEntries", "Marker"});
    ReadName(record);
    std::array<std::string_view, kMechTypes> types{};
    for (int t = 0; t < kMechTypes; ++t) types[static_cast<std::size_t>(t)] = MechTypeLongName(t);
    const auto type = Word(Field(design_, "MechType", true, ""), "MechType", types);
    if (type) record.MechType = static_cast<std::uint8_t>(*type);
    const bool innerSphere = type ? IsInnerSphereType(*type) : true;
    if (type) {
      const std::array<std::string_view, 2> technologies{kInnerSphere, kClan};
      const auto technology = Word(Field(design_, "Technology", false, ""), "Technology", technologies);
      if (technology && (*technology == 0) != innerSphere)
        Fail("Technology", "\"" + std::string(*technology == 0 ? kInnerSphere : kClan) + "\" is not the technology of a " +
                               std::string(MechTypeLongName(*type)));
    }
    if (const auto level = Word(Field(design_, "RulesLevel", true, ""), "RulesLevel", kLevelWords))
      record.MechFlags = static_cast<std::uint16_t>(record.MechFlags | ((*level + 1) << kRulesLevelShift));
    if (const auto tonnage = Integer(Field(design_, "MechTonnage", true, ""), "MechTonnage", kMinTonnage, kMaxTonnage)) {
      if (*tonnage % kTonnageStep != 0) Fail("MechTonnage", std::to_string(*tonnage) + " is not a multiple of 5");
      record.MechTonnage = static_cast<std::uint8_t>(*tonnage);
    }
    if (const auto walking = Integer(Field(design_, "WalkingMP", true, ""), "WalkingMP", 1, kMaxEngineRating / kMinTonnage)) {
      record.WalkingMP = static_cast<std::uint8_t>(*walking);
      if (!Failed() && record.MechTonnage * *walking > kMaxEngineRating)
        Fail("WalkingMP", std::to_string(*walking) + " gives an engine rating of " +
                              std::to_string(record.MechTonnage * *walking) + ", above 400");
    }
    if (const auto sinks = Integer(Field(design_, "NumHeatSinks", true, ""), "NumHeatSinks", kMinHeatSinks, kMaxHeatSinks))
      record.NumHeatSinks = static_cast<std::uint8_t>(*sinks);
    for (const FlagField& option : kOptions)
      if (const auto on = Boolean(Field(design_, option.Key, false, ""), option.Key)) SetFlag(record, option.Bit, *on);
    ReadMASCLocation(record);
    ReadArmor(record);
    ReadActuators(record, type && IsFourLeggedType(*type));
    ReadEquipment(record, innerSphere);
    ReadUnusedEntries(record);
    // The form may say what wrote the record; importing saves it as the desktop program saves.
    Integer(Field(design_, "Marker", false, ""), "Marker", 0, 255);
  }

  void ReadName(MECH_INFO_STRUCT_3& record) {
    const auto name = Text(Field(design_, "MechName", true, ""), "MechName");
    if (!name) return;
    const std::string stored = Utf8ToAnsi(*name);
    if (name->empty()) return Fail("MechName", "is empty, and saving refuses a design without a name");
    if (stored.find('\0') != std::string::npos) return Fail("MechName", "holds a NUL character");
    if (AnsiToUtf8(stored) != *name)
      return Fail("MechName", "\"" + *name + "\" holds a character that the mech file's code page cannot hold");
    if (stored.size() > static_cast<std::size_t>(kMaxMechNameLength))
      return Fail("MechName", "\"" + *name + "\" is " + std::to_string(stored.size()) + " characters long, above 63");
    std::copy(stored.begin(), stored.end(), record.MechName.Chars);
  }

  void ReadMASCLocation(MECH_INFO_STRUCT_3& record) {
    const Json* value = Field(design_, "MASCLocation", false, "");
    const bool masc = (record.MechFlags & MF_MASC) != 0;
    if (!masc) {
      if (value != nullptr) Fail("MASCLocation", "is given, but the design has no MASC");
      return;
    }
    if (value == nullptr) return Fail("MASCLocation", "is missing: a design with MASC says where it is");
    std::array<std::string_view, kCritRows> codes{};
    for (int row = 0; row < kCritRows; ++row) codes[static_cast<std::size_t>(row)] = FreeCritTable::CodeOf(row);
    if (const auto row = Word(value, "MASCLocation", codes))
      record.MASCLocation = MakeLocationCode(codes[static_cast<std::size_t>(*row)]);
  }

  void ReadArmor(MECH_INFO_STRUCT_3& record) {
    const Json* armor = Field(design_, "Armor", false, "");
    if (armor == nullptr) return;
    if (!armor->is_object()) return Fail("Armor", "must be an object {...}, not " + Shown(*armor));
    KnownKeys(*armor, "Armor.", {"Kind", "Head", "CenterTorso", "CenterTorsoRear", "RLTorso", "RLTorsoRear", "RLArm", "RLLeg"});
    std::array<std::string_view, kArmorKinds> kinds{};
    for (int k = 0; k < kArmorKinds; ++k) kinds[static_cast<std::size_t>(k)] = ArmorKindName(k);
    if (const auto kind = Word(Field(*armor, "Kind", false, "Armor."), "Armor.Kind", kinds)) {
      SetFlag(record, MF_ARMOR_TYPE_LOW, (*kind & 1) != 0);
      SetFlag(record, MF_ARMOR_TYPE_HIGH, (*kind & 2) != 0);
    }
    for (const ArmorField& field : kArmorFields) {
      const std::string path = std::string("Armor.") + field.Key;
      if (const auto points = Integer(Field(*armor, field.Key, false, "Armor."), path, 0, 255))
        record.Armor.*field.Field = static_cast<std::uint8_t>(*points);
    }
  }

  void ReadActuators(MECH_INFO_STRUCT_3& record, bool fourLegged) {
    // A new two-legged design has all six; four legs have none.
    if (!fourLegged) record.MechFlags = static_cast<std::uint16_t>(record.MechFlags | kActuatorBits);
    const Json* actuators = Field(design_, "Actuators", false, "");
    if (actuators == nullptr) return;
    if (!actuators->is_object()) return Fail("Actuators", "must be an object {...}, not " + Shown(*actuators));
    KnownKeys(*actuators, "Actuators.",
              {"RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperArm", "LeftLowerArm", "LeftHand"});
    for (const FlagField& actuator : kActuators) {
      const std::string path = std::string("Actuators.") + actuator.Key;
      if (const auto on = Boolean(Field(*actuators, actuator.Key, false, "Actuators."), path))
        SetFlag(record, actuator.Bit, *on);
    }
  }

  // The Id of the row of that name and technology (equipment first, then ammunition), or -1.
  static int IdNamed(const std::string& name, bool innerSphere) {
    const std::uint16_t tech = innerSphere ? InnerSphereTech : ClanTech;
    for (const EquipmentTableEntry& row : EquipmentTable)
      if ((row.Flags & tech) != 0 && row.Name.trimmed() == name) return row.Id;
    for (const AmmoTableEntry& row : AmmoTable)
      if ((row.Flags & tech) != 0 && row.Name.trimmed() == name) return row.Id;
    const std::string collapsed = Collapsed(name);
    for (const EquipmentTableEntry& row : EquipmentTable)
      if ((row.Flags & tech) != 0 && Collapsed(row.Name.trimmed()) == collapsed) return row.Id;
    for (const AmmoTableEntry& row : AmmoTable)
      if ((row.Flags & tech) != 0 && Collapsed(row.Name.trimmed()) == collapsed) return row.Id;
    return -1;
  }

  void ReadEquipment(MECH_INFO_STRUCT_3& record, bool innerSphereDesign) {
    const Json* items = Field(design_, "Equipment", false, "");
    if (items == nullptr) return;
    if (!items->is_array()) return Fail("Equipment", "must be an array [...], not " + Shown(*items));
    if (items->size() > static_cast<std::size_t>(kEquipmentListSize))
      return Fail("Equipment", std::to_string(items->size()) + " items, where a design holds at most 53");
    for (std::size_t i = 0; i < items->size() && !Failed(); ++i) {
      const Json& item = (*items)[i];
      const std::string path = "Equipment[" + std::to_string(i + 1) + "]";
      if (!item.is_object()) return Fail(path, "an item is an object {...}, not " + Shown(item));
      KnownKeys(item, path + ".", {"Item", "Id", "Technology", "Location", "LocationValue", "SlotsInFirst"});
      const int id = ReadItemId(item, path, innerSphereDesign);
      const auto location = ReadItemLocation(item, path);
      if (Failed()) return;
      record.IE.EIL[i] = EquipmentInLocation3{static_cast<std::int16_t>(id), static_cast<std::int16_t>(*location)};
    }
  }

  int ReadItemId(const Json& item, const std::string& path, bool innerSphereDesign) {
    if (item.contains("Id")) return Fail(path + ".Id", "an item is named by \"Item\", not by an id"), -1;
    const auto name = Text(Field(item, "Item", true, path + "."), path + ".Item");
    bool innerSphere = innerSphereDesign;
    const std::array<std::string_view, 2> technologies{kInnerSphere, kClan};
    if (const auto technology = Word(Field(item, "Technology", false, path + "."), path + ".Technology", technologies))
      innerSphere = *technology == 0;
    if (!name || Failed()) return -1;
    const int id = IdNamed(*name, innerSphere);
    if (id < 0)
      Fail(path + ".Item", "no " + std::string(innerSphere ? kInnerSphere : kClan) +
                               " weapon, equipment or ammunition is named \"" + *name + "\"");
    return id;
  }

  std::optional<int> ReadItemLocation(const Json& item, const std::string& path) {
    if (item.contains("LocationValue"))
      return Fail(path + ".LocationValue", Shown(item["LocationValue"]) + " names no location; give \"Location\""),
             std::nullopt;
    std::array<std::string_view, kLocationCount> names{};
    for (int i = 0; i < kLocationCount; ++i) names[static_cast<std::size_t>(i)] = LocStrings[static_cast<std::size_t>(i)].Name;
    const auto index = Word(Field(item, "Location", true, path + "."), path + ".Location", names);
    if (!index) return std::nullopt;
    const bool split = LocLookup.SplitLocation(*index);
    const Json* first = Field(item, "SlotsInFirst", split, path + ".");
    if (!split) {
      if (first != nullptr) Fail(path + ".SlotsInFirst", "is given, but \"" + std::string(names[static_cast<std::size_t>(*index)]) + "\" is no split location");
      return *index;
    }
    const auto slots = Integer(first, path + ".SlotsInFirst", 1, 127);
    if (!slots) return std::nullopt;
    return *index | (*slots << 8);
  }

  void ReadUnusedEntries(MECH_INFO_STRUCT_3& record) {
    const Json* unused = Field(design_, "UnusedEntries", false, "");
    if (unused == nullptr) return;
    if (!unused->is_array()) return Fail("UnusedEntries", "must be an array [...], not " + Shown(*unused));
    const std::size_t used = static_cast<std::size_t>(record.IE.UsedCount());
    if (used + unused->size() > static_cast<std::size_t>(kEquipmentListSize))
      return Fail("UnusedEntries", "do not fit behind the equipment in the list of 53 entries");
    for (std::size_t i = 0; i < unused->size(); ++i) {
      const Json& pair = (*unused)[i];
      const std::string path = "UnusedEntries[" + std::to_string(i + 1) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
        return Fail(path, "must be a pair [id, location value] of whole numbers, not " + Shown(pair));
      const auto id = Integer(&pair[0], path, INT16_MIN, INT16_MAX);
      const auto location = Integer(&pair[1], path, INT16_MIN, INT16_MAX);
      if (!id || !location) return;
      // The list ends at its first empty entry; what stands behind it must begin with one.
      if (i == 0 && *id != kEmptyEntry) return Fail(path, "must begin with the empty id -1, not " + std::to_string(*id));
      record.IE.EIL[used + i] = EquipmentInLocation3{static_cast<std::int16_t>(*id), static_cast<std::int16_t>(*location)};
    }
  }

  const Json& design_;
  int number_;
  std::string label_;
  std::optional<std::string> error_;
};

}  // namespace

std::variant<MECH_INFO_STRUCT_3, std::string> DesignFromJson(const Json& design, int number) {
  return DesignReader(design, number).Read();
}

}  // namespace torva::cli
