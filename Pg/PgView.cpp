/*
 * Gives the geometry code one place to ask for unit conversion and for the view's state.
 * Conversions go through PgViewMapper, which prefers the converter of a running drawing and falls
 * back to the view's. That converter and the two flags are shared globals; the scope classes save
 * the earlier value and put it back.
 */
#include "Pg/PgView.h"

#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"

namespace pg_view {

const CUnitMapper* g_pDrawMapper = nullptr;   // a link: the drawing owns it
BOOL g_bMaskRender = FALSE;
BOOL g_bShowPlaying = FALSE;

} // namespace pg_view

const CUnitMapper& PgViewMapper()
{
    if (pg_view::g_pDrawMapper != nullptr)
        return *pg_view::g_pDrawMapper;
    return GetObjectViewLink()->GetUnitMapper();
}

BOOL PgIsRotateMode()
{
    return GetObjectViewLink()->IsRotateMode();
}

CDC* PgTrackingDC()
{
    return GetObjectViewLink()->GetTrackingDC();
}

void PgDocToDevice(POINT* pPoints, int nCount, int /*nContext*/)
{
    PgViewMapper().LogicalToDevicePoints(pPoints, nCount);
}

void PgDeviceToDoc(POINT* pPoints, int nCount, int /*nContext*/)
{
    PgViewMapper().DeviceToLogicalPoints(pPoints, nCount);
}

void PgDocToDeviceRects(RECT* pRects, int nCount, int /*nContext*/)
{
    PgViewMapper().LogicalToDeviceRects(pRects, nCount);
}

void PgDeviceToDocRects(RECT* pRects, int nCount, int /*nContext*/)
{
    PgViewMapper().DeviceToLogicalRects(pRects, nCount);
}

int PgDocLengthToDevice(int nLength, int nAxis)
{
    return PgViewMapper().LogicalToDeviceLength(nLength, nAxis);
}

int PgDeviceLengthToDoc(int nPixels, int nAxis)
{
    return PgViewMapper().DeviceToLogicalLength(nPixels, nAxis);
}

// A null converter leaves the current one in force. The previous one is remembered either way, so
// the destructor needs no special case.
CPgDrawMapperScope::CPgDrawMapperScope(const CUnitMapper* pMapper) : m_pPrevious(pg_view::g_pDrawMapper)
{
    if (pMapper != nullptr)
        pg_view::g_pDrawMapper = pMapper;
}

// Scopes must end in the reverse order of their start, or an outdated converter would come back.
CPgDrawMapperScope::~CPgDrawMapperScope()
{
    pg_view::g_pDrawMapper = m_pPrevious;
}

BOOL PgIsShowPlaying()
{
    return pg_view::g_bShowPlaying;
}

void PgSetShowPlaying(BOOL bPlaying)
{
    pg_view::g_bShowPlaying = bPlaying ? TRUE : FALSE;
}

BOOL PgIsMaskRenderDrawing()
{
    return pg_view::g_bMaskRender;
}

CPgMaskRenderScope::CPgMaskRenderScope() : m_bPrevious(pg_view::g_bMaskRender)
{
    pg_view::g_bMaskRender = TRUE;
}

CPgMaskRenderScope::~CPgMaskRenderScope()
{
    // An inner scope puts back TRUE, so the mode lasts until the outermost scope ends.
    pg_view::g_bMaskRender = m_bPrevious;
}
