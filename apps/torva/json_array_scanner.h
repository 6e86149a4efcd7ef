#pragma once
// Finds the members of a JSON array that fills a whole file, without reading them: it follows
// strings and brackets only, so that the members can be read on several threads at once, each
// from its own text. The file is read in large pieces into two buffers in turn: a batch of
// members is handed out while it stands in memory and stays there while the next batch is found,
// so the members are read where they stand, never copied, and memory holds two pieces of the file
// whatever the size of the file. What a member holds is for its reader to judge; the scanner
// refuses only what makes the array itself no JSON (a missing comma, nesting deeper than any
// design, text behind the array).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/page_matched_buffer.h"

namespace torva::cli {

class JsonArrayScanner {
 public:
  // Two large pages less the room a page-matched buffer takes beside its bytes, so that each
  // buffer is two large pages and no more.
  static constexpr std::size_t kPieceSize = (4 << 20) - 2 * os::PageMatchedBuffer::kPage;

  // Over an open file, which the caller keeps open and closes, read `pieceSize` bytes at a time.
  explicit JsonArrayScanner(int fd, std::size_t pieceSize = kPieceSize);
  // Over text held in memory.
  explicit JsonArrayScanner(std::string_view text);

  struct Member {
    std::string_view Text;  // valid until the second call of Next after the one that gave it
    std::uint64_t Line = 1, Column = 1;  // where the member starts in the file
  };

  // The next members that stand whole in memory (at least one), or false when the array is over
  // or on an error (see Failed). The members of the call before stay valid through this one, so
  // they can be read while this call finds the next.
  bool Next(std::vector<Member>& members);

  bool Failed() const { return !error_.empty(); }
  // "line 3, column 7: ..." for the text, or the system's reason for a read error.
  const std::string& Error() const { return error_; }
  bool ReadError() const { return readError_; }
  // The text does not start with '[' (or is empty): not an array of designs.
  bool NotAnArray() const { return notAnArray_; }

 private:
  // Keeps the bytes from begin_ on, and reads more behind them; false at the end. The first refill
  // of a call of Next moves to the other buffer, so that the members of the call before stay.
  bool Refill();
  // Passes white space; false when memory (refilled if allowed) or the input is over first.
  bool SkipSpace(std::size_t& at, bool mayRefill);
  // The end of the member that starts at `at`, or npos when it runs past what is in memory.
  std::size_t MemberEnd(std::size_t at, std::uint64_t& line, std::int64_t& lineStart);
  // The same for a member that is a number, word or string.
  std::size_t ScalarEnd(std::size_t at) const;
  bool Fail(std::size_t at, const std::string& why);

  enum class State { Start, First, Member, Separator, Trailing, Done };

  int fd_ = -1;
  // Bytes stand in a buffer at the same place within a page as in the file (page_matched_buffer.h).
  std::vector<os::PageMatchedBuffer> storage_;  // two, over a file; none over text in memory
  int current_ = 0;             // the buffer that data_ points into
  bool movedThisCall_ = false;  // this call of Next has refilled into the other buffer already
  std::size_t readSize_ = 1 << 20;  // the most the next read takes, growing to a whole buffer
  const char* data_ = nullptr;
  std::size_t begin_ = 0, end_ = 0;  // the bytes in memory not handed out yet
  std::uint64_t consumed_ = 0;       // bytes of the input before data_[0]
  std::uint64_t line_ = 1;
  std::int64_t lineStart_ = 0;       // input offset of the current line's first byte
  bool eof_ = false;
  State state_ = State::Start;
  bool readError_ = false;
  bool notAnArray_ = false;
  std::string error_;
};

}  // namespace torva::cli
