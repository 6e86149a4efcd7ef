/*
 * Gives the FileError codes their own error category, with a text for each reason that messages
 * can quote.
 */
#include "files/file_errors.h"

#include <string>

namespace torva {
namespace {

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "torva files"; }
  std::string message(int code) const override {
    switch (static_cast<FileError>(code)) {
      case FileError::Busy: return "another program is changing the file";
      case FileError::ReadOnly: return "the file is read-only";
      case FileError::HardLinked: return "the file has more than one name (hard links)";
      case FileError::AttributesNotKept: return "its access list or extended attributes cannot be kept";
      case FileError::NotFlushed: return "the change is made but may not have reached the disk";
    }
    // Reached for values outside the enum, such as 0.
    return "unknown file error";
  }
};

}  // namespace

const std::error_category& FileErrorCategory() {
  // Error codes compare their categories by address, so every FileError code must refer to this
  // one object.
  static const Category category;
  return category;
}

}  // namespace torva
