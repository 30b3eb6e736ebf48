/*
 * Forwards to DrawImageFileTransformed with no flags, passing the angle through unchanged.
 */
#include "mathkit/DrawImageFileRotated.h"

#include "graphics/DrawImageFile.h"

BOOL DrawImageFileRotated(HDC hDC, LPCWSTR pszPath, RECT rc, double dAngle)
{
    return DrawImageFileTransformed(hDC, pszPath, rc, dAngle, /*nFlags=*/0);
}
