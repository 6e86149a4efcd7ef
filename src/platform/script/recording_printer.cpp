/*
 * Keeps a test's print jobs in a list where only the last document can be open. BeginDocument
 * appends it, EndPage copies the shared grid into it, and EndDocument or AbortDocument settles its
 * state for good.
 */
#include "platform/script/recording_printer.h"

namespace torva {

// The pointer leads into the vector, so it must not be kept across a BeginDocument, which may move
// the elements.
RecordingPrinter::Document* RecordingPrinter::Current() {
  if (documents_.empty() || documents_.back().End != State::Open) return nullptr;
  return &documents_.back();
}

std::vector<std::string> RecordingPrinter::Printed() const {
  std::vector<std::string> names;
  for (const Document& document : documents_)
    if (document.End == State::Ended) names.push_back(document.Name);
  return names;
}

int RecordingPrinter::Aborted() const {
  int count = 0;
  for (const Document& document : documents_) count += document.End == State::Aborted ? 1 : 0;
  return count;
}

bool RecordingPrinter::BeginDocument(std::string_view name) {
  if (refuse_ || Current() != nullptr) return false;
  documents_.push_back({std::string(name), {}, State::Open});
  return true;
}

// Clearing the grid here drops whatever a page that was never ended had drawn.
bool RecordingPrinter::BeginPage() {
  if (Current() == nullptr) return false;
  page_.Clear();
  return true;
}

void RecordingPrinter::EndPage() {
  if (Document* document = Current()) document->Pages.push_back(page_.Picture());
}

bool RecordingPrinter::EndDocument() {
  Document* document = Current();
  if (document == nullptr) return false;
  document->End = State::Ended;
  return true;
}

void RecordingPrinter::AbortDocument() {
  if (Document* document = Current()) document->End = State::Aborted;
}

}  // namespace torva
