#include "platform/vector_sheet_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "text/ansi_text.h"

namespace torva {

namespace {

constexpr int kMarginDots = kVectorDotsPerInch / 4;
constexpr int kPenDots = kVectorDotsPerInch / 200;
// The face the device starts with, before the sheet selects its own: 12 points.
constexpr int kDeviceFontHeight = kVectorDotsPerInch / 6;

struct PaperInches {
  double Width;
  double Height;
};

PaperInches InchesOf(PaperSize paper) {
  if (paper == PaperSize::Letter) return {8.5, 11.0};
  return {210.0 / 25.4, 297.0 / 25.4};
}

int Dots(double inches) { return static_cast<int>(std::lround(inches * kVectorDotsPerInch)); }

// A number for a file: at most three decimals, no trailing zeros, no "-0".
void AppendNumber(std::string& out, double value) {
  char text[32];
  const double rounded = std::round(value * 1000.0) / 1000.0;
  std::snprintf(text, sizeof text, "%.3f", rounded == 0.0 ? 0.0 : rounded);
  std::string_view number(text);
  while (number.back() == '0') number.remove_suffix(1);
  if (number.back() == '.') number.remove_suffix(1);
  out.append(number);
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool closed = ::close(fd) == 0;
  return done == bytes.size() && closed;
}

// What both writers share: the page in dots, the font cell and its horizontal scale, the document
// state; each writer turns the drawing calls into its own format.
class VectorDevice : public FileDrawDevice {
 public:
  VectorDevice(std::string path, const ExportPage& page)
      : path_(std::move(path)), paper_(InchesOf(page.Paper)) {
    SetFont(kDeviceFontHeight, static_cast<int>(std::lround(kDeviceFontHeight * kFixedAdvanceShare)));
  }

  const std::string& Error() const override { return error_; }
  const std::string& Document() const override { return document_; }

  PageDots PageSize() const override {
    return {Dots(paper_.Width) - 2 * kMarginDots, Dots(paper_.Height) - 2 * kMarginDots};
  }
  bool SelectFixedFont(int charHeight, int averageWidth) override {
    // Far beyond the page is no sheet font either; it keeps the figures in the file sane.
    if (charHeight <= 0 || averageWidth <= 0 || charHeight > 100000 || averageWidth > 100000) return false;
    SetFont(charHeight, averageWidth);
    return true;
  }
  FontCell SelectedFontCell() const override { return cell_; }
  void ReleaseFont() override {
    SetFont(kDeviceFontHeight, static_cast<int>(std::lround(kDeviceFontHeight * kFixedAdvanceShare)));
  }

  void Text(int x, int y, std::string_view text) override {
    if (open_ && !text.empty()) AddText(x, y, text);
  }
  void Line(int x1, int y1, int x2, int y2) override {
    if (open_) AddLine(x1, y1, x2, y2);
  }
  void Box(int left, int top, int right, int bottom) override {
    if (open_) AddBox(left, top, right, bottom);
  }

  bool BeginDocument(std::string_view name) override {
    if (open_) return Fail("A document is already open.");
    title_.assign(name);
    body_.clear();
    document_.clear();
    pages_ = 0;
    open_ = true;
    return true;
  }
  bool BeginPage() override {
    if (!open_) return Fail("No document is open.");
    return pages_++ == 0 || Fail("This file format holds one page only.");
  }
  void EndPage() override {}
  bool EndDocument() override {
    if (!open_) return Fail("No document is open.");
    open_ = false;
    document_ = Finish();
    body_.clear();
    if (!path_.empty() && !WriteWhole(path_, document_)) return Fail("Can not write " + path_ + ".");
    return true;
  }
  void AbortDocument() override {
    open_ = false;
    body_.clear();
    document_.clear();
  }

 protected:
  virtual void AddText(int x, int y, std::string_view text) = 0;
  virtual void AddLine(int x1, int y1, int x2, int y2) = 0;
  virtual void AddBox(int left, int top, int right, int bottom) = 0;
  // The whole file around the drawn body.
  virtual std::string Finish() = 0;

  double PaperWidthDots() const { return paper_.Width * kVectorDotsPerInch; }
  double PaperHeightDots() const { return paper_.Height * kVectorDotsPerInch; }
  double Baseline() const { return cell_.Height * kBaselineShare; }
  // How much the face is narrowed (or widened) so that one character is one cell wide.
  double HorizontalScale() const { return cell_.Width / (kFixedAdvanceShare * cell_.Height); }

  std::string body_;
  std::string title_;  // UTF-8

 private:
  void SetFont(int charHeight, int averageWidth) { cell_ = {averageWidth, charHeight}; }
  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  std::string path_;
  PaperInches paper_;
  FontCell cell_;
  std::string error_;
  std::string document_;
  bool open_ = false;
  int pages_ = 0;
};

// PDF: one page, the sheet in the standard Courier face (every reader has it, nothing to embed),
// its code page the program's own (WinAnsiEncoding), each text narrowed to the cell by Tz.
class PdfDevice final : public VectorDevice {
 public:
  using VectorDevice::VectorDevice;

 protected:
  void AddText(int x, int y, std::string_view text) override {
    body_ += "0 g BT /F1 ";
    AppendNumber(body_, Points(SelectedFontCell().Height));
    body_ += " Tf ";
    AppendNumber(body_, 100.0 * HorizontalScale());
    body_ += " Tz 1 0 0 1 ";
    AppendPoint(x, y + Baseline());
    body_ += " Tm (";
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '(' || c == ')' || c == '\\') {
        body_ += '\\';
        body_ += c;
      } else if (byte < 0x20 || byte >= 0x7F) {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", byte);
        body_ += octal;
      } else {
        body_ += c;
      }
    }
    body_ += ") Tj ET\n";
  }
  void AddLine(int x1, int y1, int x2, int y2) override {
    AppendPoint(x1, y1);
    body_ += " m ";
    AppendPoint(x2, y2);
    body_ += " l S\n";
  }
  void AddBox(int left, int top, int right, int bottom) override {
    body_ += "1 g ";
    AppendPoint(left, bottom);
    body_ += ' ';
    AppendNumber(body_, Points(right - left));
    body_ += ' ';
    AppendNumber(body_, Points(bottom - top));
    body_ += " re B\n";
  }

  std::string Finish() override {
    // Black ink for lines and outlines; texts fill black, boxes white, each setting its own.
    std::string stream = "0 G ";
    AppendNumber(stream, Points(kPenDots));
    stream += " w 2 J 0 j\n";
    stream += body_;

    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& content) {
      offsets.push_back(out.size());
      out += std::to_string(offsets.size()) + " 0 obj\n" + content + "\nendobj\n";
    };
    std::string media;
    AppendNumber(media, PaperWidthDots() * 72.0 / kVectorDotsPerInch);
    media += ' ';
    AppendNumber(media, PaperHeightDots() * 72.0 / kVectorDotsPerInch);
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + media +
           "] /Resources << /Font << /F1 4 0 R >> /ProcSet [/PDF /Text] >> /Contents 5 0 R >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    object("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream");
    object("<< /Title " + TextString(title_) + " /Creator (Torva) /Producer (Torva) >>");
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
      char line[24];
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
      out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
  }

 private:
  static double Points(double dots) { return dots * 72.0 / kVectorDotsPerInch; }
  // A point of the drawable page in PDF's space: points from the paper's bottom-left corner.
  void AppendPoint(double x, double y) {
    AppendNumber(body_, Points(kMarginDots + x));
    body_ += ' ';
    AppendNumber(body_, Points(PaperHeightDots() - kMarginDots - y));
  }
  // Any text in UTF-16 with its byte-order mark, the form every reader shows right.
  static std::string TextString(std::string_view utf8) {
    std::string out = "<FEFF";
    char hex[16];
    for (char32_t c : Utf8CodePoints(utf8)) {
      if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
      if (c >= 0x10000) {
        c -= 0x10000;
        std::snprintf(hex, sizeof hex, "%04X%04X", static_cast<unsigned>(0xD800 + (c >> 10)),
                      static_cast<unsigned>(0xDC00 + (c & 0x3FF)));
      } else {
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
      }
      out += hex;
    }
    return out + ">";
  }
};

// XML text: the markup characters escaped, characters XML cannot hold at all replaced.
void AppendXmlText(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? '?' : c;
    }
  }
}

// SVG: plain elements in the page's dots; each text is scaled horizontally by its transform (the
// attributes textLength and per-glyph x lists are ignored by common renderers) and keeps its blanks.
class SvgDevice final : public VectorDevice {
 public:
  using VectorDevice::VectorDevice;

 protected:
  void AddText(int x, int y, std::string_view text) override {
    body_ += "<text fill=\"#000000\" stroke=\"none\" xml:space=\"preserve\" font-size=\"";
    body_ += std::to_string(SelectedFontCell().Height);
    body_ += "\" transform=\"matrix(";
    AppendNumber(body_, HorizontalScale());
    body_ += " 0 0 1 ";
    AppendNumber(body_, x);
    body_ += ' ';
    AppendNumber(body_, y + Baseline());
    body_ += ")\">";
    AppendXmlText(body_, AnsiToUtf8(text));
    body_ += "</text>\n";
  }
  void AddLine(int x1, int y1, int x2, int y2) override {
    body_ += "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" + std::to_string(x2) +
             "\" y2=\"" + std::to_string(y2) + "\"/>\n";
  }
  void AddBox(int left, int top, int right, int bottom) override {
    body_ += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
             std::to_string(right - left) + "\" height=\"" + std::to_string(bottom - top) + "\"/>\n";
  }

  std::string Finish() override {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    out += " width=\"";
    AppendNumber(out, PaperWidthDots() * 25.4 / kVectorDotsPerInch);
    out += "mm\" height=\"";
    AppendNumber(out, PaperHeightDots() * 25.4 / kVectorDotsPerInch);
    out += "mm\" viewBox=\"0 0 ";
    AppendNumber(out, PaperWidthDots());
    out += ' ';
    AppendNumber(out, PaperHeightDots());
    out += "\">\n<title>";
    AppendXmlText(out, title_);
    out += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<g transform=\"translate(" + std::to_string(kMarginDots) + " " + std::to_string(kMarginDots) +
           ")\" stroke-width=\"" + std::to_string(kPenDots) + "\" stroke-linecap=\"square\">\n";
    // Boxes are white with black outlines, lines black; texts set their own ink.
    out += "<g fill=\"#ffffff\" stroke=\"#000000\" font-family=\"'Courier New', 'Liberation Mono', monospace\">\n";
    out += body_;
    out += "</g>\n</g>\n</svg>\n";
    return out;
  }
};

}  // namespace

std::unique_ptr<FileDrawDevice> MakeVectorPdfDevice(const std::string& path, const ExportPage& page) {
  return std::make_unique<PdfDevice>(path, page);
}

std::unique_ptr<FileDrawDevice> MakeVectorSvgDevice(const std::string& path, const ExportPage& page) {
  return std::make_unique<SvgDevice>(path, page);
}

}  // namespace torva
