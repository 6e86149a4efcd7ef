#pragma once
// The file names of a batch of sheets: each design's name as it reads (letters such as ä, é and ñ
// kept), with only what a file system cannot take replaced, and " (2)", " (3)" ... for names that
// would otherwise meet.

#include <set>
#include <string>
#include <string_view>

namespace torva::cli {

// A design's name (UTF-8) as a file name: '/', NUL and control characters become '_'; leading
// dots and blanks (a hidden file, a name of nothing) and trailing ones go. Never empty.
std::string SheetFileName(std::string_view name);

class SheetFileNames {
 public:
  explicit SheetFileNames(std::string extension) : extension_(std::move(extension)) {}
  // The next design's file name, unlike every earlier one also when letter case is ignored.
  std::string Next(std::string_view name);

 private:
  std::string extension_;
  std::set<std::string> used_;  // folded to lower case
};

}  // namespace torva::cli
