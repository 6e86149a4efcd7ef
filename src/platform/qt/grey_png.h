#pragma once
// An 8-bit greyscale image written as PNG bytes, as the record sheet's image export keeps it. The
// rows go unfiltered: a sheet is black on white paper, where choosing a row filter took twice as
// long as all the rest of the encoding and made the file larger, not smaller.

#include <cstddef>
#include <string>

namespace torva {

struct GreyRows {
  const unsigned char* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;  // bytes from one row to the next
};

// The image's title chunk: Latin-1 text (tEXt) when the title fits that, else UTF-8 (iTXt).
struct PngTitle {
  std::string Text;
  bool Utf8 = false;
};

// Appends the PNG to out: greyscale, its resolution in dots per metre, its title and zlib at
// `level` (0 to 9). False when libpng fails (then out holds a part).
bool EncodeGreyPng(const GreyRows& image, int dotsPerMeter, const PngTitle& title, int level, std::string& out);

}  // namespace torva
