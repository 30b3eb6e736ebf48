/*
 * Edits the document's print settings inside the platform's print dialog. BindOptions must run
 * before the dialog opens: it fills the working copy from which OnInitDialog sets the controls,
 * and the handlers then change that copy. The slides per page and the handout order in it also
 * pick the thumbnail, so those handlers ask for a repaint, which comes back through PaintThumbnail
 * to DrawThumbnail. OnOK lets the standard controls be accepted first, then narrows the range to
 * the current slide if that was chosen, and last writes the copy to the bound record.
 */
#include "app/MyPrintDialog.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Memory.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PaintedChild.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMyPrintDialog, CPrintDialog)

namespace my_print_dialog {
namespace {

using namespace lumora::printdlg;

// A position in this array is at once the entry of the slides-per-page list and the image in both
// thumbnail strips, so the three must keep the same order.
constexpr int kSlidesPerPageChoices[kHandoutThumbnailCount] = {1, 2, 3, 4, 6, 9};
// The first list entry from which the handout order matters (4 slides per page).
constexpr int kFirstOrderedIndex = 3;

struct ControlText {
    UINT nString;
    UINT nControl;
};
// The texts of the controls come from the string table, so that a language library
// translates them; 0 stands for the dialog's caption.
constexpr ControlText kControlTexts[] = {
    {7067, kIdPrinterGroup}, {7068, kIdNameLabel},   {7069, kIdStatusLabel}, {7070, kIdTypeLabel},
    {7071, kIdWhereLabel},   {7072, kIdCommentLabel}, {7073, kIdProperties},  {7074, kIdPrintToFile},
    {7075, kIdRangeGroup},   {7076, kIdAllPages},     {7077, kIdPageNums},    {7078, kIdFromLabel},
    {7079, kIdToLabel},      {7080, kIdSelection},    {7081, kIdCopiesGroup}, {7082, kIdCopiesLabel},
    {7083, IDOK},            {7084, IDCANCEL},        {7085, kIdcHandoutGroup}, {7086, kIdcPrintAsBitmap},
    {7087, 0},
};
// The strings of a list have consecutive ids: 7088 to 7091 for the content and 7092 to 7094 for
// the colour mode. The position in the list is the value stored in the settings, so reordering the
// strings would change what a stored value means.
constexpr UINT kFirstContentString = 7088;
constexpr int kContentCount = 4;
constexpr UINT kFirstColorString = 7092;
constexpr int kColorModeCount = 3;

struct OptionBox {
    UINT nControl;
    int nBit;
};
// Pairs each check box with its bit in nOptions; OnInitDialog reads the table to set the boxes and
// OnOptionClicked to store them. The message map catches clicks by id range, so a box added here
// also needs an id inside that range.
constexpr OptionBox kOptionBoxes[] = {{kIdcFitToPaper, kPrintOptionFitToPaper},
                                      {kIdcFrameSlides, kPrintOptionFrameSlides},
                                      {kIdcCommentsAndInk, kPrintOptionCommentsAndInk},
                                      {kIdcHiddenSlides, kPrintOptionHiddenSlides},
                                      {kIdcHighQuality, kPrintOptionHighQuality}};

// Paints the frame for the dialog that owns it. The permanent handle map finds the dialog object
// without making a temporary one; a frame whose parent is not such a dialog is painted plain
// black.
void PaintThumbnail(HWND hWnd, HDC hDC)
{
    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    CDC* pDC = CDC::FromHandle(hDC);
    if (auto* pDialog = dynamic_cast<CMyPrintDialog*>(CWnd::FromHandlePermanent(::GetParent(hWnd)))) {
        pDialog->DrawThumbnail(pDC, rcClient);
        return;
    }
    pDC->FillSolidRect(&rcClient, RGB(0, 0, 0));
}

CString LoadPrintString(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

} // namespace
} // namespace my_print_dialog

int SlidesPerPageForIndex(int nIndex)
{
    using namespace my_print_dialog;
    // A list without a selection reports -1, which ends here as one slide per page.
    if (nIndex < 0 || nIndex >= kHandoutThumbnailCount)
        return 1;
    return kSlidesPerPageChoices[nIndex];
}

int IndexForSlidesPerPage(int nSlidesPerPage)
{
    using namespace my_print_dialog;
    // For example, 6 slides per page give entry 4, while 5, which is not offered, gives entry 0.
    const auto* pFound = std::find(std::begin(kSlidesPerPageChoices), std::end(kSlidesPerPageChoices), nSlidesPerPage);
    return pFound == std::end(kSlidesPerPageChoices) ? 0 : static_cast<int>(pFound - std::begin(kSlidesPerPageChoices));
}

BEGIN_MESSAGE_MAP(CMyPrintDialog, CPrintDialog)
    ON_CBN_SELCHANGE(kIdcPrintContent, OnContentChange)
    ON_CBN_SELCHANGE(kIdcColorMode, OnColorModeChange)
    ON_CBN_SELCHANGE(kIdcSlidesPerPage, OnSlidesPerPageChange)
    ON_BN_CLICKED(kIdcOrderAcross, OnOrderAcross)
    ON_BN_CLICKED(kIdcOrderDown, OnOrderDown)
    ON_CONTROL_RANGE(BN_CLICKED, kIdcFitToPaper, kIdcHighQuality, OnOptionClicked)
    ON_BN_CLICKED(kIdcCurrentSlide, OnCurrentSlideClicked)
    ON_BN_CLICKED(lumora::printdlg::kIdAllPages, OnStandardRangeChosen)
    ON_BN_CLICKED(lumora::printdlg::kIdPageNums, OnStandardRangeChosen)
    ON_BN_CLICKED(lumora::printdlg::kIdSelection, OnStandardRangeChosen)
    ON_EN_CHANGE(lumora::printdlg::kIdFromPage, OnPageNumberTyped)
    ON_EN_CHANGE(lumora::printdlg::kIdToPage, OnPageNumberTyped)
END_MESSAGE_MAP()

CMyPrintDialog::CMyPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd)
{
    // The template, the bitmaps and the frame's window class must all exist before the dialog is
    // created, and the bitmaps before the image lists below load them.
    RegisterMyPrintDialogTemplate();
    RegisterPrintDialogBitmaps();
    // The template's thumbnail frame is made before the dialog's own initialisation runs.
    lumora::ui::RegisterPaintedChild<my_print_dialog::PaintThumbnail>(kHandoutThumbnailClass);
    // Makes the print dialog use the program's template, looked up by name in m_pd.hInstance, in
    // place of the standard one.
    m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    m_pd.lpPrintTemplateName = MAKEINTRESOURCEW(kIddMyPrintDialog);
    m_pd.hInstance = AfxGetResourceHandle();
    // The application's printer, as copies the dialog frees.
    PRINTDLGW defaults{};
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->GetPrinterDeviceDefaults(&defaults)) {
        // From here the two handles belong to m_pd, so this branch must not free them.
        m_pd.hDevMode = defaults.hDevMode;
        m_pd.hDevNames = defaults.hDevNames;
    } else {
        // The call may have filled one handle before it failed; nobody else takes it over, so it
        // is freed here.
        if (defaults.hDevMode != nullptr)
            ::GlobalFree(defaults.hDevMode);
        if (defaults.hDevNames != nullptr)
            ::GlobalFree(defaults.hDevNames);
    }
    m_imagesAcross.Create(kIdbHandoutsAcross, kHandoutThumbnailWidth, 0, kHandoutThumbnailMask);
    m_imagesDown.Create(kIdbHandoutsDown, kHandoutThumbnailWidth, 0, kHandoutThumbnailMask);
}

int CMyPrintDialog::BindOptions(PRINTOPTIONS* pOptions)
{
    // The pointer is kept and OnOK writes through it, so the record must outlive the dialog. A
    // null record leaves the working copy at its earlier values, and OnOK then writes nothing
    // back.
    m_pOptions = pOptions;
    if (pOptions == nullptr)
        return 0;
    m_options = *pOptions;
    return 1;
}

BOOL CMyPrintDialog::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    SetControlTexts();
    FillLists();
    // Any nonzero order counts as across, the same test that DrawThumbnail uses to choose its
    // strip.
    CheckRadioButton(kIdcOrderAcross, kIdcOrderDown, m_options.nHandoutOrder != 0 ? kIdcOrderAcross : kIdcOrderDown);
    UpdateHandoutControls();
    for (const auto& box : my_print_dialog::kOptionBoxes)
        CheckDlgButton(static_cast<int>(box.nControl), (m_options.nOptions & box.nBit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CMyPrintDialog::SetControlTexts()
{
    for (const auto& text : my_print_dialog::kControlTexts) {
        const CString str = my_print_dialog::LoadPrintString(text.nString);
        if (text.nControl == 0)
            SetWindowText(str);
        else
            SetDlgItemText(static_cast<int>(text.nControl), str);
    }
}

void CMyPrintDialog::FillLists()
{
    using namespace my_print_dialog;
    // Empties the list before filling it, so that a second call does not double the entries. Entry
    // i shows the string nFirstString + i.
    auto fill = [this](UINT nList, UINT nFirstString, int nCount) {
        SendDlgItemMessage(static_cast<int>(nList), CB_RESETCONTENT);
        for (int i = 0; i < nCount; ++i) {
            const CString str = LoadPrintString(nFirstString + static_cast<UINT>(i));
            SendDlgItemMessage(static_cast<int>(nList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.GetString()));
        }
    };
    fill(kIdcPrintContent, kFirstContentString, kContentCount);
    fill(kIdcColorMode, kFirstColorString, kColorModeCount);
    SendDlgItemMessage(static_cast<int>(kIdcSlidesPerPage), CB_RESETCONTENT);
    for (int nCount : kSlidesPerPageChoices) {
        CString str;
        str.Format(u"%d", nCount);
        SendDlgItemMessage(static_cast<int>(kIdcSlidesPerPage), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.GetString()));
    }
    // A selection can be set only once the entries exist. CB_SETCURSEL sends no CBN_SELCHANGE, so
    // the change handlers do not run while the lists are being filled.
    SendDlgItemMessage(static_cast<int>(kIdcPrintContent), CB_SETCURSEL, static_cast<WPARAM>(m_options.nContent));
    SendDlgItemMessage(static_cast<int>(kIdcColorMode), CB_SETCURSEL, static_cast<WPARAM>(m_options.nColorMode));
    SendDlgItemMessage(static_cast<int>(kIdcSlidesPerPage), CB_SETCURSEL,
                       static_cast<WPARAM>(IndexForSlidesPerPage(m_options.nSlidesPerPage)));
}

void CMyPrintDialog::UpdateHandoutControls()
{
    // Slides per page matter for handouts alone, and the order only from four slides up. With
    // handouts at 4 per page the entry is 3 and the order buttons are enabled; at 3 per page the
    // entry is 2 and they are greyed, though the stored order is kept.
    const bool bHandouts = m_options.nContent == kPrintContentHandouts;
    const bool bOrdered = bHandouts && IndexForSlidesPerPage(m_options.nSlidesPerPage) >= my_print_dialog::kFirstOrderedIndex;
    lumora::printdlg::EnableItems(m_hWnd, {kIdcSlidesPerPage}, bHandouts);
    lumora::printdlg::EnableItems(m_hWnd, {kIdcOrderAcross, kIdcOrderDown}, bOrdered);
}

void CMyPrintDialog::OnContentChange()
{
    const LRESULT nItem = SendDlgItemMessage(static_cast<int>(kIdcPrintContent), CB_GETCURSEL);
    // CB_GETCURSEL gives -1 when nothing is selected; the earlier content then stays.
    if (nItem < 0)
        return;
    m_options.nContent = static_cast<int>(nItem);
    UpdateHandoutControls();
}

void CMyPrintDialog::OnColorModeChange()
{
    const LRESULT nItem = SendDlgItemMessage(static_cast<int>(kIdcColorMode), CB_GETCURSEL);
    if (nItem >= 0)
        m_options.nColorMode = static_cast<int>(nItem);
}

// The new count stays in the working copy: like every other choice it reaches the document
// only with OK, so that Cancel leaves the settings as they were.
void CMyPrintDialog::OnSlidesPerPageChange()
{
    const LRESULT nItem = SendDlgItemMessage(static_cast<int>(kIdcSlidesPerPage), CB_GETCURSEL);
    // No check for a missing selection is needed here: -1 is turned into one slide per page.
    m_options.nSlidesPerPage = SlidesPerPageForIndex(static_cast<int>(nItem));
    UpdateHandoutControls();
    RedrawThumbnail();
}

void CMyPrintDialog::OnOrderChange(int nOrder)
{
    m_options.nHandoutOrder = nOrder;
    RedrawThumbnail();
}

void CMyPrintDialog::OnOptionClicked(UINT nID)
{
    // Sets or clears the one bit of the clicked box and leaves the others alone. An id from the
    // range that is not in the table changes nothing.
    for (const auto& box : my_print_dialog::kOptionBoxes) {
        if (box.nControl != nID)
            continue;
        if (IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED)
            m_options.nOptions |= box.nBit;
        else
            m_options.nOptions &= ~box.nBit;
    }
}

void CMyPrintDialog::OnCurrentSlideClicked()
{
    using namespace lumora::printdlg;
    // The current-slide button lies outside the id range of the standard buttons, so the two have
    // to be kept exclusive by hand. The id 0 matches no button, which makes this call clear the
    // standard ones without checking another.
    CheckRadioButton(kIdAllPages, kIdPageNums, 0);
    CheckDlgButton(static_cast<int>(kIdcCurrentSlide), BST_CHECKED);
}

void CMyPrintDialog::OnStandardRangeChosen()
{
    // The counterpart of OnCurrentSlideClicked: without it a standard range and the current slide
    // could both stay checked, and OnOK would print the current slide.
    CheckDlgButton(static_cast<int>(kIdcCurrentSlide), BST_UNCHECKED);
}

void CMyPrintDialog::OnPageNumberTyped()
{
    // An edit field reports EN_CHANGE also when code sets its text. The current slide is therefore
    // given up only if the page range is really the checked one.
    if (IsDlgButtonChecked(static_cast<int>(lumora::printdlg::kIdPageNums)) == BST_CHECKED)
        CheckDlgButton(static_cast<int>(kIdcCurrentSlide), BST_UNCHECKED);
}

UINT CMyPrintDialog::CurrentSlidePage() const
{
    // Turns the zero-based slide into a one-based page. Slide index 7 is page 8 when slides are
    // printed, but as handouts with 4 per page it is 7 / 4 + 1 = 2. A negative index counts as the
    // first slide, and a count below 1 as 1, which also keeps the division from failing.
    const int nSlide = std::max(m_nCurrentSlide, 0);
    if (m_options.nContent == kPrintContentHandouts)
        return static_cast<UINT>(nSlide / std::max(m_options.nSlidesPerPage, 1) + 1);
    return static_cast<UINT>(nSlide + 1);
}

void CMyPrintDialog::OnOK()
{
    m_bCurrentSlideChosen = IsDlgButtonChecked(static_cast<int>(kIdcCurrentSlide)) == BST_CHECKED;
    // A page range the standard controls refuse keeps the dialog open, and nothing is taken.
    if (m_pWindow != nullptr && !m_pWindow->Accept(m_hWnd))
        return;
    if (m_bCurrentSlideChosen) {
        const UINT nPage = CurrentSlidePage();
        // Comes after Accept, so that the standard controls cannot overwrite it. The current slide
        // is expressed as a page range whose first and last page are the same, and the selection
        // flag must go because the two ranges exclude each other.
        m_pd.Flags = (m_pd.Flags & ~PD_SELECTION) | PD_PAGENUMS;
        m_pd.nFromPage = m_pd.nToPage = static_cast<WORD>(nPage);
    }
    // The one place where the document's record changes; the returns above and Cancel never get
    // here.
    if (m_pOptions != nullptr)
        *m_pOptions = m_options;
    if (m_pWindow != nullptr)
        EndDialog(IDOK);
    else
        CCommonDialog::OnOK();
}

void CMyPrintDialog::RedrawThumbnail()
{
    lumora::printdlg::RedrawItem(m_hWnd, kIdcHandoutThumbnail);
}

void CMyPrintDialog::DrawThumbnail(CDC* pDC, const CRect& rcFrame)
{
    if (rcFrame.IsRectEmpty())
        return;
    CDC dcMemory;
    CBitmap bitmap;
    // If the memory picture cannot be made, the frame is still filled with black and does not keep
    // stale pixels.
    if (!dcMemory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, rcFrame.Width(), rcFrame.Height())) {
        pDC->FillSolidRect(&rcFrame, RGB(0, 0, 0));
        return;
    }
    CBitmap* pOld = dcMemory.SelectObject(&bitmap);
    // The memory bitmap starts at 0,0 wherever the frame lies; the frame's own offset is used only
    // in the final copy.
    const CRect rcBitmap(0, 0, rcFrame.Width(), rcFrame.Height());
    dcMemory.FillSolidRect(&rcBitmap, RGB(0, 0, 0));
    CImageList& images = m_options.nHandoutOrder != 0 ? m_imagesAcross : m_imagesDown;
    // Without a loaded strip the picture stays black. The mask colour of the strip is left out
    // when drawing, so the black ground shows through.
    if (images.GetSafeHandle() != nullptr)
        images.Draw(&dcMemory, IndexForSlidesPerPage(m_options.nSlidesPerPage), CPoint(0, 0), ILD_TRANSPARENT);
    pDC->BitBlt(rcFrame.left, rcFrame.top, rcFrame.Width(), rcFrame.Height(), &dcMemory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context, as it was declared later, and a bitmap
    // still selected into a context cannot be deleted.
    dcMemory.SelectObject(pOld);
}
