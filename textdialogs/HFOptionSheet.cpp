/*
 * Edits a private copy of the caller's record in a two-page sheet, and converts between a date
 * pattern and its stored text. RunHeaderFooterOptions copies the record in, runs the sheet and
 * copies it back only when a page has called SetApplied. Both pages reach the copy through
 * Settings().
 */
#include "textdialogs/HFOptionSheet.h"

#include <cwctype>

#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

// The position is the key: the format box is filled in this order, and its selected index picks
// the text to store. A pattern must not contain white space, since ParseHFDatePattern stops there.
const LPCWSTR kHFDatePatternTexts[kHFDatePatterns] = {
    u"yyyy-MM-dd",
    u"yyyy'年'M'月'd'日'",
    u"yyyy'年'M'月'd'日'dddd",
    u"yyyy/M/d",
    u"yyyy'年'M'月'",
    u"yy'.'M'.'d",
    u"yyyy'年'M'月'd'日'@H'时'm'分'",
    u"yyyy'年'M'月'd'日'dddd@H'时'm'分'",
    u"@H:m",
    u"@H:m:s",
    u"@ttH'时'm'分'",
    u"@ttH'时'm'分's'秒'",
};

CString MakeHFDateSpec(LPCWSTR pszPattern)
{
    CString str;
    str.Format(u"%d,%d,%d,%s", 1, 1, 1, pszPattern != nullptr ? pszPattern : u"");
    return str;
}

// Three numbers, each followed by a comma, then the pattern up to white space.
CString ParseHFDatePattern(LPCWSTR pszSpec)
{
    CString str;
    if (pszSpec == nullptr)
        return str;
    const WCHAR* p = pszSpec;
    for (int i = 0; i < 3; ++i) {
        while (*p == u' ')
            ++p;
        if (*p == u'-' || *p == u'+')
            ++p;
        const WCHAR* pDigits = p;
        while (*p >= u'0' && *p <= u'9')
            ++p;
        // "1,1,1,yyyy/M/d" passes this test three times and yields "yyyy/M/d". The fixed text
        // "2024 May" fails at the blank after 2024 and yields an empty string.
        if (p == pDigits || *p != u',')
            return str;
        ++p;
    }
    while (*p != 0 && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    while (*p != 0 && !std::iswspace(static_cast<wint_t>(*p)))
        str.AppendChar(*p++);
    return str;
}

CHFOptionSheet::CHFOptionSheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_pSlidePage(std::make_unique<CHFSlidePage>(this)),
      m_pNotePage(std::make_unique<CHFNotePage>(this))
{
    AddPage(m_pSlidePage.get());
    AddPage(m_pNotePage.get());
}

BOOL CHFOptionSheet::SetSettings(const HFSETTINGS* pSettings)
{
    if (pSettings == nullptr)
        return FALSE;
    m_settings = *pSettings;
    return TRUE;
}

BOOL CHFOptionSheet::GetSettings(HFSETTINGS* pSettings) const
{
    if (pSettings == nullptr)
        return FALSE;
    *pSettings = m_settings;
    return TRUE;
}

// The pages carry their own buttons: the window ends where the OK button begins.
BOOL CHFOptionSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (CWnd* pOk = GetDlgItem(IDOK)) {
        CRect rcOk;
        pOk->GetWindowRect(&rcOk);
        // Both tops are screen coordinates, so their difference is the new height: 100 and 400
        // give 300.
        if (rcOk.top > rcWindow.top)
            SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcOk.top - rcWindow.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return bResult;
}

BOOL RunHeaderFooterOptions(HFSETTINGS* pSettings)
{
    CHFOptionSheet sheet(u"Header And Footer", nullptr, 0);
    sheet.SetSettings(pSettings);
    sheet.DoModal();
    // The flag decides, not the result of DoModal, because the pages end the sheet with WM_CLOSE
    // in either case. For a null record the sheet runs on default settings and the function
    // returns FALSE.
    if (!sheet.IsApplied())
        return FALSE;
    return sheet.GetSettings(pSettings);
}
