#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_errors.h"
#include "files/file_lock.h"
#include "os/system_calls.h"

namespace torva {
namespace {

constexpr std::size_t kRecordsPerRead = 512;

std::error_code LastError() { return {errno, std::generic_category()}; }

// Writes everything, at `position` or, with position empty, at the end of an O_APPEND file.
std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes, std::optional<off_t> position) {
  return os::WriteAll(fd, bytes.data(), bytes.size(), position) == 0 ? std::error_code() : LastError();
}

}  // namespace

std::filesystem::path FollowDanglingLink(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path followed = path;
  std::error_code error;
  // As many links as the system itself follows before it gives up.
  for (int hops = 0; hops < 40 && fs::is_symlink(followed, error) && !fs::exists(followed, error); ++hops) {
    const fs::path to = fs::read_symlink(followed, error);
    if (error) return path;
    followed = to.is_absolute() ? to : followed.parent_path() / to;
  }
  return followed;
}

std::error_code WritePermission(const std::filesystem::path& path, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return FileError::ReadOnly;
  if (os::Access(path.c_str(), W_OK) == 0) return {};
  // Only a refusal of the permission means read-only; anything else is told as it is.
  if (errno == EACCES || errno == EROFS || errno == EPERM) return FileError::ReadOnly;
  return LastError();
}

std::unique_ptr<RecordFile> RecordFile::Open(const std::filesystem::path& requested, Mode mode,
                                             std::size_t recordSize, std::error_code& error, Lock lock) {
  // Never block on a pipe or a device that only looks like a file.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::Create: flags |= O_RDWR | O_CREAT; break;
  }
  // A file made through a dangling link is made where the link points, and is known by that name.
  const std::filesystem::path path = mode == Mode::Create ? FollowDanglingLink(requested) : requested;
  bool created = false;
  int fd = -1;
  if (lock == Lock::Exclusive) {
    fd = OpenLocked(path, flags, error, &created);
    if (fd < 0) return nullptr;
  } else {
    fd = os::Open(path.c_str(), flags, 0666);
    if (fd < 0) {
      error = LastError();
      return nullptr;
    }
  }
  const auto fail = [&](std::error_code why) -> std::unique_ptr<RecordFile> {
    error = why;
    if (created) (void)::unlink(path.c_str());
    (void)os::Close(fd);
    return nullptr;
  };
  struct stat st{};
  if (os::Fstat(fd, &st) != 0) return fail(LastError());
  if (S_ISDIR(st.st_mode)) return fail(std::make_error_code(std::errc::is_a_directory));
  if (!S_ISREG(st.st_mode)) return fail(std::make_error_code(std::errc::invalid_argument));
  // Root may write any file; one without a write bit is still one its owner protected, and is no
  // more appended to than replaced.
  if (mode != Mode::Read && !created) {
    if (const std::error_code refused = WritePermission(path, st)) return fail(refused);
  }
  const int status = os::Fcntl(fd, F_GETFL);
  if (status < 0 || os::Fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return fail(LastError());
  error.clear();
  return std::unique_ptr<RecordFile>(new RecordFile(fd, recordSize, path, created));
}

RecordFile::RecordFile(int fd, std::size_t recordSize, std::filesystem::path path, bool created)
    : fd_(fd), recordSize_(recordSize), path_(std::move(path)), created_(created),
      storage_(recordSize * kRecordsPerRead) {}

RecordFile::~RecordFile() {
  // A file made for a record that never got into it goes again: a failed save leaves nothing. It
  // goes while the lock is held, so a writer that waited for it finds the name gone.
  if (created_ && !holdsRecord_) (void)::unlink(path_.c_str());
  (void)os::Close(fd_);
}

std::span<const std::uint8_t> RecordFile::Next() {
  if (end_ - begin_ < recordSize_ && !atEnd_ && !readError_) {
    // Keep the partial record at the front and fill the rest of the buffer.
    const std::uint8_t* const kept = storage_.At(bufferPosition_) + begin_;
    bufferPosition_ += begin_;
    std::uint8_t* const front = storage_.At(bufferPosition_);
    std::memmove(front, kept, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < storage_.Capacity()) {
      const ssize_t n = os::Pread(fd_, front + end_, storage_.Capacity() - end_, static_cast<off_t>(bufferPosition_ + end_));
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
  const std::span<const std::uint8_t> record(storage_.At(bufferPosition_) + begin_, recordSize_);
  begin_ += recordSize_;
  return record;
}

std::optional<std::uint64_t> RecordFile::Size() const {
  struct stat st{};
  if (os::Fstat(fd_, &st) != 0 || st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::uint64_t> RecordFile::TrailingBytes() const {
  const auto size = Size();
  if (!size) return std::nullopt;
  return *size % recordSize_;
}

std::error_code RecordFile::WriteAt(std::uint64_t position, std::span<const std::uint8_t> record) {
  const std::error_code error = WriteAll(fd_, record, static_cast<off_t>(position));
  if (!error) holdsRecord_ = true;
  return error;
}

std::error_code RecordFile::Append(std::span<const std::uint8_t> record) {
  // The size tells only where to cut back a failed write; without it nothing is written.
  const auto end = Size();
  if (!end) return LastError();
  const int flags = os::Fcntl(fd_, F_GETFL);
  if (flags < 0 || os::Fcntl(fd_, F_SETFL, flags | O_APPEND) != 0) return LastError();
  std::error_code error = WriteAll(fd_, record, std::nullopt);
  if (!error) holdsRecord_ = true;
  if (!error) error = Flush();
  // A record cut short would misalign every record written behind it, and one that may not be on
  // the disk is not saved: the user will save it again.
  if (error) {
    (void)::ftruncate(fd_, static_cast<off_t>(*end));
    holdsRecord_ = false;
  }
  (void)os::Fcntl(fd_, F_SETFL, flags);
  // A file made for this record alone goes again with it (when this file is closed). A writer
  // waiting for the lock then finds the name gone and starts over.
  return error;
}

std::error_code RecordFile::Flush() {
  if (os::Fsync(fd_) != 0) return LastError();
  if (created_) return FlushFolderOf(path_);
  return {};
}

std::error_code FlushFolderOf(const std::filesystem::path& file) { return FlushFolder(file.parent_path()); }

std::error_code FlushFolder(const std::filesystem::path& folder) {
  const int dir = os::Open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return LastError();
  const std::error_code error = os::Fsync(dir) == 0 ? std::error_code{} : LastError();
  (void)os::Close(dir);
  return error;
}

}  // namespace torva
