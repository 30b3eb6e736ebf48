// The paper page: the default printer's papers and four fixed sizes, a choice refused when
// the layout has no room on it, and the width and height typed in.

#include "dialoglib/PageSetSheet.h"

#include <algorithm>

#include "dialoglib/PageSetupControls.h"
#include "mathkit/NumberFields.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/WindowDC.h"

namespace page_page_set {

// The fixed papers after the printer's, in tenths of a millimetre.
constexpr POINT kFixedPapers[] = {{1840, 2600}, {1300, 1840}, {1400, 2030}};
// Table sizes are tenths of a millimetre; the record's thousandths.
constexpr int kSizeScale = 100;

} // namespace page_page_set

// Drops the entry silently once 1024 are held. Size and name go in together, so one index serves
// arrSizes, arrNames and the paper combo's items.
void CPaperTable::Add(POINT ptSize, const CString& strName)
{
    if (nCount >= kMaxEntries)
        return;
    arrSizes[nCount++] = ptSize;
    arrNames.push_back(strName);
}

// TRUE lets Fill go on to the fixed papers, and that includes the case of no default printer.
// FALSE makes Fill stop with an empty table.
BOOL CPaperTable::AddPrinterPapers()
{
    CPrintDialog dlg(FALSE);
    if (!dlg.GetDefaults())
        return TRUE;
    const CString strDevice = dlg.GetDeviceName();
    const CString strPort = dlg.GetPortName();
    if (strDevice.IsEmpty() || strPort.IsEmpty())
        return TRUE;
    const DEVMODEW* pMode = dlg.GetDevMode();
    const int nPapers = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERSIZE, nullptr, pMode);
    // Sizes and names come from separate queries and are paired by index, so both must report the
    // same count.
    if (nPapers < 1 || nPapers > kMaxPrinterPapers ||
        ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERNAMES, nullptr, pMode) != nPapers)
        return FALSE;
    std::vector<POINT> arrPrinterSizes(static_cast<size_t>(nPapers));
    // Each name has a slot of kPaperNameChars characters, and a name that fills its slot carries
    // no terminator. The search below is therefore bounded by the slot, and a longer name is cut
    // to 32 characters.
    std::vector<WCHAR> arrNameChars(static_cast<size_t>(nPapers) * kPaperNameChars + 1, 0);
    if (::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(arrPrinterSizes.data()), pMode) !=
            nPapers ||
        ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERNAMES, arrNameChars.data(), pMode) != nPapers)
        return FALSE;
    for (int i = 0; i < nPapers; ++i) {
        const WCHAR* pszName = &arrNameChars[static_cast<size_t>(i) * kPaperNameChars];
        const int nLength = static_cast<int>(std::find(pszName, pszName + kPaperNameChars, u'\0') - pszName);
        Add(arrPrinterSizes[static_cast<size_t>(i)], CString(pszName, std::min(nLength, kNameChars)));
    }
    return TRUE;
}

// The custom entry must be added last, because IsCustom and FindEntry know it only by its
// position. It cannot be dropped for lack of room: 1020 printer papers, 3 fixed ones and the
// custom one make exactly 1024.
void CPaperTable::Fill()
{
    nCount = 0;
    arrNames.clear();
    if (!AddPrinterPapers())
        return;
    for (UINT i = 0; i < std::size(page_page_set::kFixedPapers); ++i) {
        CString strName;
        strName.LoadString(kIdsFirstFixedPaper + i);
        Add(page_page_set::kFixedPapers[i], strName);
    }
    CString strCustom;
    strCustom.LoadString(kIdsCustomPaper);
    Add(POINT{0, 0}, strCustom);
}

// A landscape size is turned to portrait before the search: 260000 x 184000 becomes 184000 x
// 260000 and matches the entry 1840 x 2600. Of entries with equal sizes the first wins. An empty
// table gives -1, which clears the combo's selection.
int CPaperTable::FindEntry(int nWidth, int nHeight, BOOL bLandscape) const
{
    if (bLandscape)
        std::swap(nWidth, nHeight);
    for (int i = 0; i + 1 < nCount; ++i) {
        const long long w = static_cast<long long>(arrSizes[i].x) * page_page_set::kSizeScale;
        const long long h = static_cast<long long>(arrSizes[i].y) * page_page_set::kSizeScale;
        if (w == nWidth && h == nHeight)
            return i;
    }
    return nCount - 1;
}

// The range macro needs the lower id first, and the height's id (1260) is below the width's
// (1261).
BEGIN_MESSAGE_MAP(CPagePageSet, CPropertyPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_PAGE_PAPER, OnPaperChosen)
    ON_EN_CHANGE(IDC_PAGE_WIDTH, OnWidthChanged)
    ON_EN_CHANGE(IDC_PAGE_HEIGHT, OnHeightChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PAGE_HEIGHT, IDC_PAGE_WIDTH, OnSizeLeft)
    ON_CBN_SELCHANGE(IDC_PAGE_APPLY_TO, OnApplyToChosen)
END_MESSAGE_MAP()

CPagePageSet::CPagePageSet(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer)
    : CPropertyPage(&PagePaperTemplate()), m_pLayout(pLayout), m_pOddEvenDiffer(pOddEvenDiffer),
      m_pFirstPageDiffer(pFirstPageDiffer)
{
    m_nIDTemplate = IDD_PAGE_PAPER;
}

BOOL CPagePageSet::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    FillApplyToItems(m_hWnd, IDC_PAGE_APPLY_TO, 2, m_pLayout->applyTo);
    // The table must be filled before the combo, whose items follow arrNames in order so that a
    // combo index is also a table index.
    m_papers.Fill();
    ::SendDlgItemMessageW(m_hWnd, IDC_PAGE_PAPER, CB_RESETCONTENT, 0, 0);
    for (const CString& strName : m_papers.arrNames)
        ::SendDlgItemMessageW(m_hWnd, IDC_PAGE_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strName)));
    SelectCurrentPaper();
    return TRUE;
}

// The other pages edit the same record, so everything shown here is read from it again whenever
// the page comes to the front.
BOOL CPagePageSet::OnSetActive()
{
    ShowSize();
    ::SendDlgItemMessageW(m_hWnd, IDC_PAGE_APPLY_TO, CB_SETCURSEL, static_cast<WPARAM>(m_pLayout->applyTo), 0);
    SelectCurrentPaper();
    return CPropertyPage::OnSetActive();
}

void CPagePageSet::ShowSize()
{
    // Setting an edit's text sends EN_CHANGE at once. Without the flag OnSizeTyped would take the
    // text being written for the user's and store it back into the record.
    m_bFilling = TRUE;
    ShowLength(m_hWnd, IDC_PAGE_WIDTH, m_pLayout->width);
    ShowLength(m_hWnd, IDC_PAGE_HEIGHT, m_pLayout->height);
    m_bFilling = FALSE;
}

void CPagePageSet::SelectCurrentPaper()
{
    const int nEntry = m_papers.FindEntry(m_pLayout->width, m_pLayout->height, m_pLayout->orientation == 1);
    ::SendDlgItemMessageW(m_hWnd, IDC_PAGE_PAPER, CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
}

// Choosing the custom entry changes nothing, since its 0 x 0 size is only a placeholder. Any other
// paper is written to the record first and then checked against the copy taken before. In
// landscape 1840 x 2600 becomes width 260000 and height 184000.
void CPagePageSet::OnPaperChosen()
{
    const int nEntry = static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_PAGE_PAPER, CB_GETCURSEL, 0, 0));
    if (nEntry < 0 || nEntry >= m_papers.nCount || m_papers.IsCustom(nEntry))
        return;
    const PAGE_LAYOUT before = *m_pLayout;
    int nWidth = m_papers.arrSizes[nEntry].x * page_page_set::kSizeScale;
    int nHeight = m_papers.arrSizes[nEntry].y * page_page_set::kSizeScale;
    if (m_pLayout->orientation == 1)
        std::swap(nWidth, nHeight);
    m_pLayout->width = nWidth;
    m_pLayout->height = nHeight;
    // On refusal the whole record is restored, not just width and height, and the combo goes back
    // to the paper that matches it.
    if (ReconcilePageLayout(m_pLayout, &before) == 1) {
        AfxMessageBox(kIdsPaperRefused, MB_OK);
        *m_pLayout = before;
        SelectCurrentPaper();
    }
    ShowSize();
    InvalidateDlgItem(m_hWnd, IDC_PAGE_PREVIEW);
}

// Runs on each change of the text, so half-typed sizes reach the record too. The combo follows as
// the user types, and falls to the custom entry when no paper matches. A width or height of zero
// or less leaves the preview unpainted.
void CPagePageSet::OnSizeTyped(UINT nId)
{
    if (m_bFilling)
        return;
    (nId == IDC_PAGE_WIDTH ? m_pLayout->width : m_pLayout->height) = GetDlgItemThousandths(m_hWnd, static_cast<int>(nId));
    SelectCurrentPaper();
    InvalidateDlgItem(m_hWnd, IDC_PAGE_PREVIEW);
}

// The unit is added only when the focus leaves, so the text is not rewritten under the user's
// typing. The flag keeps this rewrite from counting as a new size.
void CPagePageSet::OnSizeLeft(UINT nId)
{
    m_bFilling = TRUE;
    FormatDlgItemNumberWithUnit(m_hWnd, static_cast<int>(nId), kIdsLengthUnit);
    m_bFilling = FALSE;
}

void CPagePageSet::OnApplyToChosen()
{
    StoreApplyTo(m_hWnd, IDC_PAGE_APPLY_TO, *m_pLayout);
    InvalidateDlgItem(m_hWnd, IDC_PAGE_PREVIEW);
}

void CPagePageSet::OnPaint()
{
    CPaintDC dc(this);
    PaintPagePreview(&dc, m_hWnd, IDC_PAGE_PREVIEW, *m_pLayout, IDC_PAGE_APPLY_TO);
}
