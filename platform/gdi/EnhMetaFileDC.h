#pragma once
// Recording metafile DCs. A recording DC is a memory DC over a white 32-bit picture the size of
// the metafile's frame; every drawing call made on it, GDI or GDI+, lands in that picture with
// the layer's own pixel rules. Closing the DC turns the picture into an enhanced metafile whose
// one drawing record is the picture as a device-independent bitmap, so that playback into a
// rectangle of the frame's pixel size gives the recorded pixels exactly.
//
// Device pixel (0, 0) of the DC is the top-left corner of the frame; callers that draw in
// other coordinates move the viewport origin.

#include "platform/gdi/EnhMetaFile.h"

// prcFrame is in 0.01 mm; the picture is the frame at the reference DC's resolution (the
// screen's when hdcRef is null). A null frame takes the reference DC's whole surface. The file
// name, when given, receives the metafile on close. Null when the frame is empty or too large.
[[nodiscard]] HDC CreateEnhMetaFileW(HDC hdcRef, LPCWSTR pszFileName, const RECT* prcFrame, LPCWSTR pszDescription);
[[nodiscard]] HDC CreateEnhMetaFile(HDC hdcRef, LPCWSTR pszFileName, const RECT* prcFrame, LPCWSTR pszDescription);
// Ends the recording and deletes the DC; null for a DC that is not recording (or when the
// file could not be written).
[[nodiscard]] HENHMETAFILE CloseEnhMetaFile(HDC hDC);
// Whether the DC is an open recording DC.
BOOL IsEnhMetaFileDC(HDC hDC);
