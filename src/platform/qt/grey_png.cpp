/*
 * Encodes a greyscale image as PNG straight into a string through libpng. EncodeGreyPng makes and
 * frees the libpng structs, while WritePng makes the calls that can fail, and AppendBytes passes
 * on what they put out.
 */
#include "platform/qt/grey_png.h"

#include <png.h>

namespace torva {
namespace {

// The io pointer is the string handed to png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

void NoFlush(png_structp) {}

// libpng reports a failure by jumping back to the setjmp here, so nothing in this frame has a
// destructor to miss.
bool WritePng(png_structp png, png_infop info, const GreyRows& image, int dotsPerMeter, const PngTitle& title,
              int level, std::string* out) {
  // Zero on the first pass; an error in a later libpng call comes back here nonzero, and the
  // caller still frees the structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto perMeter = static_cast<png_uint_32>(dotsPerMeter);
  png_set_pHYs(png, info, perMeter, perMeter, PNG_RESOLUTION_METER);
  png_text text{};
  text.compression = title.Utf8 ? PNG_ITXT_COMPRESSION_NONE : PNG_TEXT_COMPRESSION_NONE;
  text.key = const_cast<char*>("Title");
  text.text = const_cast<char*>(title.Text.c_str());
  if (title.Utf8) {
    text.itxt_length = title.Text.size();
  } else {
    text.text_length = title.Text.size();
  }
  png_set_text(png, info, &text, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, level);
  png_write_info(png, info);
  // Stride steps between rows, so padded rows work: with Width 5 and Stride 8, row 2 starts at
  // byte 16.
  for (int y = 0; y < image.Height; ++y) png_write_row(png, image.Pixels + y * image.Stride);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool EncodeGreyPng(const GreyRows& image, int dotsPerMeter, const PngTitle& title, int level, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  const bool written = info != nullptr && WritePng(png, info, image, dotsPerMeter, title, level, &out);
  // Reached after failure too; info may be null here, which libpng accepts.
  png_destroy_write_struct(&png, &info);
  return written;
}

}  // namespace torva
