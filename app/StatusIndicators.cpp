/*
 * Serves as a thin layer between the shell and three receivers. Numbers are turned into localised
 * texts and handed to the main frame's status panes; a table index or resource id is turned into
 * the current mouse cursor; typed characters and strings are passed to a document object as
 * messages. Nothing here keeps state of its own, and a missing frame, cursor or object makes the
 * call do nothing.
 */
#include "app/StatusIndicators.h"

#include <iterator>

#include "app/CursorPictures.h"
#include "app/MainFrame.h"
#include "framework/DocObject.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"

namespace {

constexpr UINT kIdsPagePrefix = 33929;
constexpr UINT kIdsPageSuffix = 33930;
constexpr UINT kIdsIndicatorWidth = 33933;
constexpr UINT kIdsHeight = 33934;
constexpr UINT kIdsIndicatorMillimetres = 1277;
constexpr UINT kIdsIndicatorDegrees = 1278;
constexpr UINT kSystemArrow = 32512;
constexpr UINT kSystemNo = 32648;

// The position in the table is the index callers pass, so entries must keep their places: index 30
// is the system arrow and index 32 the system's "no" sign. An id of 0 would read as no entry.
const UINT kCursorTable[kCursorTableSize] = {
    1321, 1430, 1431, 1428, 1429, 1141, 1140, 1139, 1152, 1153,
    1306, 1393, 1427, 1435, 1154, 1413, 1425, 1426, 1144, 1325,
    1322, 1323, 1324, 1133, 1268, 1454, 1397, 1267, 1453, 1424,
    kSystemArrow, 1095, kSystemNo, 418, 413, 415, 417, 416, 435, 436,
    483, 1455, 514, 1456, 515, 516, 1457, 518, 534, 535,
};

void SetIndicatorText(UINT nIndicator, const CString& strText)
{
    CWinApp* pApp = AfxGetApp();
    // The cast also yields null for a null or different main window, so texts sent before the main
    // frame exists are dropped.
    if (auto* pFrame = pApp != nullptr ? dynamic_cast<CMainFrame*>(pApp->m_pMainWnd) : nullptr)
        (void)pFrame->SetStatusPaneText(nIndicator, strText);
}

CString FormatNumber(LPCWSTR pszFormat, double dValue)
{
    CString str;
    str.Format(pszFormat, dValue);
    return str;
}

} // namespace

void ShowPageIndicator(int nPage, int nCount)
{
    CString strPage;
    strPage.Format(u"%d", nPage);
    CString strText = LoadText(kIdsPagePrefix) + strPage;
    // Page 3 of 12 puts "3/12" between the prefix and the suffix; with a count of 0 only "3"
    // stands there.
    if (nCount >= 1) {
        CString strCount;
        strCount.Format(u"/%d", nCount);
        strText += strCount;
    }
    strText += LoadText(kIdsPageSuffix);
    SetIndicatorText(kIdIndicatorPage, strText);
}

void ShowSizeIndicator(int nWidth, int nHeight)
{
    // Dividing by 100.0 keeps the fraction: 12345 shows as "123.45". The format pads to six
    // characters, so 500 becomes "  5.00".
    const CString strText = LoadText(kIdsIndicatorWidth) + FormatNumber(u" = %6.2lf, ", nWidth / 100.0) + LoadText(kIdsHeight) +
                            FormatNumber(u" = %6.2lf", nHeight / 100.0) + LoadText(kIdsIndicatorMillimetres);
    SetIndicatorText(kIdIndicatorSize, strText);
}

void ShowAngleIndicator(int nAngle)
{
    SetIndicatorText(kIdIndicatorAngle, FormatNumber(u"%6.2lf", nAngle / 100.0) + LoadText(kIdsIndicatorDegrees));
}

UINT GetCursorTableId(int nIndex)
{
    if (nIndex < 0 || nIndex >= kCursorTableSize)
        return 0;
    return kCursorTable[nIndex];
}

HCURSOR SetCursorFromTable(int nIndex)
{
    const UINT nID = GetCursorTableId(nIndex);
    return nID != 0 ? SetCursorById(nID) : nullptr;
}

HCURSOR SetCursorById(UINT nID)
{
    // Three sources are tried in order: the system cursor with this very id, the system shape that
    // SystemShapeOfCursor names for it, and the program's own cursor. A program cursor with a
    // system shape is therefore used only if that shape fails to load.
    HCURSOR hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(nID));
    if (const UINT nSystem = SystemShapeOfCursor(nID); hCursor == nullptr && nSystem != 0)
        hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(nSystem));
    if (hCursor == nullptr) {
        // The program's cursors must be registered before the load below, and are needed only once
        // the system has offered nothing.
        RegisterProgramCursors();
        hCursor = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(nID));
    }
    if (hCursor == nullptr)
        return nullptr;
    if (::GetCursor() != hCursor)
        ::SetCursor(hCursor);
    return hCursor;
}

LRESULT SendOvertypeChar(CDocObject* pObject, WCHAR ch)
{
    return pObject != nullptr ? pObject->SendObjectMessage(kObjMsgOvertypeChar, ch, 0) : 0;
}

LRESULT SendInsertChar(CDocObject* pObject, WCHAR ch)
{
    return pObject != nullptr ? pObject->SendObjectMessage(kObjMsgInsertChar, ch, 0) : 0;
}

LRESULT SendOvertypeText(CDocObject* pObject, LPCWSTR pszText, int nCount)
{
    // The count travels in wParam and the pointer in lParam, so the receiver need not look for the
    // end of the text.
    return pObject != nullptr ? pObject->SendObjectMessage(kObjMsgOvertypeText, static_cast<WPARAM>(nCount),
                                                           reinterpret_cast<LPARAM>(pszText))
                              : 0;
}

LRESULT SendInsertText(CDocObject* pObject, LPCWSTR pszText, int nCount)
{
    return pObject != nullptr ? pObject->SendObjectMessage(kObjMsgInsertText, static_cast<WPARAM>(nCount),
                                                           reinterpret_cast<LPARAM>(pszText))
                              : 0;
}
