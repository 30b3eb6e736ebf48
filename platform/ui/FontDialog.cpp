#include "platform/ui/FontDialog.h"

#include <algorithm>

#include "platform/gdi/FontSizeNames.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/FontDialogWindow.h"

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace lumora::fontdlg {

int LogPixelsY(HDC hDC)
{
    if (hDC)
        return ::GetDeviceCaps(hDC, LOGPIXELSY);
    HDC hScreen = ::GetDC(nullptr);
    const int n = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    return n > 0 ? n : 96;
}

int InitialPointSize(const CHOOSEFONTW& cf)
{
    int nPointSize = cf.iPointSize;
    if (cf.lpLogFont && cf.lpLogFont->lfHeight != 0 && (cf.Flags & CF_INITTOLOGFONTSTRUCT))
        nPointSize = MulDiv(std::abs(static_cast<int>(cf.lpLogFont->lfHeight)), 720, LogPixelsY(cf.hDC));
    return nPointSize > 0 ? nPointSize : 120;
}

bool CheckPointSize(const CHOOSEFONTW& cf, int nPointSize, HWND hWndBox)
{
    if (!(cf.Flags & CF_LIMITSIZE) || (nPointSize >= cf.nSizeMin * 10 && nPointSize <= cf.nSizeMax * 10))
        return true;
    CString strText;
    strText.Format(u"字号必须介于 %d 和 %d 磅之间。", cf.nSizeMin, cf.nSizeMax);
    ::MessageBoxW(hWndBox, strText, u"字体", MB_OK | MB_ICONWARNING);
    return false;
}

namespace {

constexpr int kNormalWeight = 400;

CString FaceOf(const CommonDialogAnswer& answer)
{
    if (lumora::commdlg::HasAnswerValue(answer, u"face"))
        return lumora::commdlg::AnswerValue(answer, u"face");
    for (const CString& str : answer.arrStrings)
        if (str.Find(u'=') < 0)
            return str;
    return CString();
}

// The answer's size in tenths of a point. A Chinese size name ("size=五号") gives its size;
// any other value is read as a number of tenths, so "size=8" stays 0.8 points.
int AnswerPointSize(const CommonDialogAnswer& answer, int nDefault)
{
    if (!lumora::commdlg::HasAnswerValue(answer, u"size"))
        return nDefault;
    CString strValue = lumora::commdlg::AnswerValue(answer, u"size");
    strValue.Trim();
    const int nEntry = lumora::fontsizes::FindEntry(strValue.GetString());
    if (nEntry >= 0 && nEntry < lumora::fontsizes::kPlainFirst)
        return lumora::fontsizes::Decipoints()[nEntry];
    return lumora::commdlg::AnswerInt(answer, u"size", nDefault);
}

// The chosen font into the record; false (with a box shown) when the size is outside the limits.
bool Apply(CHOOSEFONTW& cf, const CommonDialogAnswer& answer)
{
    using lumora::commdlg::AnswerInt;
    LOGFONTW lf = *cf.lpLogFont;
    const int nDpi = LogPixelsY(cf.hDC);
    const int nPointSize = AnswerPointSize(answer, InitialPointSize(cf));
    if (!CheckPointSize(cf, nPointSize, cf.hwndOwner))
        return false;
    const CString strFace = FaceOf(answer);
    if (!strFace.IsEmpty()) {
        const int n = std::min(strFace.GetLength(), LF_FACESIZE - 1);
        std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 0);
        std::copy_n(strFace.GetString(), n, lf.lfFaceName);
    }
    lf.lfHeight = -MulDiv(nPointSize, nDpi, 720);
    lf.lfWeight = AnswerInt(answer, u"weight", lf.lfWeight ? static_cast<int>(lf.lfWeight) : kNormalWeight);
    lf.lfItalic = static_cast<BYTE>(AnswerInt(answer, u"italic", lf.lfItalic) != 0);
    if (cf.Flags & CF_EFFECTS) {
        lf.lfUnderline = static_cast<BYTE>(AnswerInt(answer, u"underline", lf.lfUnderline) != 0);
        lf.lfStrikeOut = static_cast<BYTE>(AnswerInt(answer, u"strikeout", lf.lfStrikeOut) != 0);
        if (lumora::commdlg::HasAnswerValue(answer, u"color") || answer.dwValue != 0)
            cf.rgbColors = static_cast<COLORREF>(AnswerInt(answer, u"color", static_cast<int>(answer.dwValue))) & 0xFFFFFF;
    }
    lf.lfCharSet = static_cast<BYTE>(AnswerInt(answer, u"charset", lf.lfCharSet));
    *cf.lpLogFont = lf;
    cf.iPointSize = nPointSize;
    cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (lf.lfWeight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                     (lf.lfItalic ? ITALIC_FONTTYPE : 0));
    return true;
}

} // namespace
} // namespace lumora::fontdlg

BOOL ChooseFontW(LPCHOOSEFONTW pcf)
{
    using lumora::commdlg::SetExtendedError;
    SetExtendedError(0);
    if (!pcf || (pcf->lStructSize != CHOOSEFONT_SIZE_32 && pcf->lStructSize != sizeof(CHOOSEFONTW))) {
        SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!pcf->lpLogFont) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if ((pcf->Flags & CF_LIMITSIZE) && pcf->nSizeMax < pcf->nSizeMin) {
        SetExtendedError(CFERR_MAXLESSTHANMIN);
        return FALSE;
    }
    const HWND hOwner = lumora::commdlg::ResolveOwner(pcf->hwndOwner);
    lumora::commdlg::CHookWindow hook(hOwner, u"字体");
    hook.Call((pcf->Flags & CF_ENABLEHOOK) ? pcf->lpfnHook : nullptr, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(pcf));
    const CString strInitial = (pcf->Flags & CF_INITTOLOGFONTSTRUCT) ? CString(pcf->lpLogFont->lfFaceName) : CString();
    // A size outside the limits sends the user back to the dialog.
    for (;;) {
        // The window and the script give the same answer, which fills the record.
        const CommonDialogAnswer answer = lumora::commdlg::ShowsWindow(u"font", hOwner, u"字体", strInitial)
                                              ? lumora::fontdlg::RunFontDialogWindow(hOwner, *pcf)
                                              : lumora::commdlg::Ask(u"font", hOwner, u"字体", strInitial);
        if (answer.nResult != IDOK)
            return FALSE;
        if (lumora::fontdlg::Apply(*pcf, answer))
            return TRUE;
    }
}

CFontDialog::CFontDialog(const LOGFONTW* plfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_cf.lStructSize = sizeof(CHOOSEFONTW);
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = [](HWND, UINT, WPARAM, LPARAM) -> UINT_PTR { return 0; };
    m_cf.nFontType = SCREEN_FONTTYPE;
    if (plfInitial) {
        m_lf = *plfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    if (!m_cf.hwndOwner)
        m_cf.hwndOwner = CWnd::SafeHwnd(m_pParentWnd);
    return ChooseFontW(&m_cf) ? IDOK : IDCANCEL;
}
