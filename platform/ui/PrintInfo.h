#pragma once
// CPrintInfo: one print or preview job as the view's print loop sees it: the print dialog
// (with the printer DC), the page range, the page being printed, whether the loop goes on,
// the drawing rectangle of the page, and the preview's number of pages shown.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPrintDialog;

// m_dwFlags of a document object's job: the user is to see the print dialog.
constexpr DWORD PRINTFLAG_PROMPTUSER = 0x00000002;

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();  // deletes the dialog, which deletes the printer DC
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range the user chose (the whole document unless a range was given).
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD;  // owned: a view may put its own dialog in place (deleting this one)
    BOOL m_bDocObject = FALSE;
    DWORD m_dwFlags = 0;
    UINT m_nOffsetPage = 0;
    BOOL m_bDirect = FALSE;   // print without the dialog
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    // The status text of the preview's pages: "one page\nfrom-to\n" with %u for the numbers.
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;  // the page's printable area, logical units, set before each OnPrint
    int m_nJobNumber = 0;
};

// How many pages a preview shows at once, at most.
constexpr UINT kMaxPreviewPages = 4;
