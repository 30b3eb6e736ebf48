#pragma once
// The point list page: the points of a polyline as plain text, one "x, y" pair a line. The
// text is parsed when the edit loses the focus; the page keeps its own copy of the parsed
// points, which replaces the previous one only when a parse found a point.

#include <vector>

#include "mathkit/DPoint.h"
#include "platform/base/String.h"
#include "platform/ui/PropertySheet.h"

struct LineAttr;

constexpr UINT IDD_POINT_LIST = 355;
constexpr UINT IDC_POINT_LIST_EDIT = 44052;
constexpr UINT IDC_POINT_LIST_NOTE = 44053;
constexpr int kMaxPointListPoints = 8192;

class CDPointListDlg : public CPropertyPage {
public:
    CDPointListDlg();

    // What the page shows when it opens; the caller keeps the points.
    void SetPoints(const DPOINT* pPoints, int nCount);
    // FALSE while no parse has found a point; else the page's own array, which it keeps.
    BOOL GetResult(DPOINT** ppPoints, int* pnCount);

    BOOL OnInitDialog() override;

    // The text the page writes for the points.
    static CString FormatPoints(const DPOINT* pPoints, int nCount);
    // The points of the text (at most kMaxPointListPoints): a line gives a point only when it
    // ends while its second number is read.
    static std::vector<DPOINT> ParsePoints(const CString& strText);

protected:
    void ParseEdit();

    const DPOINT* m_pPoints = nullptr;
    int m_nCount = 0;
    std::vector<DPOINT> m_arrParsed;  // empty until a parse found a point

    DECLARE_MESSAGE_MAP()
};

// What the polyline sheet reads and writes of an analytic-geometry polyline (CPgAgMultiLineIF).
class IMultiLinePropertyTarget {
public:
    virtual ~IMultiLinePropertyTarget() = default;
    virtual int GetPointCount() const = 0;
    virtual const DPOINT* GetPoints() const = 0;
    // Null and -1 are ignored.
    virtual void SetPoints(const DPOINT* pPoints, int nCount) = 0;
    virtual LineAttr* GetLineStyle() = 0;
    // Segment objects 0 .. count - 2.
    virtual void SetSegmentLineStyle(int nSegment, const LineAttr& line) = 0;
    // Document units.
    virtual int GetFirstPointRadius() const = 0;
    virtual void SetPointRadius(int nRadius) = 0;
    // 1/100 degree.
    virtual int GetRotation() const = 0;
    virtual void SetRotation(int nAngle) = 0;
};

// The polyline's property sheet: the point page and, when full, the line, point radius and
// rotation pages. 1 on OK, 0 on Cancel.
int ShowMultiLineProperties(IMultiLinePropertyTarget* pLine, BOOL bFull);
// A sheet with the point page alone, opened empty. On OK with parsed points they go into the
// caller's array (room for kMaxPointListPoints) with their count, and the result is 1; with
// none *pnCount becomes -1 and the result is 0. Cancel writes nothing and gives 0.
int EditPointList(DPOINT* pPoints, int* pnCount);
