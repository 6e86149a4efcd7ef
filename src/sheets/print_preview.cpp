#include "sheets/print_preview.h"

#include <algorithm>

#include "model/mech_edit_session.h"
#include "sheets/print_design.h"
#include "sheets/sheet_canvas.h"
#include "platform/sheet_grid.h"

namespace torva {
namespace {

constexpr WindowGeometry kPreviewPlace{50, 0, 400, 700};
constexpr int kBarMin = 1;
constexpr int kBarMax = 100;
constexpr std::size_t kCaptionRead = 127;

// Ten steps back, never below 1; nothing at 1 or below.
std::optional<int> PageBack(int p) {
  if (p <= 1) return std::nullopt;
  return p > 10 ? p - 10 : 1;
}

// Ten steps on, never past 100; nothing at 100 or beyond.
std::optional<int> PageOn(int p) {
  if (p >= 100) return std::nullopt;
  return p < 90 ? p + 10 : 100;
}

}  // namespace

const DialogTemplate& PrintPreviewTemplate() {
  static const DialogTemplate t{
      .Name = "PrintPreview",
      .Flags = WindowFlags::MinimizeBox | WindowFlags::MaximizeBox | WindowFlags::Resizable | WindowFlags::Draws |
               WindowFlags::HorizontalScrollBar | WindowFlags::VerticalScrollBar,
      .Menus = {{.Text = "&Zoom", .Id = kPreviewZoom},
                {.Text = "&Print", .Id = kPreviewPrint},
                {.Text = "E&xit", .Id = kPreviewExit}},
  };
  return t;
}

int PreviewKeyBar(Key key) {
  switch (key) {
    case Key::PageUp:
    case Key::Up:
    case Key::PageDown:
    case Key::Down: return kFrameVScrollBar;
    case Key::Left:
    case Key::Right: return kFrameHScrollBar;
    default: return 0;
  }
}

std::optional<int> PreviewKeyStep(Key key, int p) {
  switch (key) {
    case Key::PageUp:
    case Key::Up:
    case Key::Left: return PageBack(p);
    case Key::PageDown:
    case Key::Down:
    case Key::Right: return PageOn(p);
    default: return std::nullopt;  // Home and End do nothing of their own
  }
}

std::optional<int> PreviewBarStep(ScrollAction action, int p, int position) {
  switch (action) {
    case ScrollAction::LineDown: return p != 100 ? std::optional<int>(p + 1) : std::nullopt;
    // From 1 a line up goes to 0: the bar stays at its first place, the sheet shows its edge.
    case ScrollAction::LineUp: return p != 0 ? std::optional<int>(p - 1) : std::nullopt;
    case ScrollAction::PageDown: return PageOn(p);
    case ScrollAction::PageUp: return PageBack(p);
    case ScrollAction::ThumbPosition: return position;
    default: return std::nullopt;
  }
}

PreviewWindow::PreviewWindow(PrintPreviews& previews, MechEditSession& session, std::string caption)
    : Window(PrintPreviewTemplate()), previews_(previews), toBind_(&session) {
  SetCaption(std::move(caption));
  SetGeometry(kPreviewPlace);
  SetShowState(ShowState::Maximized);
}

void PreviewWindow::OnOpen() {
  previews_.zoom_ = kPreviewStartZoom;
  SetScrollRange(kFrameHScrollBar, kBarMin, kBarMax);
  SetScrollRange(kFrameVScrollBar, kBarMin, kBarMax);
  previews_.Bind(*toBind_);
  // The one time a preview may ask: designer placement and the refusal, before anything is drawn.
  if (!PrepareRecordSheet(Id(), true, *toBind_, previews_.services_.Sheet())) {
    std::string caption = Caption().substr(0, std::min(Caption().size(), kCaptionRead));
    SetCaption(caption + kPreviewRefusedMark);
  }
}

void PreviewWindow::OnPaint(DrawDevice& device) {
  MechEditSession* session = previews_.bound_;
  if (session == nullptr) return;
  const BusyCursor busy(previews_.desktop_);
  PaintRecordSheet(device, previews_.zoom_, *session, previews_.services_.Sheet().ManualHeatSinkPlacement);
}

void PreviewWindow::ScrollHome() {
  SetScrollPos(kFrameHScrollBar, kBarMin);
  SetScrollPos(kFrameVScrollBar, kBarMin);
  if (MechEditSession* session = previews_.bound_) {
    SheetCanvas& canvas = CanvasOf(*session);
    canvas.ScrollX = canvas.ScrollY = 0;
  }
}

void PreviewWindow::OnResize(ClientArea) {
  if (MechEditSession* session = previews_.bound_) {
    SheetCanvas& canvas = CanvasOf(*session);
    canvas.ScrollX = canvas.ScrollY = 0;  // the bars keep their thumbs
  }
}

void PreviewWindow::MoveBar(int bar, int position) {
  SetScrollPos(bar, position);
  MechEditSession* session = previews_.bound_;
  if (session != nullptr) {
    SheetCanvas& canvas = CanvasOf(*session);
    const ClientArea client = ClientSize();
    // Integer steps of a hundredth of what lies outside the window; negative when it all fits.
    if (bar == kFrameHScrollBar) canvas.ScrollX = ((canvas.CellWidth * kSheetColumns - client.Width) / 100) * position;
    else canvas.ScrollY = ((canvas.CellHeight * kSheetRows - client.Height) / 100) * position;
  }
  Repaint();
}

void PreviewWindow::OnKeyUp(Key key) {
  const int bar = PreviewKeyBar(key);
  if (bar == 0) return;
  if (const std::optional<int> next = PreviewKeyStep(key, ScrollPos(bar))) MoveBar(bar, *next);
}

void PreviewWindow::OnScroll(int id, ScrollAction action, int position) {
  if (id != kFrameHScrollBar && id != kFrameVScrollBar) return;
  if (const std::optional<int> next = PreviewBarStep(action, ScrollPos(id), position)) MoveBar(id, *next);
}

void PreviewWindow::OnCommand(int id) {
  Desktop& desktop = previews_.desktop_;
  switch (id) {
    case kPreviewZoom: {
      const float before = previews_.zoom_;
      ZoomBox box(desktop, previews_.zoom_, previews_.services_.ZoomColors);
      desktop.RunModal(box, Id());
      BringToTop();
      // Offsets made for the old cell would leave the sheet off screen at the new one: the view
      // starts again at the sheet's top left, as when the preview opened.
      if (previews_.zoom_ != before) ScrollHome();
      Repaint();  // after Cancel too
      return;
    }
    case kPreviewPrint: {
      MechEditSession* session = previews_.bound_;
      if (session == nullptr) return;
      const float kept = previews_.zoom_;
      PrintDesign(desktop, Id(), false, *session, previews_.services_.Sheet());
      previews_.zoom_ = kept;
      return;
    }
    case kPreviewExit:
      if (MechEditSession* session = previews_.bound_) session->HeatSinkPlaces.Clear();
      Destroy();
      previews_.Closed(*this);
      return;
    default:
      return;
  }
}

void PreviewWindow::OnCloseRequest() {
  Destroy();
  previews_.Closed(*this);
}

PrintPreviews::PrintPreviews(Desktop& desktop, PreviewServices services)
    : desktop_(desktop), services_(std::move(services)) {}

PrintPreviews::~PrintPreviews() { windows_.clear(); }

PreviewWindow* PrintPreviews::Open(WindowId mainWindow, MechEditSession& session, std::string caption) {
  windows_.push_back(std::make_unique<PreviewWindow>(*this, session, std::move(caption)));
  PreviewWindow* window = windows_.back().get();
  desktop_.OpenModeless(*window, mainWindow, {.Place = WindowPlace::Owned});
  if (window->IsOpen()) return window;
  Closed(*window);
  return nullptr;
}

void PrintPreviews::Bind(MechEditSession& session) {
  bound_ = &session;
  SheetCanvas& canvas = CanvasOf(session);
  canvas.ScrollX = canvas.ScrollY = 0;
  // Every open preview draws the bound session at the one zoom.
  for (const auto& window : windows_) window->Repaint();
}

void PrintPreviews::Closed(PreviewWindow& window) {
  const auto it = std::find_if(windows_.begin(), windows_.end(), [&window](const auto& w) { return w.get() == &window; });
  if (it == windows_.end()) return;
  std::unique_ptr<Window> closed = std::move(*it);
  windows_.erase(it);
  // Its handler may still be running: freed when the outermost event has been handled.
  desktop_.DeleteLater(std::move(closed));
}

void PrintPreviews::SessionEnding(const MechEditSession& session) {
  if (bound_ != &session) return;
  bound_ = nullptr;
  const std::vector<PreviewWindow*> open = OpenWindows();
  for (PreviewWindow* window : open) {
    window->Destroy();
    Closed(*window);
  }
}

std::vector<PreviewWindow*> PrintPreviews::OpenWindows() const {
  std::vector<PreviewWindow*> open;
  for (const auto& window : windows_) open.push_back(window.get());
  return open;
}

}  // namespace torva
