#include "json_array_scanner.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace torva::cli {
namespace {

constexpr std::size_t kPiece = 8 << 20;
// A design is a few kilobytes; a member larger than this is no design, and memory stays bounded.
constexpr std::size_t kLargestMember = 64 << 20;
// Designs nest four deep (array, design, list, item); anything much deeper is no design.
constexpr int kDeepest = 64;

bool Space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The bytes that change nothing while a member's end is looked for.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  plain.fill(true);
  for (const char c : {'"', '{', '}', '[', ']', '\n'}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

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

JsonArrayScanner::JsonArrayScanner(int fd) : fd_(fd), storage_(kPiece) { data_ = storage_.data(); }

JsonArrayScanner::JsonArrayScanner(std::string_view text) : data_(text.data()), end_(text.size()), eof_(true) {}

bool JsonArrayScanner::Refill() {
  if (eof_) return false;
  // What is not handed out yet moves to the front; a member larger than the piece grows it.
  const std::size_t kept = end_ - begin_;
  if (kept == storage_.size()) {
    if (storage_.size() >= kLargestMember) {
      error_ = "line " + std::to_string(line_) + ": a member of the array is larger than " +
               std::to_string(kLargestMember >> 20) + " MB, which no design is";
      return false;
    }
    storage_.resize(storage_.size() * 2);
  }
  std::memmove(storage_.data(), storage_.data() + begin_, kept);
  data_ = storage_.data();
  consumed_ += begin_;
  begin_ = 0;
  end_ = kept;
  const long n = ReadPiece(fd_, storage_.data() + end_, storage_.size() - end_, error_);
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

std::size_t JsonArrayScanner::MemberEnd(std::size_t at, std::uint64_t& line, std::int64_t& lineStart) {
  const char first = data_[at];
  if (first != '{' && first != '[') {
    // A number, word or string: up to the next comma, bracket or white space outside a string.
    bool inString = false, escaped = false;
    for (std::size_t i = at; i < end_; ++i) {
      const char c = data_[i];
      if (inString) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inString = false;
        continue;
      }
      if (c == '"' && i == at) {
        inString = true;
        continue;
      }
      if (c == ',' || c == ']' || c == '}' || Space(c)) return i;
    }
    return eof_ ? end_ : std::string_view::npos;
  }
  // Outside strings only brackets, quotes and line ends matter; a string is passed with memchr to
  // its closing quote, the one not escaped by an odd run of backslashes.
  int depth = 0;
  for (std::size_t i = at; i < end_; ++i) {
    const char c = data_[i];
    if (kPlain[static_cast<unsigned char>(c)]) continue;
    if (c == '\n') {
      ++line;
      lineStart = static_cast<std::int64_t>(consumed_ + i + 1);
    } else if (c == '"') {
      for (;;) {
        const void* quote = std::memchr(data_ + i + 1, '"', end_ - i - 1);
        if (quote == nullptr) return std::string_view::npos;
        i = static_cast<std::size_t>(static_cast<const char*>(quote) - data_);
        std::size_t backslashes = 0;
        while (data_[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '{' || c == '[') {
      if (++depth > kDeepest) {
        Fail(i, "the values nest deeper than " + std::to_string(kDeepest) + " levels");
        return std::string_view::npos;
      }
    } else if (--depth == 0) {  // '}' or ']'
      return i + 1;
    }
  }
  return std::string_view::npos;
}

bool JsonArrayScanner::Next(std::vector<Member>& members) {
  members.clear();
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
