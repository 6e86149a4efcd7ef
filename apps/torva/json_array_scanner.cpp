#include "json_array_scanner.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "json_pull.h"

namespace torva::cli {
namespace {

// A design is a few kilobytes; a member larger than this is no design, and memory stays bounded.
constexpr std::size_t kLargestMember = 64 << 20;

bool Space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Where in 64 bytes of text stand the few bytes that matter for finding a member's end, one bit
// for each byte (bit i for byte i).
struct Block {
  static constexpr std::size_t kSize = 64;
  std::uint64_t Quotes = 0, Backslashes = 0, Opens = 0, Closes = 0, LineEnds = 0;
};

#if defined(__SSE2__)
// Sixteen bytes compared at once, four times. '[' and '{' differ only in the bit 0x20, as do ']'
// and '}', so one comparison with that bit set finds both.
Block Classify(const char* text) {
  const auto bits = [](__m128i bytes, char c) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))));
  };
  Block block;
  for (std::size_t part = 0; part < Block::kSize; part += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + part));
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    block.Quotes |= bits(bytes, '"') << part;
    block.Backslashes |= bits(bytes, '\\') << part;
    block.Opens |= bits(folded, '{') << part;
    block.Closes |= bits(folded, '}') << part;
    block.LineEnds |= bits(bytes, '\n') << part;
  }
  return block;
}
#else
Block Classify(const char* text) {
  Block block;
  for (std::size_t i = 0; i < Block::kSize; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    switch (text[i]) {
      case '"': block.Quotes |= bit; break;
      case '\\': block.Backslashes |= bit; break;
      case '{': case '[': block.Opens |= bit; break;
      case '}': case ']': block.Closes |= bit; break;
      case '\n': block.LineEnds |= bit; break;
      default: break;
    }
  }
  return block;
}
#endif

// Follows a string a byte at a time: true while c is part of it (its closing quote included).
bool InString(char c, bool& inString, bool& escaped) {
  if (!inString) return false;
  if (escaped) escaped = false;
  else if (c == '\\') escaped = true;
  else if (c == '"') inString = false;
  return true;
}

// Bit i set where an odd number of the quotes stand at or before byte i: the bytes from an opening
// quote up to its closing one, in a block without backslashes.
std::uint64_t WithinQuotes(std::uint64_t quotes) {
  for (int shift = 1; shift < 64; shift *= 2) quotes ^= quotes << shift;
  return quotes;
}

// Reads what there is of the file into `room`, an interrupted read tried again: the bytes read, 0 at
// its end, -1 on an error (with the system's reason in `error`).
long ReadPiece(int fd, char* room, std::size_t size, std::string& error) {
  for (;;) {
    const ssize_t n = ::read(fd, room, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    error = std::error_code(errno, std::generic_category()).message();
    return -1;
  }
}

}  // namespace

JsonArrayScanner::JsonArrayScanner(int fd, std::size_t pieceSize) : fd_(fd) {
  pieceSize = std::max<std::size_t>(pieceSize, 1);
  for (int i = 0; i < 2; ++i) storage_.emplace_back(pieceSize);
  data_ = reinterpret_cast<const char*>(storage_[0].At(0));
}

JsonArrayScanner::JsonArrayScanner(std::string_view text) : data_(text.data()), end_(text.size()), eof_(true) {}

bool JsonArrayScanner::Refill() {
  if (eof_) return false;
  // What is not handed out yet goes to the front of the buffer that is read into; a member larger
  // than the buffer grows it.
  const std::size_t kept = end_ - begin_;
  const std::uint64_t from = consumed_ + begin_;  // the file offset of the kept bytes
  const int into = movedThisCall_ ? current_ : current_ ^ 1;
  os::PageMatchedBuffer& storage = storage_[static_cast<std::size_t>(into)];
  if (kept >= storage.Capacity()) {
    if (kept >= kLargestMember) {
      error_ = "line " + std::to_string(line_) + ": a member of the array is larger than " +
               std::to_string(kLargestMember >> 20) + " MB, which no design is";
      return false;
    }
    const std::size_t size = std::min(kept * 2, kLargestMember);
    os::PageMatchedBuffer grown(size);
    std::memcpy(grown.At(from), data_ + begin_, kept);
    storage = std::move(grown);  // may free the bytes data_ points into, copied already
  } else {
    std::memmove(storage.At(from), data_ + begin_, kept);
  }
  char* const front = reinterpret_cast<char*>(storage.At(from));
  current_ = into;
  movedThisCall_ = true;
  data_ = front;
  consumed_ = from;
  begin_ = 0;
  end_ = kept;
  // The first reads are small and each at most twice the one before, so that the first members
  // are handed out (and read) while the rest of the file is still to come.
  const std::size_t room = std::min(storage.Capacity() - end_, readSize_);
  readSize_ = std::min(readSize_ * 2, storage.Capacity());
  const long n = ReadPiece(fd_, front + end_, room, error_);
  if (n > 0) {
    end_ += static_cast<std::size_t>(n);
    return true;
  }
  eof_ = true;
  readError_ = n < 0;
  return false;
}

bool JsonArrayScanner::Fail(std::size_t at, const std::string& why) {
  if (error_.empty()) {
    const auto offset = static_cast<std::int64_t>(consumed_ + at);
    error_ = "line " + std::to_string(line_) + ", column " + std::to_string(offset - lineStart_ + 1) + ": " + why;
  }
  return false;
}

bool JsonArrayScanner::SkipSpace(std::size_t& at, bool mayRefill) {
  for (;;) {
    while (at < end_ && Space(data_[at])) {
      if (data_[at] == '\n') {
        ++line_;
        lineStart_ = static_cast<std::int64_t>(consumed_ + at + 1);
      }
      ++at;
    }
    if (at < end_) return true;
    if (!mayRefill) return false;
    // Only white space is left in memory: it is passed over, and more is read.
    begin_ = at;
    if (!Refill()) return false;
    at = begin_;
  }
}

std::size_t JsonArrayScanner::ScalarEnd(std::size_t at) const {
  // Up to the next comma, bracket or white space outside a string.
  bool inString = false, escaped = false;
  for (std::size_t i = at; i < end_; ++i) {
    const char c = data_[i];
    if (InString(c, inString, escaped)) continue;
    if (c == '"' && i == at) {
      inString = true;
      continue;
    }
    if (c == ',' || c == ']' || c == '}' || Space(c)) return i;
  }
  return eof_ ? end_ : std::string_view::npos;
}

std::size_t JsonArrayScanner::MemberEnd(std::size_t at, std::uint64_t& line, std::int64_t& lineStart) {
  const char first = data_[at];
  if (first != '{' && first != '[') return ScalarEnd(at);
  // Outside strings only brackets, quotes and line ends matter; inside them quotes and
  // backslashes. The text is looked at 64 bytes at a time, where it holds no backslash, and byte
  // by byte where it does (and in the last bytes in memory).
  int depth = 0;
  bool inString = false, escaped = false;
  const auto lineEndsAt = [&](std::size_t i) {
    ++line;
    lineStart = static_cast<std::int64_t>(consumed_ + i + 1);
  };
  // The line ends of a block of 64 bytes at i, one bit each (a block holds one or two: counted
  // bit by bit, which is quicker than the library's popcount where the processor has none).
  const auto lineEndsIn = [&](std::size_t i, std::uint64_t lineEnds) {
    if (lineEnds == 0) return;
    lineEndsAt(i + static_cast<std::size_t>(63 - std::countl_zero(lineEnds)));
    for (lineEnds &= lineEnds - 1; lineEnds != 0; lineEnds &= lineEnds - 1) ++line;
  };
  const auto tooDeep = [&](std::size_t i) {
    line_ = line;
    lineStart_ = lineStart;
    Fail(i, "the values nest deeper than " + std::to_string(kDeepestJson) + " levels");
    return std::string_view::npos;
  };
  std::size_t i = at;
  while (i < end_) {
    if (end_ - i >= Block::kSize && !escaped) {
      const Block block = Classify(data_ + i);
      if (block.Backslashes == 0) {
        std::uint64_t within = WithinQuotes(block.Quotes);
        if (inString) within = ~within;
        const std::uint64_t opens = block.Opens & ~within, closes = block.Closes & ~within;
        const std::uint64_t lineEnds = block.LineEnds & ~within;
        for (std::uint64_t brackets = opens | closes; brackets != 0; brackets &= brackets - 1) {
          const int bit = std::countr_zero(brackets);
          // Where the member ends or nests too deep, only the line ends before this bracket count.
          const auto upToHere = [&] { lineEndsIn(i, lineEnds & ((std::uint64_t{1} << bit) - 1)); };
          if ((opens >> bit & 1) != 0) {
            if (++depth <= kDeepestJson) continue;
            upToHere();
            return tooDeep(i + static_cast<std::size_t>(bit));
          }
          if (--depth > 0) continue;
          upToHere();
          return i + static_cast<std::size_t>(bit) + 1;
        }
        lineEndsIn(i, lineEnds);
        inString = (within >> 63) != 0;
        i += Block::kSize;
        continue;
      }
    }
    // Byte by byte, to the end of this block.
    const std::size_t blockEnd = std::min(end_, i + Block::kSize);
    for (; i < blockEnd; ++i) {
      const char c = data_[i];
      if (InString(c, inString, escaped)) continue;
      if (c == '"') {
        inString = true;
      } else if (c == '\n') {
        lineEndsAt(i);
      } else if (c == '{' || c == '[') {
        if (++depth > kDeepestJson) return tooDeep(i);
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
    }
  }
  return std::string_view::npos;
}

bool JsonArrayScanner::Next(std::vector<Member>& members) {
  members.clear();
  movedThisCall_ = false;
  if (Failed() || state_ == State::Done) return false;
  std::size_t at = begin_;
  if (state_ == State::Start) {
    if (end_ == 0 && !Refill()) return notAnArray_ = !Failed(), false;
    at = begin_;
    if (!SkipSpace(at, true)) return notAnArray_ = !Failed(), false;
    if (data_[at] != '[') return notAnArray_ = true, false;
    begin_ = ++at;
    state_ = State::First;
  }
  if (state_ == State::Trailing) {
    state_ = State::Done;
    if (SkipSpace(at, true)) return Fail(at, "more follows the array of designs");
    return false;
  }
  for (;;) {
    // Memory is refilled only while no member is handed out, as refilling moves the bytes.
    if (!SkipSpace(at, members.empty())) {
      if (!members.empty()) return begin_ = at, true;
      return Failed() ? false : Fail(at, "the file ends inside the array of designs");
    }
    const char c = data_[at];
    if (state_ == State::Separator || state_ == State::First) {
      if (c == ']') {
        begin_ = at + 1;
        state_ = State::Trailing;
        if (!members.empty()) return true;
        return Next(members);
      }
      if (state_ == State::Separator) {
        if (c != ',') return Fail(at, std::string("expected ',' or ']' between designs, found '") + c + "'");
        begin_ = ++at;
        state_ = State::Member;
        continue;
      }
      state_ = State::Member;
    }
    // A member: handed out when it ends within memory, else memory is refilled behind it.
    std::uint64_t line = line_;
    std::int64_t lineStart = lineStart_;
    const std::size_t end = MemberEnd(at, line, lineStart);
    if (Failed()) return false;
    if (end == std::string_view::npos) {
      begin_ = at;
      if (!members.empty()) return true;  // handed out first; the next call reads on
      if (!Refill()) return Failed() ? false : Fail(end_, "the file ends inside a design");
      at = begin_;
      continue;
    }
    members.push_back({std::string_view(data_ + at, end - at), line_,
                       static_cast<std::uint64_t>(static_cast<std::int64_t>(consumed_ + at) - lineStart_ + 1)});
    line_ = line;
    lineStart_ = lineStart;
    begin_ = at = end;
    state_ = State::Separator;
  }
}

}  // namespace torva::cli
