#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace torva {
namespace {

constexpr std::size_t kRecordsPerRead = 512;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes, off_t position) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                               position + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) return std::make_error_code(std::errc::io_error);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

std::unique_ptr<RecordFile> RecordFile::Open(const std::filesystem::path& path, Mode mode,
                                             std::size_t recordSize, std::error_code& error) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::Append: flags |= O_RDWR | O_CREAT; break;
  }
  // Never block on a pipe or a device that only looks like a file.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) {
    error = LastError();
    return nullptr;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                : std::make_error_code(std::errc::invalid_argument);
    ::close(fd);
    return nullptr;
  }
  (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  error.clear();
  return std::unique_ptr<RecordFile>(new RecordFile(fd, recordSize));
}

RecordFile::RecordFile(int fd, std::size_t recordSize)
    : fd_(fd), recordSize_(recordSize), buffer_(recordSize * kRecordsPerRead) {}

RecordFile::~RecordFile() { ::close(fd_); }

std::span<const std::uint8_t> RecordFile::Next() {
  if (end_ - begin_ < recordSize_ && !atEnd_ && !readError_) {
    // Keep the partial record at the front and fill the rest of the buffer.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    bufferPosition_ += begin_;
    end_ -= begin_;
    begin_ = 0;
    while (end_ < buffer_.size()) {
      const ssize_t n = ::pread(fd_, buffer_.data() + end_, buffer_.size() - end_,
                                static_cast<off_t>(bufferPosition_ + end_));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        readError_ = LastError();
        break;
      }
      if (n == 0) {
        atEnd_ = true;
        break;
      }
      end_ += static_cast<std::size_t>(n);
    }
  }
  if (end_ - begin_ < recordSize_) return {};
  lastPosition_ = bufferPosition_ + begin_;
  const std::span<const std::uint8_t> record(buffer_.data() + begin_, recordSize_);
  begin_ += recordSize_;
  return record;
}

std::uint64_t RecordFile::Size() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

std::error_code RecordFile::WriteAt(std::uint64_t position, std::span<const std::uint8_t> record) {
  return WriteAll(fd_, record, static_cast<off_t>(position));
}

std::error_code RecordFile::Append(std::span<const std::uint8_t> record) {
  const auto end = static_cast<off_t>(Size());
  const std::error_code error = WriteAll(fd_, record, end);
  // A record cut short would misalign every record written behind it.
  if (error) (void)::ftruncate(fd_, end);
  return error;
}

}  // namespace torva
