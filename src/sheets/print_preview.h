#pragma once
// The print preview ("PrintPreview"): a window of its own, owned by the main window, that shows a
// design's record sheet on the screen, zoomed and scrolled, with the commands Zoom, Print and
// Exit. The preview state (zoom, bound session) is one for the whole program: a second preview
// rebinds it and sets the zoom back. A preview prepares its sheet once, when it opens (that is the
// only time it may ask); every painting afterwards only draws.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/window.h"
#include "sheets/record_sheet.h"
#include "sheets/zoom_box.h"

namespace torva {

struct MechEditSession;
class PrintPreviews;

inline constexpr float kPreviewStartZoom = 1.4f;
inline constexpr const char* kPreviewRefusedMark = " - Illegal mech: design splits heat sinks";

enum : int { kPreviewZoom = 1, kPreviewPrint = 2, kPreviewExit = 3 };

const DialogTemplate& PrintPreviewTemplate();

// What previews need of the program, asked each time they need it (settings may change).
struct PreviewServices {
  std::function<SheetServices()> Sheet = [] { return SheetServices{}; };
  ZoomBox::ColorRule ZoomColors = {};
};

// The scroll bars' new position for an input at position p, or nothing when the input does nothing.
std::optional<int> PreviewKeyStep(Key key, int p);  // for the bar the key moves (see PreviewKeyBar)
std::optional<int> PreviewBarStep(ScrollAction action, int p, int position);
// Which frame bar a key moves, or 0 for none.
int PreviewKeyBar(Key key);

class PreviewWindow : public Window {
 public:
  PreviewWindow(PrintPreviews& previews, MechEditSession& session, std::string caption);

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override;
  void OnPaint(DrawDevice& device) override;
  void OnResize(ClientArea size) override;
  void OnKeyUp(Key key) override;
  void OnScroll(int id, ScrollAction action, int position) override;

 private:
  void MoveBar(int bar, int position);
  // Both bars to their start and both offsets to 0: the sheet's top left in view.
  void ScrollHome();

  PrintPreviews& previews_;
  MechEditSession* toBind_;
};

// The program's previews and their one state. Closed preview windows go to the desktop's
// DeleteLater, so none is freed under a handler of its that is still running.
class PrintPreviews {
 public:
  PrintPreviews(Desktop& desktop, PreviewServices services);
  ~PrintPreviews();
  PrintPreviews(const PrintPreviews&) = delete;
  PrintPreviews& operator=(const PrintPreviews&) = delete;

  // Opens a preview of the session's design owned by `mainWindow`, captioned `caption` (the name
  // box's text), placed at (50, 0), 400 x 700, and shown maximised.
  PreviewWindow* Open(WindowId mainWindow, MechEditSession& session, std::string caption);
  // The session is going away: every preview showing it closes.
  void SessionEnding(const MechEditSession& session);

  float& Zoom() { return zoom_; }
  MechEditSession* Bound() const { return bound_; }
  std::vector<PreviewWindow*> OpenWindows() const;

  Desktop& GetDesktop() const { return desktop_; }
  const PreviewServices& Services() const { return services_; }

 private:
  friend class PreviewWindow;
  void Bind(MechEditSession& session);
  void Closed(PreviewWindow& window);

  Desktop& desktop_;
  PreviewServices services_;
  float zoom_ = kPreviewStartZoom;
  MechEditSession* bound_ = nullptr;
  std::vector<std::unique_ptr<PreviewWindow>> windows_;
};

}  // namespace torva
