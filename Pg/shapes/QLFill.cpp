/*
 * Draws, hit-tests, measures and streams an area fill whose region a derived painter builds in
 * Recompute. The region member is shared state: hit tests and extents use it as it stands and
 * build it only when its handle is null. Drawing and CopyCurrentRegionTo rebuild it for the moment
 * and then put the former one back. Reading a record replaces the definition but does not touch
 * the region.
 */
#include "Pg/shapes/QLFill.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgStream.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CQLFill, CObjectEx)

namespace ql_fill {

constexpr COLORREF kHighlightColour = 0xFFFF00;
constexpr UINT kIdBytes = 4;

// Holds a copy of a region and gives it back to its owner at the end of the scope, so that a
// draw through another converter leaves the region the view hit-tests unchanged.
class CRegionKeeper {
public:
    explicit CRegionKeeper(CRgn& region) : m_region(region)
    {
        // CopyRgn needs a destination that already has a handle, hence the empty rectangle first.
        if (HRGN(region) != nullptr && m_saved.CreateRectRgn(0, 0, 0, 0))
            (void)m_saved.CopyRgn(&region);
    }
    ~CRegionKeeper()
    {
        // Nothing was held at the start, so a region built inside the scope stays as the painter's
        // first one.
        if (HRGN(m_saved) == nullptr)
            return;
        // Recompute may have left the handle null, for example a polygon without ids, and the copy
        // back needs one.
        if (HRGN(m_region) == nullptr)
            (void)m_region.CreateRectRgn(0, 0, 0, 0);
        (void)m_region.CopyRgn(&m_saved);
    }
    CRegionKeeper(const CRegionKeeper&) = delete;
    CRegionKeeper& operator=(const CRegionKeeper&) = delete;

private:
    CRgn& m_region;
    CRgn m_saved;
};

} // namespace ql_fill

CQLFill::CQLFill() = default;

int CQLFill::ViewContext() const
{
    return m_pBoard != nullptr ? GetBoardViewContext(m_pBoard) : 0;
}

void CQLFill::Init(const LONG* pIds, int nCount, const SFillStyle* pFill, const SFillBorder* pBorder,
                   CPgCollect* pBoard, int nMode)
{
    // The clamp keeps the copy inside m_ids: 40 ids become 32, and a negative count becomes 0.
    m_nCount = std::clamp(nCount, 0, kQLFillMaxIds);
    std::copy(pIds, pIds + m_nCount, m_ids);
    if (pFill != nullptr)
        m_fill = *pFill;
    if (pBorder != nullptr)
        m_border = *pBorder;
    m_pBoard = pBoard;
    m_nMode = nMode;
    Recompute();
}

BOOL CQLFill::CopyRegionTo(CRgn* pOut)
{
    if (HRGN(m_region) == nullptr)
        return FALSE;
    if (HRGN(*pOut) == nullptr && !pOut->CreateRectRgn(0, 0, 0, 0))
        return FALSE;
    // An empty region still counts as a successful copy; only ERROR fails.
    return pOut->CopyRgn(&m_region) != ERROR;
}

BOOL CQLFill::CopyCurrentRegionTo(CRgn* pOut)
{
    // The keeper has to exist before Recompute; its destructor restores the region after pOut has
    // been filled.
    const ql_fill::CRegionKeeper keeper(m_region);
    Recompute();
    return CopyRegionTo(pOut);
}

BOOL CQLFill::HitTest(POINT ptDevice)
{
    if (HRGN(m_region) == nullptr)
        Recompute();
    // IsEmpty is asked after the rebuild, because a derived Recompute may set the flag it returns.
    if (IsEmpty() || HRGN(m_region) == nullptr)
        return FALSE;
    return m_region.PtInRegion(ptDevice);
}

void CQLFill::DrawShape(CDC* pDC)
{
    const ql_fill::CRegionKeeper keeper(m_region);
    Recompute();
    if (!IsEmpty() && HRGN(m_region) != nullptr)
        FillRegionStyled(pDC, &m_region, &m_fill, &m_border);
}

void CQLFill::DrawForMask(CDC* pDC)
{
    const SFillStyle fill = m_fill;
    const SFillBorder border = m_border;
    // DrawShape reads the members, so they are adapted in place and restored afterwards.
    SFillStyle::AdjustForMaskRender(m_fill);
    SFillStyle::AdjustForMaskRender(m_border);
    DrawShape(pDC);
    m_fill = fill;
    m_border = border;
}

void CQLFill::DrawHandles(CDC* pDC)
{
    if (IsEmpty() || HRGN(m_region) == nullptr)
        return;
    CBrush hatch(HS_CROSS, ql_fill::kHighlightColour);
    // With exclusive-or, a second call over the same region takes the highlight off again.
    const int nOldMode = pDC->SetROP2(R2_XORPEN);
    (void)pDC->FillRgn(&m_region, &hatch);
    pDC->SetROP2(nOldMode);
}

RECT* CQLFill::GetExtent(RECT* pOut)
{
    *pOut = RECT{0, 0, 0, 0};
    if (HRGN(m_region) == nullptr)
        Recompute();
    if (HRGN(m_region) == nullptr)
        return pOut;
    (void)m_region.GetRgnBox(pOut);
    PgDeviceToDocRects(pOut, 1, ViewContext());
    return pOut;
}

// ---- Records

void CQLFill::WriteRecord(CEasyFile* pFile, BOOL bWithIds) const
{
    // The ids carry no marker in the stream, so the reader must pass the same bWithIds as the
    // writer.
    if (bWithIds) {
        pFile->WriteWord(static_cast<WORD>(m_nCount));
        for (int i = 0; i < m_nCount; ++i)
            pFile->WriteLong(m_ids[i]);
    }
    pFile->WriteLong(m_nMode);
    pFile->WriteFillStyle(&m_fill);
    pFile->WriteFillBorderStyle(&m_border);
}

void CQLFill::ReadRecord(CEasyFile* pFile, BOOL bWithIds)
{
    if (bWithIds) {
        const WORD wCount = pFile->ReadWord();
        // The size is checked before any id is read: a count of 5 needs 20 bytes, so with 19 left
        // it throws.
        if (wCount > kQLFillMaxIds || static_cast<ULONGLONG>(wCount) * ql_fill::kIdBytes > PgBytesLeft(pFile))
            AfxThrowArchiveException(CArchiveException::badIndex);
        LONG ids[kQLFillMaxIds] = {};
        for (int i = 0; i < wCount; ++i)
            ids[i] = pFile->ReadLong();
        std::copy(ids, ids + wCount, m_ids);
        m_nCount = wCount;
    }
    const LONG nMode = pFile->ReadLong();
    SFillStyle fill;
    SFillBorder border;
    if (pFile->ReadFillStyle(&fill) != sizeof(SFillStyle) || pFile->ReadFillBorderStyle(&border) != sizeof(SFillBorder))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Mode and styles are taken over together, only after both style records were read at full
    // size.
    m_nMode = nMode;
    m_fill = fill;
    m_border = border;
}
