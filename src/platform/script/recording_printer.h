#pragma once
// A printer for tests: every document begun, with its name, the pictures of its pages (as text
// grids), and whether it was ended or aborted. Drawing goes to a text-grid device of the page's
// size, so a test reads what a printed page shows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_device.h"
#include "platform/text_grid_device.h"

namespace torva {

class RecordingPrinter final : public DrawDevice {
 public:
  enum class State { Open, Ended, Aborted };
  struct Document {
    std::string Name;
    std::vector<std::string> Pages;  // ended pages, each the grid's picture
    State End = State::Open;
  };

  // Makes every later document refuse to begin, as a printer gone away would.
  void RefuseDocuments(bool refuse) { refuse_ = refuse; }

  const std::vector<Document>& Documents() const { return documents_; }
  // Names of the documents that were ended (reached the printer), in order.
  std::vector<std::string> Printed() const;
  int Aborted() const;
  // The page being drawn (or the last one).
  const TextGridDevice& Page() const { return page_; }

  PageDots PageSize() const override { return page_.PageSize(); }
  bool SelectFixedFont(int charHeight, int averageWidth) override {
    return page_.SelectFixedFont(charHeight, averageWidth);
  }
  FontCell SelectedFontCell() const override { return page_.SelectedFontCell(); }
  void ReleaseFont() override { page_.ReleaseFont(); }
  void Text(int x, int y, std::string_view text) override { page_.Text(x, y, text); }
  void Line(int x1, int y1, int x2, int y2) override { page_.Line(x1, y1, x2, y2); }
  void Box(int left, int top, int right, int bottom) override { page_.Box(left, top, right, bottom); }
  bool BeginDocument(std::string_view name) override;
  bool BeginPage() override;
  void EndPage() override;
  bool EndDocument() override;
  void AbortDocument() override;

 private:
  Document* Current();

  TextGridDevice page_;
  std::vector<Document> documents_;
  bool refuse_ = false;
};

}  // namespace torva
