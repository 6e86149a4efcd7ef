/*
 * Copies extended attributes one at a time: the list of names is read from the path, then each
 * value is fetched and set on the open descriptor. The first error that is not tolerated ends the
 * copy, and attributes set before it remain.
 */
#include "os/file_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace torva::os {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// Reads a list or a value whose size may change between asking and reading.
template <typename Read>
std::error_code ReadGrowing(std::vector<char>& bytes, Read read) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return LastError();
    bytes.resize(static_cast<std::size_t>(size));
    if (size == 0) return {};
    const ssize_t got = read(bytes.data(), bytes.size());
    // Data that shrank since its size was asked is cut to what came; data that grew fails with
    // ERANGE, and the loop asks for the size again.
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return {};
    }
    if (errno != ERANGE) return LastError();
  }
}

}  // namespace

std::error_code CopyExtendedAttributes(const std::filesystem::path& from, int to) {
  std::vector<char> names;
  if (const std::error_code error = ReadGrowing(names, [&](char* into, std::size_t size) {
        return ::listxattr(from.c_str(), into, size);
      })) {
    return Unsupported(error.value()) ? std::error_code{} : error;
  }
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size();) {
    // The names stand one after another, each ended by a zero byte: after "user.a" at 0 the next
    // begins at 7.
    const std::string name(names.data() + at);
    at += name.size() + 1;
    if (name.empty()) continue;
    if (const std::error_code error = ReadGrowing(value, [&](char* into, std::size_t size) {
          return ::getxattr(from.c_str(), name.c_str(), into, size);
        })) {
      if (error.value() == ENODATA) continue;  // taken away meanwhile
      return error;
    }
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0) continue;
    const bool systemKind = name.starts_with("security.") || name.starts_with("trusted.");
    if (systemKind && (errno == EPERM || Unsupported(errno))) continue;
    return LastError();
  }
  return {};
}

}  // namespace torva::os
