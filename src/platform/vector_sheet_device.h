#pragma once
// The vector exports of a record sheet, PDF and SVG, written by our own small writers rather than a
// toolkit's: every text is placed at its own cell and its characters are held to the cell width by
// scaling the face horizontally, so that a viewer draws each character k of a text from column c
// at column c + k whatever its own font's advance. Texts stay text (selectable and searchable).
// The page is kept on a grid of 600 dots per inch inside a quarter-inch margin, as a printer's
// unprintable border would leave it; the whole file is built in memory and written at the end.

#include <memory>
#include <string>

#include "platform/draw_export.h"

namespace torva {

// path empty: the file's bytes are only kept (Document()); else EndDocument also writes them there.
std::unique_ptr<FileDrawDevice> MakeVectorPdfDevice(const std::string& path, const ExportPage& page);
std::unique_ptr<FileDrawDevice> MakeVectorSvgDevice(const std::string& path, const ExportPage& page);

// Placement of the sheet face, shared by the vector writers and their tests: the advance of a
// fixed-pitch face is this share of its height (0.6 em for Courier and its metric twins), and its
// baseline stands this share of the cell below the cell's top.
inline constexpr double kFixedAdvanceShare = 0.6;
inline constexpr double kBaselineShare = 0.735;
inline constexpr int kVectorDotsPerInch = 600;

}  // namespace torva
