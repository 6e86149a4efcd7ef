#include "files/mech_list_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/mech_record.h"
#include "os/page_matched_buffer.h"
#include "os/parallel_work.h"
#include "os/system_calls.h"

namespace torva {
namespace {

// Records read at once by each thread: enough to make each read worth its call, few enough to
// stay in the processor's cache while the names are taken out.
constexpr std::size_t kRecordsPerRead = 512;
// Below this many records a thread costs more than it saves.
constexpr std::uint64_t kRecordsPerThread = std::uint64_t{1} << 16;

// Adds the records [first, last) of the file to `list`; a last of nothing reads to the file's end.
std::error_code ReadStretch(int fd, std::size_t recordSize, std::uint64_t first, std::optional<std::uint64_t> last,
                            PackedMechList& list) {
  os::PageMatchedBuffer storage(recordSize * kRecordsPerRead);
  std::uint64_t next = first;
  while (!last || next < *last) {
    const std::uint64_t wanted = last ? std::min<std::uint64_t>(kRecordsPerRead, *last - next) : kRecordsPerRead;
    const std::size_t bytes = static_cast<std::size_t>(wanted) * recordSize;
    const std::uint64_t offset = next * recordSize;
    std::uint8_t* buffer = storage.At(offset);
    const ssize_t read = os::PreadAll(fd, buffer, bytes, static_cast<off_t>(offset));
    if (read < 0) return {errno, std::generic_category()};
    const auto got = static_cast<std::size_t>(read);
    for (std::size_t at = 0; at + recordSize <= got; at += recordSize) {
      const std::span<const std::uint8_t> record(buffer + at, recordSize);
      list.Add(PeekMechName(record), PeekMechTonnage(record), PeekMechType(record));
    }
    next += got / recordSize;
    if (got < bytes) break;  // the file's end
  }
  return {};
}

}  // namespace

std::error_code ReadMechListForSorting(const RecordFile& file, std::size_t recordSize, const SortKeys& keys,
                                       unsigned threads, PackedMechList& dealt) {
  const std::optional<std::uint64_t> size = file.Size();
  const std::uint64_t records = size ? *size / recordSize : 0;
  const auto used = static_cast<unsigned>(
      std::clamp<std::uint64_t>(records / kRecordsPerThread, 1, std::max(1u, threads)));
  std::vector<PackedMechList> parts(used);
  std::vector<std::error_code> errors(used);
  os::RunOnThreads(used, [&](unsigned thread) {
    const auto [first, last] = os::ShareOf(records, used, thread);
    parts[thread].Reserve(last - first);
    const bool lastStretch = thread + 1 == used;
    errors[thread] = ReadStretch(file.Descriptor(), recordSize, first,
                                 lastStretch ? std::nullopt : std::optional<std::uint64_t>(last), parts[thread]);
  });
  for (const std::error_code& error : errors)
    if (error) return error;
  dealt = PackedMechList::Dealt(std::move(parts), keys, used);
  return {};
}

}  // namespace torva
