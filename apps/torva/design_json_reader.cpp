#include "design_json_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "design_json.h"
#include "design_json_words.h"
#include "json_pull.h"
#include "model/armor_allocation.h"
#include "model/mech_edit_session.h"
#include "model/locations.h"
#include "model/mech_types.h"
#include "text/ansi_text.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {

// A text of the input in a message: quoted, with every control character shown as '?'.
std::string Quoted(std::string_view utf8) { return "\"" + PrintableUtf8(utf8) + "\""; }

// Where in a design a value stands ("MechTonnage", "Armor.Head", "Equipment[3].Item"), kept as
// its pieces and made into text only for a fault.
struct FieldName {
  std::string_view Head;
  int Index = 0;  // from 1; 0: none
  std::string_view Member;
  FieldName(std::string_view head) : Head(head) {}  // NOLINT: a plain field converts
  FieldName(const char* head) : Head(head) {}       // NOLINT
  FieldName(std::string_view head, int index, std::string_view member) : Head(head), Index(index), Member(member) {}
  FieldName(std::string_view head, std::string_view member) : Head(head), Member(member) {}
  FieldName With(std::string_view member) const { return {Head, Index, member}; }
  std::string Text() const {
    std::string text(Head);
    if (Index > 0) text += "[" + std::to_string(Index) + "]";
    // A member may be an unknown key of the input.
    if (!Member.empty()) text += (text.empty() ? "" : ".") + PrintableUtf8(Member);
    return text;
  }
};

// One value as the text gave it, kept until the fields it depends on are known.
// Texts and numbers are views of the design's text, which stands in memory until it is interpreted.
struct RawValue {
  bool Given = false;
  JsonKind Kind = JsonKind::Null;
  JsonString String;
  JsonNumber Number;
  bool Flag = false;
  std::string Skipped;  // an object, array or null as a message shows it
  std::string_view Text() const { return String.View(); }  // a string's content
  // The value as a message shows it.
  std::string Shown() const {
    if (Kind == JsonKind::String) return Quoted(Text());
    if (Kind == JsonKind::Number) return std::string(Number.Text);
    if (Kind == JsonKind::Bool) return Flag ? "true" : "false";
    return Skipped;
  }
};

// Reads one scalar value; objects and arrays are skipped and kept only as shown.
bool ReadValue(JsonPull& in, RawValue& value) {
  value.Given = true;
  value.Kind = in.Peek();
  switch (value.Kind) {
    case JsonKind::String: return in.String(value.String);
    case JsonKind::Number: return in.Number(value.Number);
    case JsonKind::Bool: return in.Bool(value.Flag);
    default: return in.Skip(&value.Skipped);
  }
}

// Whether a key is the form's key `word`. Most keys of an object differ in length or in their first
// letter, so this rarely compares more (keys are looked up tens of times for every design).
bool IsKey(std::string_view word, std::string_view key) {
  return word.size() == key.size() && word[0] == key[0] && word == key;
}

// One of the keys of an object of the form, named in the code: found among them when compiled, so
// that a misspelt key is no program.
template <const auto& Keys>
struct FormKey {
  std::size_t Index;
  std::string_view Name;
  consteval FormKey(const char* name) : Index(Find(name)), Name(Keys[Index]) {}  // NOLINT: a key is named as a text

 private:
  static consteval std::size_t Find(std::string_view name) {
    for (std::size_t i = 0; i < Keys.size(); ++i)
      if (Keys[i] == name) return i;
    throw "not a key of this object of the form";
  }
};

// The keys of one object of the form, and the values given for them.
template <const auto& Keys>
struct RawObject {
  static constexpr std::size_t N = std::size(Keys);
  std::array<RawValue, N> Values;
  std::size_t Expected = 0;  // the place after the key read last: keys mostly come in the form's order

  // The place of a key among the object's, N when it is none of them.
  std::size_t Find(std::string_view key) const {
    std::size_t i = 0;
    while (i < N && !IsKey(Keys[i], key)) ++i;
    return i;
  }
  RawValue& operator[](FormKey<Keys> key) { return Values[key.Index]; }
  const RawValue& operator[](FormKey<Keys> key) const { return Values[key.Index]; }
  void Clear() {
    for (RawValue& value : Values) value.Given = false;
    Expected = 0;
  }
};

constexpr std::array<std::string_view, 19> kDesignKeys = {
    "MechName", "MechType", "Technology", "RulesLevel", "MechTonnage", "WalkingMP", "NumHeatSinks",
    "DoubleHeatSinks", "XLEngine", "EndoSteel", "TSM", "MASC", "MASCLocation", "Armor", "Actuators",
    "Equipment", "UnusedEntries", "UnreadFlags", "Marker"};
// The place of each option among the design's keys (an option that is none fails to compile).
constexpr auto kOptionPlaces = [] {
  std::array<std::size_t, std::size(kOptions)> places{};
  for (std::size_t i = 0; i < places.size(); ++i) {
    places[i] = static_cast<std::size_t>(std::ranges::find(kDesignKeys, kOptions[i].Key) - kDesignKeys.begin());
    if (places[i] == kDesignKeys.size()) throw "an option that is no key of the design";
  }
  return places;
}();
// The armour and actuator keys are the writer's own (design_json_words.h), the armour's behind its kind.
constexpr auto kArmorKeys = [] {
  std::array<std::string_view, 1 + std::size(kArmorFields)> keys{"Kind"};
  for (std::size_t i = 0; i < std::size(kArmorFields); ++i) keys[i + 1] = kArmorFields[i].Key;
  return keys;
}();
constexpr auto kActuatorKeys = [] {
  std::array<std::string_view, std::size(kActuators)> keys{};
  for (std::size_t i = 0; i < std::size(kActuators); ++i) keys[i] = kActuators[i].Key;
  return keys;
}();
constexpr std::array<std::string_view, 6> kItemKeys = {"Item", "Id", "Technology", "Location", "LocationValue",
                                                       "SlotsInFirst"};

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

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// The Id of each row by its name, per technology (equipment first, then ammunition), exact names
// and names with their runs of blanks made one.
class CatalogueNames {
 public:
  CatalogueNames() {
    for (int tech = 0; tech < 2; ++tech) {
      const std::uint16_t flag = tech == 0 ? InnerSphereTech : ClanTech;
      for (const EquipmentTableEntry& row : EquipmentTable) Add(tech, row.Name.trimmed(), row.Flags, flag, row.Id);
      for (const AmmoTableEntry& row : AmmoTable) Add(tech, row.Name.trimmed(), row.Flags, flag, row.Id);
    }
  }
  int IdNamed(std::string_view name, bool innerSphere) const {
    const int tech = innerSphere ? 0 : 1;
    if (const auto it = exact_[tech].find(name); it != exact_[tech].end()) return it->second;
    if (const auto it = collapsed_[tech].find(Collapsed(name)); it != collapsed_[tech].end()) return it->second;
    return -1;
  }

 private:
  void Add(int tech, std::string_view name, std::uint16_t flags, std::uint16_t flag, int id) {
    if ((flags & flag) == 0) return;
    exact_[tech].emplace(std::string(name), id);  // the first row of a name wins
    collapsed_[tech].emplace(Collapsed(name), id);
  }
  NameMap exact_[2], collapsed_[2];
};

const CatalogueNames& Names() {
  static const CatalogueNames names;
  return names;
}

}  // namespace

struct DesignJsonReader::Raw {
  struct Item {
    RawObject<kItemKeys> Fields;
    std::string NotObject;  // shown, when the item is no object
  };
  struct Pair {
    RawValue Id, Location;
    std::string NotPair;  // shown, when the member is no pair of numbers
  };

  RawObject<kDesignKeys> Design;
  RawObject<kArmorKeys> Armor;
  RawObject<kActuatorKeys> Actuators;
  std::vector<Item> Items;
  std::size_t ItemCount = 0;
  std::vector<Pair> Unused;
  std::size_t UnusedCount = 0;
  std::vector<std::string> Faults;  // (field, why) as "field: why", before the label is known
  JsonString Key;

  void Fail(const FieldName& field, const std::string& why) {
    const std::string name = field.Text();
    Faults.push_back(name.empty() ? why : name + ": " + why);
  }

  void Clear() {
    Design.Clear();
    Armor.Clear();
    Actuators.Clear();
    ItemCount = UnusedCount = 0;
    Faults.clear();
  }

  // Reads the members of an object of the form: unknown and repeated keys are faults, and their
  // values are skipped.
  template <const auto& Keys, typename Nested>
  bool ReadObject(JsonPull& in, RawObject<Keys>& object, const FieldName& path, Nested nested) {
    if (!in.Enter('{')) return false;
    while (in.More('}')) {
      // The key after the one before is looked for first, in the text itself: a design written
      // in the form's order finds each key at once.
      std::size_t at = object.Expected;
      if (at >= object.N || !in.KeyIs(Keys[at])) {
        if (in.Failed() || !in.Key(Key)) return false;
        at = object.Find(Key.View());
      }
      object.Expected = at + 1;
      if (at == object.N) {
        Fail(path.With(Key.View()), "is not a field of the form (a typing error?)");
        if (!in.Skip()) return false;
        continue;
      }
      RawValue& value = object.Values[at];
      if (value.Given) {
        Fail(path.With(Keys[at]), "is given twice");
        if (!in.Skip()) return false;
        continue;
      }
      if (!nested(Keys[at], value)) return false;
    }
    return !in.Failed();
  }

  bool ReadDesign(JsonPull& in) {
    return ReadObject(in, Design, FieldName(""), [&](std::string_view key, RawValue& value) {
      const JsonKind kind = in.Peek();
      const bool object = kind == JsonKind::Object, array = kind == JsonKind::Array;
      const bool nested = (object && (key == "Armor" || key == "Actuators")) ||
                          (array && (key == "Equipment" || key == "UnusedEntries"));
      if (!nested) return ReadValue(in, value);
      value.Given = true;
      value.Kind = kind;
      if (key == "Armor") return ReadSub(in, Armor, FieldName("Armor"));
      if (key == "Actuators") return ReadSub(in, Actuators, FieldName("Actuators"));
      if (key == "Equipment") return ReadItems(in);
      return ReadUnused(in);
    });
  }

  template <const auto& Keys>
  bool ReadSub(JsonPull& in, RawObject<Keys>& object, const FieldName& path) {
    return ReadObject(in, object, path, [&](std::string_view, RawValue& value) { return ReadValue(in, value); });
  }

  bool ReadItems(JsonPull& in) {
    if (!in.Enter('[')) return false;
    while (in.More(']')) {
      if (ItemCount == Items.size()) Items.emplace_back();
      Item& item = Items[ItemCount++];
      item.Fields.Clear();
      item.NotObject.clear();
      const FieldName path("Equipment", static_cast<int>(ItemCount), "");
      if (in.Peek() != JsonKind::Object) {
        if (!in.Skip(&item.NotObject)) return false;
        if (item.NotObject.empty()) item.NotObject = "null";
        continue;
      }
      if (!ReadSub(in, item.Fields, path)) return false;
    }
    return !in.Failed();
  }

  bool ReadUnused(JsonPull& in) {
    if (!in.Enter('[')) return false;
    while (in.More(']')) {
      if (UnusedCount == Unused.size()) Unused.emplace_back();
      Pair& pair = Unused[UnusedCount++];
      pair.NotPair.clear();
      pair.Id.Given = pair.Location.Given = false;
      if (in.Peek() != JsonKind::Array) {
        if (!in.Skip(&pair.NotPair)) return false;
        continue;
      }
      int members = 0;
      if (!in.Enter('[')) return false;
      while (in.More(']')) {
        RawValue scratch;
        RawValue& value = members == 0 ? pair.Id : members == 1 ? pair.Location : scratch;
        if (!ReadValue(in, value)) return false;
        ++members;
      }
      if (in.Failed()) return false;
      if (members != 2 || pair.Id.Kind != JsonKind::Number || pair.Location.Kind != JsonKind::Number)
        pair.NotPair = "[" + (members > 0 ? pair.Id.Shown() : "") + (members > 1 ? ", " + pair.Location.Shown() : "") +
                       (members > 2 ? ", ...]" : "]");
    }
    return !in.Failed();
  }
};

namespace {

// Turns the values read into a record, with a fault for each one that is wrong.
class DesignInterpreter {
 public:
  explicit DesignInterpreter(DesignJsonReader::Raw& raw) : raw_(raw) {}

  MECH_INFO_STRUCT_3 Record() {
    MECH_INFO_STRUCT_3 record;
    record.IE = EquipmentList();
    ReadName(record);
    std::array<std::string_view, kMechTypes> types{};
    for (int t = 0; t < kMechTypes; ++t) types[static_cast<std::size_t>(t)] = MechTypeLongName(t);
    const auto type = Word(Required("MechType"), "MechType", types);
    if (type) record.MechType = static_cast<std::uint8_t>(*type);
    const bool innerSphere = type ? IsInnerSphereType(*type) : true;
    if (type) {
      const std::array<std::string_view, 2> technologies{kInnerSphereWord, kClanWord};
      const auto technology = Word(Optional("Technology"), "Technology", technologies);
      if (technology && (*technology == 0) != innerSphere)
        Fail("Technology", Quoted(TechnologyWord(*technology == 0)) + " is not the technology of a " +
                               std::string(MechTypeLongName(*type)));
    }
    const int marker = Integer(Optional("Marker"), "Marker", 0, 255).value_or(kCurrentMarker);
    record.Marker = static_cast<std::uint8_t>(marker);
    if (const auto level = Word(Required("RulesLevel"), "RulesLevel", kLevelWords)) {
      // A record of the converter's marker carries no rules level; it is read as level 3.
      if (marker > kConvertedMarker)
        record.MechFlags = static_cast<std::uint16_t>(record.MechFlags | ((*level + 1) << kRulesLevelShift));
      else if (*level != 2)
        Fail("RulesLevel", Quoted(kLevelWords[*level]) + ", but a record of marker " + std::to_string(marker) +
                               " carries no rules level and is read as \"Level 3\"");
    }
    if (const auto tonnage = Integer(Required("MechTonnage"), "MechTonnage", kMinTonnage, kMaxTonnage)) {
      if (*tonnage % kTonnageStep != 0) Fail("MechTonnage", std::to_string(*tonnage) + " is not a multiple of 5");
      record.MechTonnage = static_cast<std::uint8_t>(*tonnage);
    }
    if (const auto walking = Integer(Required("WalkingMP"), "WalkingMP", 1, kMaxEngineRating / kMinTonnage)) {
      record.WalkingMP = static_cast<std::uint8_t>(*walking);
      if (record.MechTonnage * *walking > kMaxEngineRating)
        Fail("WalkingMP", std::to_string(*walking) + " gives an engine rating of " +
                              std::to_string(record.MechTonnage * *walking) + ", above 400");
    }
    if (const auto sinks = Integer(Required("NumHeatSinks"), "NumHeatSinks", kMinHeatSinks, kMaxHeatSinks))
      record.NumHeatSinks = static_cast<std::uint8_t>(*sinks);
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
      if (const auto on = Boolean(Given(raw_.Design.Values[kOptionPlaces[i]]), kOptions[i].Key))
        SetFlag(record, kOptions[i].Bit, *on);
    ReadMASCLocation(record);
    ReadArmor(record);
    ReadActuators(record, type && IsFourLeggedType(*type));
    ReadEquipment(record, innerSphere);
    ReadUnusedEntries(record);
    if (const auto unread = Integer(Optional("UnreadFlags"), "UnreadFlags", 0, 0xFFFF)) {
      if ((*unread & ~UnreadFlagBits(marker)) != 0)
        Fail("UnreadFlags", std::to_string(*unread) + " holds bits that the form gives by name");
      else
        record.MechFlags = static_cast<std::uint16_t>(record.MechFlags | *unread);
    }
    return record;
  }

 private:
  void Fail(const FieldName& field, const std::string& why) { raw_.Fail(field, why); }

  using DesignKey = FormKey<kDesignKeys>;
  static const RawValue* Given(const RawValue& value) { return value.Given ? &value : nullptr; }
  const RawValue* Optional(DesignKey key) const { return Given(raw_.Design[key]); }
  const RawValue* Required(DesignKey key) {
    const RawValue* value = Optional(key);
    if (value == nullptr) Fail(key.Name, "is missing");
    return value;
  }

  std::optional<int> Integer(const RawValue* value, const FieldName& field, long long low, long long high) {
    if (value == nullptr) return std::nullopt;
    if (value->Kind != JsonKind::Number || !value->Number.Integer) {
      Fail(field, "must be a whole number, not " + value->Shown());
      return std::nullopt;
    }
    if (!value->Number.Fits || value->Number.Value < low || value->Number.Value > high) {
      Fail(field, value->Shown() + " is outside " + std::to_string(low) + " to " + std::to_string(high));
      return std::nullopt;
    }
    return static_cast<int>(value->Number.Value);
  }

  std::optional<bool> Boolean(const RawValue* value, const FieldName& field) {
    if (value == nullptr) return std::nullopt;
    if (value->Kind != JsonKind::Bool) {
      Fail(field, "must be true or false, not " + value->Shown());
      return std::nullopt;
    }
    return value->Flag;
  }

  std::optional<std::string_view> Text(const RawValue* value, const FieldName& field) {
    if (value == nullptr) return std::nullopt;
    if (value->Kind != JsonKind::String) {
      Fail(field, "must be a text in quotes, not " + value->Shown());
      return std::nullopt;
    }
    return value->Text();
  }

  // The position of the word in the list, or nothing (with the words that would do).
  template <typename Words>
  std::optional<int> Word(const RawValue* value, const FieldName& field, const Words& words) {
    const auto text = Text(value, field);
    if (!text) return std::nullopt;
    int i = 0;
    for (std::string_view word : words) {
      if (word == *text) return i;
      ++i;
    }
    std::string choices;
    for (std::string_view word : words) choices += (choices.empty() ? "" : ", ") + Quoted(word);
    Fail(field, value->Shown() + " is none of " + choices);
    return std::nullopt;
  }

  static void SetFlag(MECH_INFO_STRUCT_3& record, std::uint16_t bit, bool on) {
    record.MechFlags = static_cast<std::uint16_t>(on ? (record.MechFlags | bit) : (record.MechFlags & ~bit));
  }

  // Puts a text into a field of the mech file's code page, which holds at most N bytes.
  template <std::size_t N>
  void StoreText(std::string_view utf8, const FieldName& field, FixedText<N>& into) {
    // Plain ASCII, nearly every text, stands the same in the code page.
    if (utf8.size() <= N && std::all_of(utf8.begin(), utf8.end(), [](char c) { return c > 0; })) {
      std::copy(utf8.begin(), utf8.end(), into.Chars);
      return;
    }
    const std::string stored = Utf8ToAnsi(utf8);
    if (stored.find('\0') != std::string::npos) return Fail(field, "holds a NUL character");
    if (AnsiToUtf8(stored) != utf8)
      return Fail(field, Quoted(utf8) + " holds a character that the mech file's code page cannot hold");
    if (stored.size() > N)
      return Fail(field, Quoted(utf8) + " is " + std::to_string(stored.size()) + " characters long, above " +
                             std::to_string(N));
    std::copy(stored.begin(), stored.end(), into.Chars);
  }

  void ReadName(MECH_INFO_STRUCT_3& record) {
    const auto name = Text(Required("MechName"), "MechName");
    if (!name) return;
    if (name->empty()) return Fail("MechName", "is empty, and saving refuses a design without a name");
    // 64 fill the field with no end mark, as the converter may leave a long old name.
    StoreText(*name, "MechName", record.MechName);
  }

  void ReadMASCLocation(MECH_INFO_STRUCT_3& record) {
    const RawValue* value = Optional("MASCLocation");
    if ((record.MechFlags & MF_MASC) != 0 && value == nullptr)
      return Fail("MASCLocation", "is missing: a design with MASC says where it is");
    const auto text = Text(value, "MASCLocation");
    if (!text) return;
    // Stored as given: without MASC nothing reads it, and with MASC the rules judge it.
    StoreText(*text, "MASCLocation", record.MASCLocation);
  }

  void ReadArmor(MECH_INFO_STRUCT_3& record) {
    const RawValue* armor = Optional("Armor");
    if (armor == nullptr) return;
    if (armor->Kind != JsonKind::Object) return Fail("Armor", "must be an object {...}, not " + armor->Shown());
    std::array<std::string_view, kArmorKinds> kinds{};
    for (int k = 0; k < kArmorKinds; ++k) kinds[static_cast<std::size_t>(k)] = ArmorKindName(k);
    const RawValue& kindValue = raw_.Armor["Kind"];
    if (const auto kind = Word(kindValue.Given ? &kindValue : nullptr, "Armor.Kind", kinds)) {
      SetFlag(record, MF_ARMOR_TYPE_LOW, (*kind & 1) != 0);
      SetFlag(record, MF_ARMOR_TYPE_HIGH, (*kind & 2) != 0);
    }
    // The armour's keys are its kind's and then those of kArmorFields, in their order.
    for (std::size_t i = 0; i < std::size(kArmorFields); ++i) {
      const ArmorField& field = kArmorFields[i];
      if (const auto points = Integer(Given(raw_.Armor.Values[i + 1]), FieldName("Armor", field.Key), 0, 255))
        record.Armor.*field.Field = static_cast<std::uint8_t>(*points);
    }
  }

  void ReadActuators(MECH_INFO_STRUCT_3& record, bool fourLegged) {
    // A new two-legged design has all six; four legs have none.
    if (!fourLegged) record.MechFlags = static_cast<std::uint16_t>(record.MechFlags | kActuatorBits);
    const RawValue* actuators = Optional("Actuators");
    if (actuators == nullptr) return;
    if (actuators->Kind != JsonKind::Object) return Fail("Actuators", "must be an object {...}, not " + actuators->Shown());
    // The actuators' keys are those of kActuators, in their order.
    for (std::size_t i = 0; i < std::size(kActuators); ++i) {
      const FlagField& actuator = kActuators[i];
      if (const auto on = Boolean(Given(raw_.Actuators.Values[i]), FieldName("Actuators", actuator.Key)))
        SetFlag(record, actuator.Bit, *on);
    }
  }

  void ReadEquipment(MECH_INFO_STRUCT_3& record, bool innerSphereDesign) {
    const RawValue* items = Optional("Equipment");
    if (items == nullptr) return;
    if (items->Kind != JsonKind::Array) return Fail("Equipment", "must be an array [...], not " + items->Shown());
    if (raw_.ItemCount > static_cast<std::size_t>(kEquipmentListSize))
      return Fail("Equipment", std::to_string(raw_.ItemCount) + " items, where a design holds at most 53");
    for (std::size_t i = 0; i < raw_.ItemCount; ++i) {
      const DesignJsonReader::Raw::Item& item = raw_.Items[i];
      const FieldName path("Equipment", static_cast<int>(i + 1), "");
      if (!item.NotObject.empty()) {
        Fail(path, "an item is an object {...}, not " + item.NotObject);
        continue;
      }
      const auto id = ReadItemId(item, path, innerSphereDesign);
      const auto location = ReadItemLocation(item, path);
      if (id && location)
        record.IE.EIL[i] = EquipmentInLocation3{static_cast<std::int16_t>(*id), static_cast<std::int16_t>(*location)};
    }
  }

  static const RawValue* Member(const DesignJsonReader::Raw::Item& item, FormKey<kItemKeys> key) {
    return Given(item.Fields[key]);
  }

  std::optional<int> ReadItemId(const DesignJsonReader::Raw::Item& item, const FieldName& path, bool innerSphereDesign) {
    // An id the catalogue lacks, as a damaged or converted record holds it; the rules judge it.
    if (const RawValue* id = Member(item, "Id")) {
      if (Member(item, "Item") != nullptr || Member(item, "Technology") != nullptr)
        return Fail(path.With("Id"), "is given together with \"Item\" or \"Technology\""), std::nullopt;
      return Integer(id, path.With("Id"), INT16_MIN, INT16_MAX);
    }
    const RawValue* nameValue = Member(item, "Item");
    if (nameValue == nullptr) Fail(path.With("Item"), "is missing");
    const auto name = Text(nameValue, path.With("Item"));
    bool innerSphere = innerSphereDesign;
    const std::array<std::string_view, 2> technologies{kInnerSphereWord, kClanWord};
    const RawValue* technologyValue = Member(item, "Technology");
    const auto technology = Word(technologyValue, path.With("Technology"), technologies);
    if (technology) innerSphere = *technology == 0;
    if (!name || (technologyValue != nullptr && !technology)) return std::nullopt;
    const int id = Names().IdNamed(*name, innerSphere);
    if (id < 0)
      Fail(path.With("Item"), "no " + std::string(TechnologyWord(innerSphere)) +
                               " weapon, equipment or ammunition is named " + nameValue->Shown());
    if (id < 0) return std::nullopt;
    return id;
  }

  std::optional<int> ReadItemLocation(const DesignJsonReader::Raw::Item& item, const FieldName& path) {
    const RawValue* first = Member(item, "SlotsInFirst");
    if (const RawValue* given = Member(item, "LocationValue")) {
      // Kept as it is: a count that only a split location reads, or a value that names no location
      // (the converter's mark of an old location text it did not know), which the rules judge.
      const auto value = Integer(given, path.With("LocationValue"), INT16_MIN, INT16_MAX);
      if (!value) return std::nullopt;
      if (Member(item, "Location") != nullptr || first != nullptr)
        return Fail(path.With("LocationValue"), "is given together with \"Location\" or \"SlotsInFirst\""), std::nullopt;
      return *value;
    }
    const RawValue* where = Member(item, "Location");
    if (where == nullptr) return Fail(path.With("Location"), "is missing"), std::nullopt;
    // The table's own lookup first; the list of names only for the message.
    std::optional<int> index;
    if (where->Kind == JsonKind::String) {
      if (const int found = LocLookup.IndexFromName(where->Text()); found >= 0) index = found;
    }
    if (!index) {
      std::array<std::string_view, kLocationCount> names{};
      for (int i = 0; i < kLocationCount; ++i) names[static_cast<std::size_t>(i)] = LocStrings[static_cast<std::size_t>(i)].Name;
      index = Word(where, path.With("Location"), names);
    }
    if (!index) return std::nullopt;
    const bool split = LocLookup.SplitLocation(*index);
    if (!split) {
      if (first != nullptr)
        Fail(path.With("SlotsInFirst"), "is given, but " + Quoted(LocLookup.NameFromIndex(*index)) +
                                         " is no split location");
      return first == nullptr ? std::optional<int>(*index) : std::nullopt;
    }
    if (first == nullptr) return Fail(path.With("SlotsInFirst"), "is missing"), std::nullopt;
    // A converted split placement counts no slots in its first location.
    const auto slots = Integer(first, path.With("SlotsInFirst"), 0, 127);
    if (!slots) return std::nullopt;
    return *index | (*slots << 8);
  }

  void ReadUnusedEntries(MECH_INFO_STRUCT_3& record) {
    const RawValue* unused = Optional("UnusedEntries");
    if (unused == nullptr) return;
    if (unused->Kind != JsonKind::Array) return Fail("UnusedEntries", "must be an array [...], not " + unused->Shown());
    const std::size_t used = static_cast<std::size_t>(record.IE.UsedCount());
    if (used + raw_.UnusedCount > static_cast<std::size_t>(kEquipmentListSize))
      return Fail("UnusedEntries", "do not fit behind the equipment in the list of 53 entries");
    for (std::size_t i = 0; i < raw_.UnusedCount; ++i) {
      const DesignJsonReader::Raw::Pair& pair = raw_.Unused[i];
      const FieldName path("UnusedEntries", static_cast<int>(i + 1), "");
      if (!pair.NotPair.empty()) return Fail(path, "must be a pair [id, location value] of whole numbers, not " + pair.NotPair);
      const auto id = Integer(&pair.Id, path, INT16_MIN, INT16_MAX);
      const auto location = Integer(&pair.Location, path, INT16_MIN, INT16_MAX);
      if (!id || !location) return;
      // The list ends at its first empty entry; what stands behind it must begin with one.
      if (i == 0 && *id != kEmptyEntry) return Fail(path, "must begin with the empty id -1, not " + std::to_string(*id));
      record.IE.EIL[used + i] = EquipmentInLocation3{static_cast<std::int16_t>(*id), static_cast<std::int16_t>(*location)};
    }
  }

  DesignJsonReader::Raw& raw_;
};

}  // namespace

DesignJsonReader::DesignJsonReader() : raw_(std::make_unique<Raw>()) {}
DesignJsonReader::~DesignJsonReader() = default;

std::string DesignRead::Label() const {
  std::string label = "design " + std::to_string(Number);
  if (Name) label += " " + Quoted(*Name);
  return label;
}

bool DesignJsonReader::Read(JsonPull& in, int number, DesignRead& design) {
  Raw& raw = *raw_;
  raw.Clear();
  design.Faults.clear();
  design.Number = number;
  if (in.Peek() != JsonKind::Object) {
    design.Name.reset();
    std::string shown;
    if (!in.Skip(&shown)) return false;
    design.Faults.push_back(design.Label() + ": a design is an object {...}, not " + shown);
    return true;
  }
  if (!raw.ReadDesign(in)) return false;
  // Assigned over the last design's name, so that its room is used again.
  if (const RawValue& name = raw.Design["MechName"]; name.Given && name.Kind == JsonKind::String)
    design.Name = name.Text();
  else
    design.Name.reset();
  design.Record = DesignInterpreter(raw).Record();
  if (raw.Faults.empty()) return true;
  const std::string label = design.Label();
  for (const std::string& fault : raw.Faults) design.Faults.push_back(label + ": " + fault);
  return true;
}

std::variant<MECH_INFO_STRUCT_3, std::string> DesignFromJsonText(std::string_view text, int number) {
  JsonPull in(text);
  DesignJsonReader reader;
  DesignRead design;
  if (!reader.Read(in, number, design)) return "not JSON: " + in.Error();
  if (!in.AtEnd()) return in.Failed() ? "not JSON: " + in.Error() : "more than one value";
  if (design.Faults.empty()) return design.Record;
  std::string lines;
  for (const std::string& fault : design.Faults) lines += (lines.empty() ? "" : "\n") + fault;
  return lines;
}

}  // namespace torva::cli
