#pragma once
// A one-line label with a superscript and a subscript in one font, as the text marks and the
// analytic labels draw it, and its measure. The record's position is in document units; the
// drawing goes through the active view's conversions for the board's view context.

#include "Pg/shapes/PgMarkLabel.h"
#include "platform/base/Rect.h"

class CDC;
class CEasyFile;

// The font of a plain label at the view's scale; a height from damaged data is held to a page.
LOGFONTW PlainLabelViewFont(const LOGFONTW& lfRecord);
// The text at the device point (its top-left corner), the scripts after it at half height and
// upright, in the colour; background, alignment and colour of the DC are restored.
void DrawPlainLabel(CDC* pDC, const MarkLabelRecord& label, int x, int y, COLORREF crText);
// The box of the text and the wider script, turned by the font's escapement about its top-left
// corner, in document units.
RECT ComputePlainLabelExtent(const MarkLabelRecord& label, int nViewContext);
// The label and its bounding rectangle moved by the step; every coordinate saturates.
void MovePlainLabel(MarkLabelRecord* pLabel, RECT* pBound, SIZE step);
// The label's position scaled from the source rectangle to the target with one ratio, the
// horizontal one, from the position saved when the scaling began; a source of no width leaves it.
void ScalePlainLabel(MarkLabelRecord* pLabel, POINT ptStart, const RECT& rcSource, const RECT& rcTarget);
// The 324 bytes of the wide form: position, the head of the font with bit 31 of the weight set,
// then the face, text, superscript and subscript, each cut at its field and zero after its end.
void WriteWideLabelRecord(CEasyFile* pFile, const MarkLabelRecord& label);
constexpr UINT kWideLabelRecordSize = 324;
// The label dialog on the record's font and texts: 1 after OK with them written back, every
// text terminated in its field; else 0 with the record untouched.
int EditPlainLabelRecord(MarkLabelRecord* pLabel);
