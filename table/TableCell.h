#pragma once
// One grid position of a table: its attribute record (size, insets, fill, borders, diagonals,
// merge spans, rectangle), the areas it is cut into when the table is drawn in several places,
// and the text frame that holds its formatted text. A cell is no page object: its table lays
// it out, draws it, hit-tests it and stores it.

#include <vector>

#include "framework/DocObject.h"
#include "platform/base/Array.h"
#include "table/TableRecords.h"
#include "text/TextCellHost.h"

class CArchive;
class CDC;
class CTableCellText;
class CTableCollect;
class CTextEditObj;
class CUnitMapper;

// HitTestEdge's edge mask bits.
constexpr UINT kCellEdgeLeft = 1;
constexpr UINT kCellEdgeTop = 2;
constexpr UINT kCellEdgeRight = 4;
constexpr UINT kCellEdgeBottom = 8;

class CTableCell : public CDocObject, public CTextCellHost {
    DECLARE_DYNCREATE(CTableCell)
    DECLARE_OBJECT_TYPEID(26020)

public:
    // The cell belongs to the document given, else to the active page document.
    explicit CTableCell(CDocumentSite* pDoc = nullptr);
    ~CTableCell() override;
    CTableCell(const CTableCell&) = delete;
    CTableCell& operator=(const CTableCell&) = delete;

    // ---- Records (TableCell.cpp): the attributes, the area count and areas, the text frame.
    LONG GetObjectId() const override { return 0; }
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    int GetClassTypeId() const override { return kClassTypeDocObject; }
    int GetBaseTypeId() const override { return kClassTypeDocObject; }

    // ---- Input, relayed to the text frame.
    BOOL OnChar(UINT nChar);
    BOOL InsertText(const WCHAR* pszText, int nCount);
    BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra);
    BOOL OnKeyUp() { return TRUE; }

    // ---- Geometry (TableCellGeometry.cpp), in document units.
    SIZE GetContentSize() const;
    SIZE GetPreviousContentSize() const;
    RECT GetSizeRect() const;
    RECT GetPreviousSizeRect() const;
    // The text keeps its previous extents and measures again.
    void RemeasureText();
    BOOL SetSize(SIZE size);
    void PlaceAt(POINT ptOrigin, const TC_MULTIAREA* pArea);
    void OffsetBy(int dx, int dy);
    void ResizeTo(int cx, int cy);
    // 1 centre, 2 bottom, anything else top; answers the new flags.
    DWORD SetVerticalAlignment(int nAlignment);
    BOOL IsMerged() const { return m_attr.nColumnSpan > 0 || m_attr.nRowSpan > 0; }
    BOOL IsCovered() const { return m_nMasterIndex >= 0; }
    BOOL ContainsPoint(POINT pt) const;
    // 1 near the ends of the down diagonal, 2 of the up diagonal, 0 elsewhere.
    int HitTestDiagonal(POINT p1, POINT p2) const;
    // 1..4 for the first edge of the mask (left, top, right, bottom) the point lies on; 0 none.
    int HitTestEdge(POINT pt, UINT nEdges) const;

    // ---- Areas (TableCellAreas.cpp).
    int GetAreaCount() const { return static_cast<int>(m_arrAreas.GetSize()); }
    TC_MULTIAREA& GetArea(int i) { return m_arrAreas.ElementAt(i); }
    const TC_MULTIAREA& GetArea(int i) const { return m_arrAreas.GetAt(i); }
    BOOL HasAreas() const override { return !m_arrAreas.IsEmpty(); }
    void AddArea(const TC_MULTIAREA& area) { m_arrAreas.Add(area); }
    void RemoveArea(int i) { m_arrAreas.RemoveAt(i); }
    void ClearAreas() { m_arrAreas.RemoveAll(); }
    // FALSE when the text cannot be broken over the heights offered.
    BOOL BuildAreas(const std::vector<int>& arrOffered, int nFirstAreaIndex);
    void ExtendAreas(const std::vector<int>& arrHeights);
    // An area's rectangle: the cell's width, the area's height with the insets.
    RECT GetAreaRect(int i) const;

    // ---- Editing the text (TableCellEdit.cpp).
    void ShowCaret();
    void RefreshText();
    POINT GetCaretPoint() const;
    // nRow -1 is the last row.
    void PlaceCaretAt(POINT pt, int nRow, BOOL bExtend);
    void ApplyToWholeText(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void ClearText();
    void MoveCaretHome();
    void AppendTextOf(CTableCell* pOther);
    void CopyTextFrom(CTableCell* pOther);
    // Inverts the cell (or its area of that table area index; -1 every area).
    void DrawSelection(CDC* pDC, int nAreaIndex);

    // ---- Drawing (TableCellDraw.cpp).
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags);

    // The text frame reports a change of its content.
    void OnTextSizeChanged() override;
    int GetRowShift(int nRow) const override;

    CTableCollect* GetTable() const;
    CTableCellText* GetTextFrame() const { return m_pText; }
    // The frame's inner text; null when a failed load left none.
    CTextEditObj* GetText() const;
    TABLECELLATTR& GetAttr() { return m_attr; }
    const TABLECELLATTR& GetAttr() const { return m_attr; }
    const RECT& GetRect() const { return m_attr.rc; }
    int GetFirstAreaIndex() const { return m_nFirstAreaIndex; }
    void SetFirstAreaIndex(int nIndex) { m_nFirstAreaIndex = nIndex; }
    const CArray<TC_MULTIAREA, const TC_MULTIAREA&>& GetAreaCopy() const { return m_arrAreaCopy; }

    // The index of the master whose block covers the cell; -1 when none does.
    int m_nMasterIndex = -1;
    // Which of its borders the cell draws; the table decides the shared edges.
    BOOL m_bDrawLeft = TRUE;
    BOOL m_bDrawTop = TRUE;
    BOOL m_bDrawRight = TRUE;
    BOOL m_bDrawBottom = TRUE;

private:
    [[nodiscard]] BOOL LoadRecord(CArchive& ar, void* pContext, BOOL bWithContext);
    void ReadAreas(CArchive& ar);
    void WriteAreas(CArchive& ar) const;
    // The frame placed in the rectangle less the insets, the text aligned vertically.
    void PlaceText();

    CTableCellText* m_pText = nullptr;   // owned: destroyed with the cell
    TABLECELLATTR m_attr;
    int m_nFirstAreaIndex = 0;
    CArray<TC_MULTIAREA, const TC_MULTIAREA&> m_arrAreas;
    // The areas as last built; the cells of a merged block read theirs from the master's.
    CArray<TC_MULTIAREA, const TC_MULTIAREA&> m_arrAreaCopy;
    std::vector<int> m_arrOffered;
};
