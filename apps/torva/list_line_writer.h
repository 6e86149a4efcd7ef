#pragma once
// Writes the lines of list and sort, one per design, as fast as the file can be read: a name of
// printable ASCII (nearly every one) is formatted straight into a large output buffer with a few
// fixed-size copies; any other goes through AppendListLine's conversion.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "os/large_pages.h"

namespace torva::cli {

// The bytes from a name's first on that the writer may read, whatever the name's length: the 64
// bytes of a record's name field, or a name with this much readable behind its start.
inline constexpr std::size_t kListNameReadable = 64;

// Lines held in memory (the sort's buckets, formatted side by side): a long text is in large pages.
using LineText = std::basic_string<char, std::char_traits<char>, os::LargePageAllocator<char>>;

class ListLineWriter {
 public:
  explicit ListLineWriter(std::FILE* out);
  // Into memory: what is flushed is appended to `into`; Flush before the writer goes.
  explicit ListLineWriter(LineText& into);
  ~ListLineWriter();
  ListLineWriter(const ListLineWriter&) = delete;
  ListLineWriter& operator=(const ListLineWriter&) = delete;

  // One line; `name` (at most 64 bytes) must have kListNameReadable bytes readable from its start.
  void Add(std::string_view name, int tonnage, int mechType);
  // Hands what is buffered to the stream.
  void Flush();

 private:
  std::FILE* out_ = nullptr;
  LineText* into_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::string scratch_, line_;
};

}  // namespace torva::cli
