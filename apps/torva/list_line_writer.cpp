#include "list_line_writer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "commands.h"
#include "files/mech_list.h"

namespace torva::cli {
namespace {

typedef std::int8_t SignedBytes16 __attribute__((vector_size(16)));

constexpr std::size_t kBufferSize = std::size_t{1} << 18;
// The longest line the quick path writes, with the copies that run past its end: a 64-byte name,
// 32 bytes of padding from its end, the tonnage and the technology in 16-byte pieces.
constexpr std::size_t kMostPerLine = 64 + 32 + 4 + 16;

// Whether the first `length` bytes (at most 64) are all printable ASCII, 0x20 to 0x7E, 16 at a time.
bool PrintableAscii(const char* name, std::size_t length) {
  constexpr SignedBytes16 kIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (std::size_t at = 0; at < length; at += 16) {
    SignedBytes16 chunk;
    std::memcpy(&chunk, name + at, sizeof chunk);
    // Bytes from 0x80 are negative as signed bytes, so two signed comparisons cover the range.
    const auto printable = (chunk > 0x1F) & (chunk < 0x7F);
    const auto inName = kIndex < static_cast<std::int8_t>(length - at > 16 ? 16 : length - at);
    const auto bad = inName & ~printable;
    std::uint64_t halves[2];
    std::memcpy(halves, &bad, sizeof halves);
    if ((halves[0] | halves[1]) != 0) return false;
  }
  return true;
}

// " " and the tonnage right-aligned in 3, for every tonnage a record can hold.
struct TonnageTexts {
  std::array<std::array<char, 4>, 256> text{};
  TonnageTexts() {
    for (int t = 0; t < 256; ++t) {
      std::string line;
      AppendMechListLine(line, "", t, 0);
      std::memcpy(text[static_cast<std::size_t>(t)].data(), line.data() + 21, 4);
    }
  }
};

// " ", the technology padded to 12 (a longer one as it is) and the line's end, for every type.
struct TechnologyTexts {
  std::array<std::array<char, 16>, 256> text{};
  std::array<std::uint8_t, 256> length{};
  TechnologyTexts() {
    for (int type = 0; type < 256; ++type) {
      std::string line;
      AppendMechListLine(line, "", 0, type);
      std::string tail = line.substr(25) + "\n";
      if (tail.size() > 16) std::abort();  // a technology name this table was not made for
      std::memcpy(text[static_cast<std::size_t>(type)].data(), tail.data(), tail.size());
      length[static_cast<std::size_t>(type)] = static_cast<std::uint8_t>(tail.size());
    }
  }
};

const TonnageTexts& Tonnages() {
  static const TonnageTexts texts;
  return texts;
}

const TechnologyTexts& Technologies() {
  static const TechnologyTexts texts;
  return texts;
}

}  // namespace

ListLineWriter::ListLineWriter(std::FILE* out)
    : out_(out), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize + kMostPerLine)) {}

ListLineWriter::ListLineWriter(LineText& into)
    : into_(&into), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize + kMostPerLine)) {}

ListLineWriter::~ListLineWriter() {
  // Reached while an exception for exhausted memory is on its way, appending to memory can fail
  // again; a writer into memory is flushed by its user before it goes.
  try {
    Flush();
  } catch (const std::bad_alloc&) {
  }
}

void ListLineWriter::Add(std::string_view name, int tonnage, int mechType) {
  if (used_ >= kBufferSize) Flush();
  const std::size_t length = name.size();
  const auto ton = static_cast<std::size_t>(tonnage), type = static_cast<std::size_t>(mechType);
  if (length > 64 || ton > 255 || type > 255 || !PrintableAscii(name.data(), length)) {
    line_.clear();
    AppendListLine(line_, name, tonnage, mechType, scratch_);
    // A converted line is a few hundred bytes at most, far less than the buffer.
    if (used_ + line_.size() > kBufferSize + kMostPerLine) Flush();
    std::memcpy(buffer_.get() + used_, line_.data(), line_.size());
    used_ += line_.size();
    return;
  }
  // Fixed-size copies: the name field whole, then blanks from the name's end over the padding to
  // 21, then the tonnage and the technology, each landing where the last one's text ended.
  char* line = buffer_.get() + used_;
  std::memcpy(line, name.data(), 64);
  std::memset(line + length, ' ', 32);
  line += length < 21 ? 21 : length;
  std::memcpy(line, Tonnages().text[ton].data(), 4);
  line += 4;
  std::memcpy(line, Technologies().text[type].data(), 16);
  line += Technologies().length[type];
  used_ = static_cast<std::size_t>(line - buffer_.get());
}

void ListLineWriter::Flush() {
  if (used_ > 0 && out_ != nullptr) std::fwrite(buffer_.get(), 1, used_, out_);
  if (used_ > 0 && into_ != nullptr) into_->append(buffer_.get(), used_);
  used_ = 0;
}

}  // namespace torva::cli
