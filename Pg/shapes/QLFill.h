#pragma once
// The painter of an area fill: it keeps the ids of the elements that define the fill, the fill
// and border records and the region they give, in device pixels of the active view. The point
// painter fills the polygon through points, the region painter combines regions of elements.
// The painter record (count, ids, mode, fill, border) is the same in every stream form.

#include "framework/ObjectEx.h"
#include "graphics/FillStyle.h"
#include "platform/gdi/GdiObject.h"

class CDC;
class CEasyFile;
class CPgCollect;

// Defining elements a painter holds at most.
constexpr int kQLFillMaxIds = 32;

class CQLFill : public CObjectEx {
    DECLARE_DYNAMIC(CQLFill)

public:
    SFillStyle* GetFillRecord() { return &m_fill; }
    SFillBorder* GetBorderRecord() { return &m_border; }
    // The region copied into pOut; FALSE when there is none.
    virtual BOOL CopyRegionTo(CRgn* pOut);
    // The region rebuilt where the elements stand now and copied into pOut; the painter's own
    // region stays as it was.
    BOOL CopyCurrentRegionTo(CRgn* pOut);
    // Takes the definition and builds the region.
    void Init(const LONG* pIds, int nCount, const SFillStyle* pFill, const SFillBorder* pBorder, CPgCollect* pBoard,
              int nMode);
    // The region rebuilt from the elements where they stand now.
    virtual void Recompute() = 0;
    // Whether the device point lies in the region.
    virtual BOOL HitTest(POINT ptDevice);
    // The fill drawn with both records adapted for the mask render mode.
    void DrawForMask(CDC* pDC);
    // The region filled; the region the view hit-tests stays as it was.
    void DrawShape(CDC* pDC);
    // The selection highlight: the region cross-hatched by exclusive-or.
    void DrawHandles(CDC* pDC);
    virtual BOOL MatchesEmptyDefinition(int /*x*/, int nCount, int nMode) const = 0;
    // The region's box in document units.
    virtual RECT* GetExtent(RECT* pOut);
    virtual int ShowProperties() = 0;
    void SetFillRecord(const SFillStyle* pFill) { m_fill = *pFill; }

    // The painter record; a count above kQLFillMaxIds or beyond the bytes left throws.
    void ReadRecord(CEasyFile* pFile, BOOL bWithIds);
    void WriteRecord(CEasyFile* pFile, BOOL bWithIds) const;

    void SetBoard(CPgCollect* pBoard) { m_pBoard = pBoard; }
    int GetCount() const { return m_nCount; }
    LONG GetId(int i) const { return m_ids[i]; }
    void SetId(int i, LONG nId) { m_ids[i] = nId; }
    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }

protected:
    CQLFill();
    // TRUE when the painter has no usable region (the region painter's empty flag).
    virtual BOOL IsEmpty() const { return FALSE; }
    int ViewContext() const;

    CPgCollect* m_pBoard = nullptr;   // link: the board holding the element
    LONG m_ids[kQLFillMaxIds] = {};
    int m_nCount = 0;
    int m_nMode = 1;
    SFillStyle m_fill;
    SFillBorder m_border;
    CRgn m_region;
};
