// The three steps that measure the last line's baseline on the rendered pixels
// (TWrightLiveRichEdit::MeasureLastLineBaseline, wrLiveUnderline.cpp), as functions of a canvas
// alone. Columns run from `a` to `b` inclusive; pixels of the live colour (the wavy lines
// already drawn) count as no colour. A pixel outside the canvas reads as
// TLiveCanvas::InvalidColor.
#pragma once

#include "wrLiveRichEdit.h"

#include <vector>

namespace wrLiveUnderlinePrivate {

// The rows the full scan reads below a row's top.
constexpr int BaselineScanRows = 300;

// What the quick probe saw on two rows near the estimated baseline.
struct TBaselineProbe {
  bool readable = true;     // false: a probed pixel lay outside the canvas, nothing else holds
  bool upperInk = false;    // the upper row holds a second colour besides its first: ink
  bool lowerFilled = false; // one of the lower row's first two colours covers more than 85%
};

// Probes the rows `upperY` and `lowerY` between columns a and b. The 85% threshold is
// (b - a) * 0.85 rounded half to even.
TBaselineProbe ProbeBaselineRows(const TLiveCanvas &canvas, int a, int b, int upperY, int lowerY,
                                 quint32 live);

// For each column, the lowest row below `top` (counted from it, within BaselineScanRows) whose
// colour is neither the column's first colour, the live colour nor `background`: how many
// columns end their ink on each row. A column stops 16 rows below its ink; one whose first pixel
// lies outside the canvas counts nothing.
std::vector<int> LowestInkRows(const TLiveCanvas &canvas, int a, int b, int top, quint32 live,
                               quint32 background);

// The baseline row among those counts: the most frequent row, moved down to the best run of
// three rows or to a later row that holds at least a third of it (descenders), whichever is
// lower; 0 when no column had ink.
int BaselineRow(const std::vector<int> &counts);

} // namespace wrLiveUnderlinePrivate
