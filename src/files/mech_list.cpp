#include "files/mech_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "model/mech_types.h"
#include "os/large_pages.h"
#include "os/parallel_work.h"

namespace torva {
namespace {

// Only a to z fold; accented letters of the code page stay as they are.
constexpr int FoldedByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? u - ('a' - 'A') : u;
}

constexpr int CompareNumbers(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int CompareMechNames(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = FoldedByte(a[i]) - FoldedByte(b[i]);
    if (d != 0) return d;
  }
  return CompareNumbers(static_cast<int>(a.size()), static_cast<int>(b.size()));
}

int CompareMechEntries(const MechListEntry& a, const MechListEntry& b, const SortKeys& keys) {
  int result = 0;
  for (const std::int8_t key : keys) {
    if (result != 0) break;
    switch (key < 0 ? -key : key) {
      case 1: result = CompareMechNames(a.MechName.view(), b.MechName.view()); break;
      case 2: result = CompareNumbers(a.MechTonnage, b.MechTonnage); break;
      case 3: result = CompareNumbers(a.MechType, b.MechType); break;
      default: continue;
    }
    if (key < 0) result = -result;
  }
  return result;
}

namespace {

// Names are packed into blocks of this size; a name never runs across the end of a block. Behind
// each block lie kNameReadable more bytes, so that every name has that many readable from its start.
constexpr int kBlockBits = 21;
constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
constexpr std::size_t kBlockCapacity = kBlockSize - kNameReadable;

// Sorting reads names and entries all over a few dozen megabytes; in large pages (where the system
// grants them) that costs far fewer address translations, so both come from os::AllocateBlock.
static_assert(kBlockSize >= os::kLargeBlock);
constexpr std::size_t kMaxBlocks = std::size_t{1} << (32 - kBlockBits);

typedef std::uint8_t LeadBytes __attribute__((vector_size(16)));
__extension__ typedef unsigned __int128 Lead128;

// The first 16 bytes of a name as the Lead holds them, the first byte highest: a to z folded, bytes
// past the name's end 0, all inverted for a descending key (255 - b).
Lead128 NameLead(const char* name, std::size_t length, bool descending) {
  constexpr LeadBytes kIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  LeadBytes bytes;
  std::memcpy(&bytes, name, sizeof bytes);
  const auto lower = reinterpret_cast<LeadBytes>(static_cast<LeadBytes>(bytes - 'a') < 26);
  bytes -= lower & ('a' - 'A');
  bytes &= reinterpret_cast<LeadBytes>(kIndex < static_cast<std::uint8_t>(length));
  if (descending) bytes = ~bytes;
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes, sizeof halves);
  static_assert(std::endian::native == std::endian::little);
  return Lead128{__builtin_bswap64(halves[0])} << 64 | __builtin_bswap64(halves[1]);
}

}  // namespace

PackedMechList::PackedMechList() = default;
PackedMechList::~PackedMechList() = default;
PackedMechList::PackedMechList(PackedMechList&&) noexcept = default;
PackedMechList& PackedMechList::operator=(PackedMechList&&) noexcept = default;

void PackedMechList::Reserve(std::size_t entries) { items_.reserve(entries); }

void PackedMechList::ReturnBlock::operator()(char* block) const { os::FreeBlock(block, kBlockSize); }

void PackedMechList::Add(std::string_view name, std::uint8_t tonnage, std::uint8_t mechType) {
  if (name.size() > 64) name = name.substr(0, 64);
  // Every entry has a place of its own, an empty name a byte, so that places order the entries as
  // the file does (ties under every key are listed so).
  const std::size_t room = std::max<std::size_t>(name.size(), 1);
  if (blocks_.empty() || blockUsed_ + room > kBlockCapacity) {
    if (blocks_.size() == kMaxBlocks) throw std::bad_alloc();
    blocks_.emplace_back(static_cast<char*>(os::AllocateBlock(kBlockSize)));
    // Left as it comes: reads of a fixed width from a name run on into the next names or unused
    // bytes, whose values are never used, and never past the block's end.
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, name.data(), name.size());
  Item item{};
  item.NameAt = static_cast<std::uint32_t>(((blocks_.size() - 1) << kBlockBits) | blockUsed_);
  item.Length = static_cast<std::uint8_t>(name.size());
  item.Tonnage = tonnage;
  item.MechType = mechType;
  items_.push_back(item);
  blockUsed_ += room;
}

std::string_view PackedMechList::Name(std::size_t i) const { return {NameStart(items_[i]), items_[i].Length}; }

PackedMechList::NameInLead PackedMechList::NameInLeadOf(const SortKeys& keys) {
  int free = 128;
  for (const std::int8_t key : keys) {
    const int kind = key < 0 ? -key : key;
    if (kind == 1) return {true, key < 0, static_cast<std::size_t>(free / 8)};
    if (kind == 2 || kind == 3) free -= 8;
  }
  return {};
}

PackedMechList::Lead128 PackedMechList::FirstLead(const SortKeys& keys, const Item& item) const {
  // Built high byte first in a 128-bit number, so that nothing goes through memory.
  Lead128 lead = 0;
  int free = 128;  // bits of the Lead not yet filled, from the low end
  for (const std::int8_t key : keys) {
    const int kind = key < 0 ? -key : key;
    if (kind == 1) {
      lead |= NameLead(NameStart(item), item.Length, key < 0) >> (128 - free);
      break;  // the rest of the name is not in the Lead, so nothing after it can be
    }
    if (kind != 2 && kind != 3) continue;
    const unsigned byte = kind == 2 ? item.Tonnage : item.MechType;
    free -= 8;
    lead |= Lead128{key < 0 ? 255u - byte : byte} << free;
  }
  return lead;
}

void PackedMechList::Sort(const SortKeys& keys) {
  // The order of CompareMechEntries, made fast for long lists: what is sorted is a 24-byte item
  // whose 16 bytes of Lead pack the leading keys, high byte first: a byte for a tonnage or type,
  // the first folded bytes of a name up to the end of the Lead (a shorter name pads with 0, which
  // sorts first as a name that ends first does); a descending key's bytes are inverted. The Lead
  // is a prefix of the full order, so sorting by it alone leaves only runs of equal Leads to be
  // put in order; SortTies does that by the next 16 bytes of the name, and so on.
  for (Item& item : items_) SetLead(item, FirstLead(keys, item));
  const auto name = NameInLeadOf(keys);
  SortStretch(keys, name, 0, items_.size(), name.BytesInLead);
}

PackedMechList PackedMechList::Dealt(std::vector<PackedMechList> parts, const SortKeys& keys, unsigned threads) {
  // The first half of a sample sort. Each part's items get their Leads (as in Sort) and are dealt
  // into buckets between splitters drawn from a sample of the Leads, so that equal Leads always
  // share a bucket and every Lead of a bucket sorts before every Lead of the next; the dealing
  // builds the joined list, bucket after bucket. Each bucket is then put in order on its own.
  PackedMechList joined;
  std::size_t blocks = 0, total = 0;
  for (const PackedMechList& part : parts) {
    blocks += part.blocks_.size();
    total += part.items_.size();
  }
  if (blocks > kMaxBlocks) throw std::bad_alloc();
  joined.keys_ = keys;
  const auto name = NameInLeadOf(keys);
  joined.nameOffset_ = name.BytesInLead;
  threads = std::max(1u, threads);
  if (total == 0) return joined;
  const auto partCount = static_cast<unsigned>(parts.size());
  os::RunOnThreads(partCount, [&](unsigned p) {
    for (Item& item : parts[p].items_) SetLead(item, parts[p].FirstLead(keys, item));
  });
  if (partCount == 1 && threads == 1) {
    // One bucket, sorted in place.
    joined.items_ = std::move(parts.front().items_);
    joined.blocks_ = std::move(parts.front().blocks_);
    joined.blockUsed_ = parts.front().blockUsed_;
    return joined;
  }
  // Where every Lead is the same (one family of names under a leading name key) the next bytes of
  // the names decide the order, as they do for a run of equal Leads in Sort: the buckets are
  // drawn by those.
  while (name.Present && AllLeadsEqualAndANameGoesOn(parts, joined.nameOffset_)) {
    os::RunOnThreads(partCount, [&](unsigned p) {
      for (Item& item : parts[p].items_)
        SetLead(item, parts[p].NameLeadFrom(item, joined.nameOffset_, name.Descending));
    });
    joined.nameOffset_ += sizeof(Lead128);
  }

  const Splitters splitters = Splitters::Sampled(parts, threads == 1 ? 1 : 4 * threads);
  // Each part's items are counted by bucket, then moved to their places: bucket by bucket, and
  // within a bucket the parts in their order, each part's items in theirs (file order).
  const std::size_t buckets = splitters.Buckets();
  std::vector<std::vector<std::size_t>> places(partCount, std::vector<std::size_t>(buckets));
  os::RunOnThreads(partCount, [&](unsigned p) {
    for (const Item& item : parts[p].items_) ++places[p][splitters.BucketOf(LeadOf(item))];
  });
  joined.bucketStart_.resize(buckets + 1);
  for (std::size_t b = 0, at = 0; b < buckets; ++b) {
    joined.bucketStart_[b] = at;
    for (unsigned p = 0; p < partCount; ++p) at += std::exchange(places[p][b], at);
    joined.bucketStart_[b + 1] = at;
  }
  joined.items_.resize(total);
  std::vector<std::uint32_t> blockShift(partCount);
  for (unsigned p = 0, before = 0; p < partCount; before += static_cast<unsigned>(parts[p].blocks_.size()), ++p)
    blockShift[p] = before << kBlockBits;
  os::RunOnThreads(partCount, [&](unsigned p) {
    for (Item item : parts[p].items_) {
      std::size_t& place = places[p][splitters.BucketOf(LeadOf(item))];
      item.NameAt += blockShift[p];
      joined.items_[place++] = item;
    }
    // Given back at once, while other parts are still being dealt.
    decltype(parts[p].items_)().swap(parts[p].items_);
  });
  joined.blocks_.reserve(blocks);
  for (PackedMechList& part : parts) {
    if (!part.blocks_.empty()) joined.blockUsed_ = part.blockUsed_;
    for (auto& block : part.blocks_) joined.blocks_.push_back(std::move(block));
  }
  return joined;
}

std::pair<std::size_t, std::size_t> PackedMechList::Bucket(std::size_t bucket) const {
  if (bucketStart_.empty()) return {0, items_.size()};
  return {bucketStart_[bucket], bucketStart_[bucket + 1]};
}

void PackedMechList::SortBucket(std::size_t bucket) {
  const auto [begin, end] = Bucket(bucket);
  SortStretch(keys_, NameInLeadOf(keys_), begin, end, nameOffset_);
}

bool PackedMechList::AllLeadsEqualAndANameGoesOn(const std::vector<PackedMechList>& parts, std::size_t nameOffset) {
  // Nearly always the second item already differs from the first. A stretch may hold no items.
  const auto filled =
      std::find_if(parts.begin(), parts.end(), [](const PackedMechList& part) { return !part.items_.empty(); });
  if (filled == parts.end()) return false;
  const Lead128 first = LeadOf(filled->items_.front());
  bool goesOn = false;
  for (const PackedMechList& part : parts) {
    for (const Item& item : part.items_) {
      if (LeadOf(item) != first) return false;
      goesOn = goesOn || item.Length > nameOffset;
    }
  }
  return goesOn;
}

PackedMechList::Splitters PackedMechList::Splitters::Sampled(const std::vector<PackedMechList>& parts,
                                                             std::size_t wanted) {
  constexpr std::size_t kSamplesPerBucket = 64;
  std::size_t total = 0;
  for (const PackedMechList& part : parts) total += part.items_.size();
  const std::size_t step = std::max<std::size_t>(1, total / (wanted * kSamplesPerBucket));
  std::vector<Lead128> sample;
  for (const PackedMechList& part : parts)
    for (std::size_t i = 0; i < part.items_.size(); i += step) sample.push_back(LeadOf(part.items_[i]));
  std::sort(sample.begin(), sample.end());
  Splitters splitters;
  for (std::size_t b = 1; b < wanted; ++b) splitters.sorted_.push_back(sample[b * sample.size() / wanted]);
  splitters.sorted_.erase(std::unique(splitters.sorted_.begin(), splitters.sorted_.end()), splitters.sorted_.end());
  splitters.count_ = splitters.sorted_.size();
  // Padded to one less than a power of two with the highest Lead there is, for BucketOf's halving.
  std::size_t padded = 1;
  while (padded < splitters.count_ + 1) padded *= 2;
  splitters.sorted_.resize(padded - 1, ~Lead128{0});
  return splitters;
}

std::size_t PackedMechList::Splitters::BucketOf(Lead128 lead) const {
  // The number of splitters at or below the Lead, found by halving without a branch: asked twice
  // for every item, where a mispredicted branch at each step would cost more than the rest.
  std::size_t at = 0;
  for (std::size_t step = (sorted_.size() + 1) / 2; step > 0; step /= 2)
    at += static_cast<std::size_t>(sorted_[at + step - 1] <= lead) * step;
  return std::min(at, count_);  // a Lead equal to the padding belongs in the last bucket
}

void PackedMechList::SortStretch(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end,
                                 std::size_t nameOffset) {
  SortByLead(std::span<Item>(items_).subspan(begin, end - begin));
  if (name.Present) {
    SortTies(keys, name, begin, end, nameOffset);
    return;
  }
  // Without a name key every key is in the Lead: equal Leads are entries equal under the keys,
  // which keep their order in the file (names are packed in file order).
  for (std::size_t i = begin; i < end;) {
    std::size_t j = i + 1;
    while (j < end && LeadOf(items_[j]) == LeadOf(items_[i])) ++j;
    std::sort(items_.begin() + static_cast<std::ptrdiff_t>(i), items_.begin() + static_cast<std::ptrdiff_t>(j),
              [](const Item& a, const Item& b) { return a.NameAt < b.NameAt; });
    i = j;
  }
}

void PackedMechList::SortByLead(std::span<Item> items, int byte) {
  // A radix sort, one byte of the Lead at a time from its top (an American flag sort: each item
  // is moved straight into its byte's bucket, in place). A comparison sort moves and compares each
  // of a million items some twenty times; this moves it once for each byte that tells items
  // apart, and a byte that all items of a bucket share costs one counting pass.
  constexpr std::size_t kSmall = 48;  // below this, a comparison sort is quicker
  const auto byteOf = [](const Item& item, int at) {
    const std::uint64_t half = at < 8 ? item.Lead : item.LeadRest;
    return static_cast<std::uint8_t>(half >> (56 - 8 * (at % 8)));
  };
  for (; byte < 16 && items.size() >= kSmall; ++byte) {
    std::array<std::size_t, 256> counts{};
    for (const Item& item : items) ++counts[byteOf(item, byte)];
    if (counts[byteOf(items.front(), byte)] == items.size()) continue;
    std::array<std::size_t, 256> next{}, ends{};
    for (std::size_t b = 0, at = 0; b < 256; ++b) {
      next[b] = at;
      at += counts[b];
      ends[b] = at;
    }
    for (std::size_t b = 0; b < 256; ++b) {
      while (next[b] < ends[b]) {
        Item item = items[next[b]];
        for (std::uint8_t to = byteOf(item, byte); to != b; to = byteOf(item, byte)) std::swap(item, items[next[to]++]);
        items[next[b]++] = item;
      }
    }
    for (std::size_t b = 0, at = 0; b < 256; at += counts[b], ++b)
      if (counts[b] > 1) SortByLead(items.subspan(at, counts[b]), byte + 1);
    return;
  }
  if (byte < 16) std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return LeadOf(a) < LeadOf(b); });
}

void PackedMechList::SortTies(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end,
                              std::size_t nameOffset) {
  for (std::size_t i = begin; i < end;) {
    std::size_t j = i + 1;
    while (j < end && LeadOf(items_[j]) == LeadOf(items_[i])) ++j;
    if (j - i > 1) SortRun(keys, name, i, j, nameOffset);
    i = j;
  }
}

void PackedMechList::SortRun(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end,
                             std::size_t nameOffset) {
  // Every name of the run agrees with the others in its first nameOffset bytes (folded).
  bool longer = false;
  for (std::size_t i = begin; i < end; ++i) longer = longer || items_[i].Length > nameOffset;
  if (!longer) {
    // The names are equal: the keys after the name decide, through the full comparison, and
    // entries equal under every key keep their order in the file.
    std::sort(items_.begin() + static_cast<std::ptrdiff_t>(begin), items_.begin() + static_cast<std::ptrdiff_t>(end),
              [&](const Item& a, const Item& b) {
                const int order = CompareItems(a, b, keys);
                return order != 0 ? order < 0 : a.NameAt < b.NameAt;
              });
    return;
  }
  // The run is put in order by the next 16 bytes of the name, fetched once per item rather than
  // once per comparison; a name that has ended pads with 0 as in the Lead.
  for (std::size_t i = begin; i < end; ++i) SetLead(items_[i], NameLeadFrom(items_[i], nameOffset, name.Descending));
  SortByLead(std::span<Item>(items_).subspan(begin, end - begin));
  SortTies(keys, name, begin, end, nameOffset + sizeof(Lead128));
}

PackedMechList::Lead128 PackedMechList::NameLeadFrom(const Item& item, std::size_t nameOffset, bool descending) const {
  return item.Length > nameOffset ? NameLead(NameStart(item) + nameOffset, item.Length - nameOffset, descending)
                                  : NameLead(NameStart(item), 0, descending);
}

const char* PackedMechList::NameStart(const Item& item) const {
  return blocks_[item.NameAt >> kBlockBits].get() + (item.NameAt & (kBlockSize - 1));
}

int PackedMechList::CompareItems(const Item& a, const Item& b, const SortKeys& keys) const {
  int result = 0;
  for (const std::int8_t key : keys) {
    if (result != 0) break;
    switch (key < 0 ? -key : key) {
      case 1: result = CompareMechNames({NameStart(a), a.Length}, {NameStart(b), b.Length}); break;
      case 2: result = CompareNumbers(a.Tonnage, b.Tonnage); break;
      case 3: result = CompareNumbers(a.MechType, b.MechType); break;
      default: continue;
    }
    if (key < 0) result = -result;
  }
  return result;
}

void SortMechEntries(std::span<MechListEntry> entries, const SortKeys& keys) {
  PackedMechList packed;
  packed.Reserve(entries.size());
  for (const MechListEntry& entry : entries) packed.Add(entry.MechName.view(), entry.MechTonnage, entry.MechType);
  packed.Sort(keys);
  for (std::size_t i = 0; i < packed.Size(); ++i) {
    MechListEntry& entry = entries[i];
    entry = MechListEntry{};
    const std::string_view name = packed.Name(i);
    std::copy(name.begin(), name.end(), entry.MechName.Chars);
    entry.MechTonnage = packed.Tonnage(i);
    entry.MechType = packed.MechType(i);
  }
}

std::string_view TechnologyName(int mechType) {
  // No record the programs write holds another type; a damaged one says so in the list.
  if (!IsMechType(mechType)) return "Unknown";
  return MechTypeShortName(mechType);
}

std::string FormatMechListLine(const MechListEntry& entry) {
  std::string line;
  AppendMechListLine(line, entry.MechName.view(), entry.MechTonnage, entry.MechType);
  return line;
}

void AppendMechListLine(std::string& out, std::string_view name, int tonnage, int mechType) {
  // Written straight into the output rather than through printf: listing a whole file formats one
  // line per record. Columns: the name padded to 21, a blank, the tonnage right-aligned in 3, a
  // blank, the technology padded to 12; a longer field pushes the rest along.
  char digits[12];
  const auto digitCount = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, tonnage).ptr - digits);
  const std::string_view technology = TechnologyName(mechType);
  const std::size_t nameWidth = std::max<std::size_t>(name.size(), 21);
  const std::size_t tonnageWidth = std::max<std::size_t>(digitCount, 3);
  const std::size_t technologyWidth = std::max<std::size_t>(technology.size(), 12);

  const std::size_t at = out.size();
  out.resize(at + nameWidth + 1 + tonnageWidth + 1 + technologyWidth, ' ');
  char* line = out.data() + at;
  std::memcpy(line, name.data(), name.size());
  line += nameWidth + 1;
  std::memcpy(line + tonnageWidth - digitCount, digits, digitCount);
  line += tonnageWidth + 1;
  std::memcpy(line, technology.data(), technology.size());
}

}  // namespace torva
