/*
 * Edits a list of points as text, one point per line, and hands the result to a line object or a
 * caller's array. The page fills its edit box from the points it was given, parses the text at
 * once and again when the box loses focus, and keeps the last parse that found a point. One entry
 * point can join this page with line style, radius and rotation pages and writes the results to
 * the line after OK; the other shows the page alone.
 */
#include "graphics/DPointListDlg.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/LineAttr.h"
#include "graphics/LineAttrDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"

namespace dpoint_list_dlg {

constexpr UINT IDS_POLYLINE_SHEET = 7021;
constexpr UINT IDS_LINE_ATTR_PAGE = 1297;
constexpr UINT IDS_POINT_RADIUS = 1396;

} // namespace dpoint_list_dlg

namespace {

constexpr int kRadiusDivisor = 100;
constexpr int kPointListHundredthsMmPerInch = 2540;
constexpr int kPointListDocUnitsPerInch = 1024;


const CDialogTemplate& PointListTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"折线", 250, 180, WS_CHILD | DS_SETFONT);
        d.AddEdit(IDC_POINT_LIST_EDIT, 7, 7, 130, 166,
                  ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"说明：\r\n"
                   u"　　每行一个控制点坐标，分别包括x，y值，格式为x, y。\r\n"
                   u"\r\n"
                   u"\r\n"
                   u"示例\r\n"
                   u"\r\n"
                   u"2.345,\t3.456\r\n"
                   u"1.0,\t2.0\r\n"
                   u"3.14,\t333",
                   IDC_POINT_LIST_NOTE, 144, 7, 100, 166);
        return d;
    }();
    return t;
}

const bool g_bPointListRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_POINT_LIST, &PointListTemplate());
    return true;
}();

// The parser's position within one line of text. Each line end puts it back to ReadingX.
enum class ParseState { ReadingX, Between, ReadingY, AfterY };

// A plus sign or an exponent letter is not part of a number and ends it.
bool IsNumberChar(WCHAR ch) { return (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-'; }
bool IsLineEnd(WCHAR ch) { return ch == u'\r' || ch == u'\n'; }

// An empty text counts as 0, so the line ",5" gives the point (0, 5).
double ConvertNumber(const CString& str)
{
    LPCWSTR pszEnd = nullptr;
    return str.IsEmpty() ? 0.0 : WcsToDoubleDecimal(str, &pszEnd);
}

} // namespace

BEGIN_MESSAGE_MAP(CDPointListDlg, CPropertyPage)
    ON_EN_KILLFOCUS(IDC_POINT_LIST_EDIT, ParseEdit)
END_MESSAGE_MAP()

CDPointListDlg::CDPointListDlg() : CPropertyPage(&PointListTemplate())
{
    (void)g_bPointListRegistered;
    m_nIDTemplate = IDD_POINT_LIST;
}

// Keeps the pointer without copying, so the array must stay valid until OnInitDialog has formatted
// it. A null array or a negative count means no points.
void CDPointListDlg::SetPoints(const DPOINT* pPoints, int nCount)
{
    m_pPoints = pPoints;
    m_nCount = pPoints != nullptr ? std::max(nCount, 0) : 0;
}

// The returned pointer leads into the page's own vector: it is valid only while the page exists
// and until the next successful parse. On FALSE neither output is written.
BOOL CDPointListDlg::GetResult(DPOINT** ppPoints, int* pnCount)
{
    if (m_arrParsed.empty())
        return FALSE;
    *ppPoints = m_arrParsed.data();
    *pnCount = static_cast<int>(m_arrParsed.size());
    return TRUE;
}

BOOL CDPointListDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_POINT_LIST_EDIT, FormatPoints(m_pPoints, m_nCount));
    // Parsing the text just written gives GetResult a list even if the edit box never loses focus.
    ParseEdit();
    return TRUE;
}

// Writes what ParsePoints reads back: x, a comma and a tab, then y directly before the line end.
// %f keeps six decimals, so 1.23456789 returns as 1.234568.
CString CDPointListDlg::FormatPoints(const DPOINT* pPoints, int nCount)
{
    CString strText;
    for (int i = 0; pPoints != nullptr && i < nCount; ++i) {
        CString strLine;
        strLine.Format(u"%f, \t", pPoints[i].x);
        strText += strLine;
        strLine.Format(u"%f\r\n", pPoints[i].y);
        strText += strLine;
    }
    return strText;
}

// Reads the text one character at a time. For "2.5,\t3.0" the comma ends x, the tab is skipped in
// Between, and the line end arrives in ReadingY and stores (2.5, 3.0). A blank line or a lone x
// stores nothing, so the second character of a CR LF pair adds no point.
std::vector<DPOINT> CDPointListDlg::ParsePoints(const CString& strText)
{
    std::vector<DPOINT> arrPoints;
    const int nLength = strText.GetLength();
    CString strX, strY;
    ParseState state = ParseState::ReadingX;
    // One step past the end, which counts as a line end.
    for (int i = 0; i <= nLength; ++i) {
        const WCHAR ch = i < nLength ? strText[i] : u'\n';
        if (IsLineEnd(ch)) {
            const DPOINT pt{ConvertNumber(strX), ConvertNumber(strY)};
            if (state == ParseState::ReadingY) {
                arrPoints.push_back(pt);
                // At the limit parsing stops and the rest of the text is ignored.
                if (static_cast<int>(arrPoints.size()) >= kMaxPointListPoints)
                    break;
            }
            strX.Empty();
            strY.Empty();
            state = ParseState::ReadingX;
            continue;
        }
        switch (state) {
        case ParseState::ReadingX:
            if (IsNumberChar(ch))
                strX += ch;
            else
                state = ParseState::Between;
            break;
        case ParseState::Between:
            if (IsNumberChar(ch)) {
                strY += ch;
                state = ParseState::ReadingY;
            }
            break;
        case ParseState::ReadingY:
            if (IsNumberChar(ch))
                strY += ch;
            else
                state = ParseState::AfterY;
            break;
        case ParseState::AfterY: break;
        }
    }
    return arrPoints;
}

void CDPointListDlg::ParseEdit()
{
    CString strText;
    GetDlgItemText(IDC_POINT_LIST_EDIT, strText);
    std::vector<DPOINT> arrPoints = ParsePoints(strText);
    // A text without any point keeps what the page held.
    if (!arrPoints.empty())
        m_arrParsed = std::move(arrPoints);
}

// Returns 1 after OK and 0 for a null line or any other way out. Rotation and radius are edited in
// local variables and written to the line only after OK, while the style page gets the line's own
// style pointer.
int ShowMultiLineProperties(IMultiLinePropertyTarget* pLine, BOOL bFull)
{
    if (pLine == nullptr)
        return 0;
    const int nRotationBefore = pLine->GetRotation();
    int nRotation = nRotationBefore;
    // The radius is edited in hundredths of a millimetre: 512 document units become 1270.
    int nRadius = MulDiv(pLine->GetFirstPointRadius(), kPointListHundredthsMmPerInch, kPointListDocUnitsPerInch);

    CPropertySheet sheet(LoadText(dpoint_list_dlg::IDS_POLYLINE_SHEET));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CDPointListDlg pagePoints;
    pagePoints.SetPoints(pLine->GetPoints(), pLine->GetPointCount());
    sheet.AddPage(&pagePoints);
    CLineAttrDlg pageLine(pLine->GetLineStyle(), dpoint_list_dlg::IDS_LINE_ATTR_PAGE);
    CPageCommonEditDlg pageRadius;
    EDIT_ITEM radiusItem;
    radiusItem.strCaption = LoadText(dpoint_list_dlg::IDS_POINT_RADIUS);
    radiusItem.strFormat = CString(u"%.2f ") + LoadText(IDS_UNIT_MM);
    radiusItem.nDivisor = kRadiusDivisor;
    // The item points at a local variable, which stays alive through DoModal and is read
    // afterwards.
    radiusItem.pValue = &nRadius;
    CPgRotateDlg pageRotation(&nRotation);
    // Without bFull the other pages exist but are not added, so only the points can be edited.
    if (bFull) {
        sheet.AddPage(&pageLine);
        pageRadius.SetItems(&radiusItem, 1);
        pageRadius.m_strCaption = LoadText(dpoint_list_dlg::IDS_POINT_RADIUS);
        sheet.AddPage(&pageRadius);
        sheet.AddPage(&pageRotation);
    }
    if (sheet.DoModal() != IDOK) {
        pLine->SetRotation(nRotationBefore);
        return 0;
    }
    DPOINT* pPoints = nullptr;
    int nCount = -1;
    // SetPoints is called even when no point was parsed, then with null and -1, so an
    // implementation has to expect that pair.
    if (!pagePoints.GetResult(&pPoints, &nCount)) {
        pPoints = nullptr;
        nCount = -1;
    }
    pLine->SetPoints(pPoints, nCount);
    if (!bFull)
        return 1;
    pLine->SetRotation(nRotation);
    const int nDocRadius = HundredthsMmToDocUnits(nRadius);
    // The count is asked for after SetPoints, since the new list may differ in length. Five points
    // have four segments, numbered 0 to 3, and each gets the line's style.
    const int nPoints = pLine->GetPointCount();
    if (nPoints >= 2) {
        for (int i = 0; i < nPoints - 1; ++i)
            pLine->SetSegmentLineStyle(i, *pLine->GetLineStyle());
    }
    pLine->SetPointRadius(nDocRadius);
    return 1;
}

// The page gets no points here and opens empty. The array must have room for kMaxPointListPoints
// points, because the incoming count does not limit the copy. Cancel leaves the count alone; OK
// without a parsed point sets it to -1 and also returns 0.
int EditPointList(DPOINT* pPoints, int* pnCount)
{
    if (pPoints == nullptr || pnCount == nullptr)
        return 0;
    CPropertySheet sheet(LoadText(dpoint_list_dlg::IDS_POLYLINE_SHEET));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CDPointListDlg page;
    sheet.AddPage(&page);
    if (sheet.DoModal() != IDOK)
        return 0;
    DPOINT* pParsed = nullptr;
    int nCount = 0;
    if (!page.GetResult(&pParsed, &nCount)) {
        *pnCount = -1;
        return 0;
    }
    std::memcpy(pPoints, pParsed, sizeof(DPOINT) * static_cast<size_t>(nCount));
    *pnCount = nCount;
    return 1;
}
