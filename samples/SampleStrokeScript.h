#pragma once
// The stroke-order element of the sample deck: 十 (0xCAAE) in a box of the strokes board, its two
// strokes drawn here (the record carries them, so no dictionary is needed), and the show's
// action that writes them stroke by stroke.

#include "platform/base/Rect.h"

class CChineseStroke;
class CPgBase;
class CPgCollect;
class CQLDoc;
class CRichTextObj;

constexpr WORD kSampleStrokeCharacter = 0xCAAE;
constexpr RECT kSampleStrokeBox = {7000, 5100, 8200, 6300};

// 十's two strokes, a bar across and a bar down, 13 points each.
void MakeSampleStrokes(CChineseStroke& stroke);
// The element in the box, listed on the board; null when it could not be made.
CPgBase* AddSampleStrokeScript(CQLDoc& doc, CPgCollect* pBoard, const RECT& rcBox = kSampleStrokeBox);
// The page's action that writes the element's strokes after the one before it; FALSE when the
// page or the element is missing.
[[nodiscard]] BOOL GiveSampleStrokeScriptItsShow(CRichTextObj& slides, int nPage, CPgCollect* pBoard);
