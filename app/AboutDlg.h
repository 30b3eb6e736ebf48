#pragma once
// The about box: the program icon, the product line, the copyright line, the build number
// from the build date, the optional OEM picture and texts of "OEM.txt", and the legal notice
// it draws itself. Shift+Ctrl+Alt with a double-click in its bottom-left corner reveals the
// rolling credits.

#include <cstddef>

#include "app/CreditStatic.h"
#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

constexpr UINT kIddAboutBox = 100;
constexpr UINT kIdcAboutOemPicture = 44000;
constexpr UINT kIdcAboutBuildLine = 44001;
constexpr UINT kIdcAboutProductLine = 44002;
constexpr UINT kIdcAboutCredits = 1145;
constexpr UINT kIdcAboutLegalNotice = 1010;
constexpr UINT kIdcAboutRevealCorner = 1164;
constexpr UINT kIdcAboutIcon = 1564;
constexpr UINT kIdbCreditsTile = 155;
constexpr UINT kIdsAboutLegalNotice = 20020;
inline constexpr const WCHAR* kAboutCaption = u"关于 Tavrel Lumora";
inline constexpr const WCHAR* kAboutProductLine = u"Tavrel Lumora 6.0";

// What "OEM.txt" gives: its first line as the caption, its second as the product line; each
// empty when the file has no such line.
struct OemTexts {
    CString strCaption;
    CString strProductLine;
};

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    // Sets the build text worked out from the compiler's build date; 0 when it cannot be read.
    int FormatBuildText();

    // "Build (%d%d%d)" from a date in the compiler's form ("Mar 18 2010"); 0 for a date that
    // cannot be read or lies before 2000.
    static int FormatBuildDate(const char* pszDate, CString& strText);
    // The texts of an "OEM.txt" image, read as UTF-8.
    static OemTexts ReadOemTexts(const BYTE* pData, size_t nSize);
    // The credits text, lines separated by '|'.
    static CString GetCreditsText();
    CCreditStatic& GetCredits() { return m_credits; }

protected:
    void OnPaint();
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void ApplyOemTexts();
    CRect ItemRect(UINT nID) const;
    void DrawLegalNotice(CDC& dc);

    CCreditStatic m_credits;
    HICON m_hIcon = nullptr;
};
