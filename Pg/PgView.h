#pragma once
// The active view as the geometry code sees it: the converter between document units and
// device pixels, the selection tool's rotate mode and the view's tracking device context.
// While a board draws into a device context, the converter of that drawing is the one every
// element converts with, so that a board renders the same on a thumbnail as in the view.

#include "platform/base/Rect.h"

class CDC;
class CUnitMapper;

const CUnitMapper& PgViewMapper();
BOOL PgIsRotateMode();
// The view's exclusive-or tracking context; null when the view keeps none.
CDC* PgTrackingDC();

// Document units to device pixels and back, in place; nContext is the board's page index.
void PgDocToDevice(POINT* pPoints, int nCount, int nContext);
void PgDeviceToDoc(POINT* pPoints, int nCount, int nContext);
void PgDocToDeviceRects(RECT* pRects, int nCount, int nContext);
void PgDeviceToDocRects(RECT* pRects, int nCount, int nContext);
int PgDocLengthToDevice(int nLength, int nAxis);
int PgDeviceLengthToDoc(int nPixels, int nAxis);

// TRUE while a slide show plays: animated pictures play their frames only then. The show
// runner sets it as a show starts and ends.
BOOL PgIsShowPlaying();
void PgSetShowPlaying(BOOL bPlaying);

// TRUE while a board draws for an output whose line styles follow the mask render mode.
BOOL PgIsMaskRenderDrawing();
class CPgMaskRenderScope {
public:
    CPgMaskRenderScope();
    ~CPgMaskRenderScope();
    CPgMaskRenderScope(const CPgMaskRenderScope&) = delete;
    CPgMaskRenderScope& operator=(const CPgMaskRenderScope&) = delete;

private:
    BOOL m_bPrevious;
};

// Makes a drawing's converter the one the geometry code uses, for a scope.
class CPgDrawMapperScope {
public:
    explicit CPgDrawMapperScope(const CUnitMapper* pMapper);
    ~CPgDrawMapperScope();
    CPgDrawMapperScope(const CPgDrawMapperScope&) = delete;
    CPgDrawMapperScope& operator=(const CPgDrawMapperScope&) = delete;

private:
    const CUnitMapper* m_pPrevious;
};
