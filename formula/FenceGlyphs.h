#pragma once
// Fences of any height and horizontal braces of any length, stacked from the fence pieces of
// the "Symbol" font into a rectangle of device pixels: a top piece, extension pieces, for braces
// a middle piece, and a bottom piece.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

enum class FenceGlyph { LeftParen, RightParen, LeftBracket, RightBracket, LeftBrace, RightBrace, UnderBrace, OverBrace };

// The glyph thickness the rectangle gives: its width (its height for the horizontal braces)
// unless it is not the aspect limit times as long, then its length over the limit; 0 for a
// rectangle without width or length.
int FenceGlyphThickness(FenceGlyph glyph, RECT rc);
// The pixels the extension pieces of a brace of this thickness move by (across the brace): +1,
// -1 or 0.
int FenceExtensionNudge(FenceGlyph glyph, int nThickness);
// The height of the piece font a fence of this thickness is drawn in (its cell height, which
// the painters also step the top and bottom pieces by).
int FenceGlyphFontHeight(int nThickness);
// Draws the fence into the rectangle in the colour; leaves the font and text colour as they were.
void DrawFenceGlyph(FenceGlyph glyph, RECT rc, CDC* pDC, COLORREF crColor);

void DrawTallLeftParen(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawTallRightParen(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawTallLeftBracket(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawTallRightBracket(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawTallLeftBrace(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawTallRightBrace(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawUnderBrace(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
void DrawOverBrace(int left, int top, int right, int bottom, CDC* pDC, COLORREF crColor);
