/*
 * Lays out the controls that both pages use and supplies the slide page with its template, record
 * part and preview. ShowItems sets the item check boxes from the part when the page opens; from
 * then on each click flips the matching flag without asking the box for its state. Applying stores
 * the date text and closes the sheet, while cancelling only closes it.
 */
#include "platform/gdi/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/HFOptionSheet.h"

namespace hf_pages {

// The date controls both pages share, then the item check boxes of the page.
void AddDateControls(CDialogTemplate& d, LPCWSTR pszItem1, LPCWSTR pszItem2, LPCWSTR pszItem3)
{
    // The group ends at 7 + 186 = 193 units, and the column to its right, with the preview and
    // each page's own buttons, starts at 200. Both templates are 270 by 162 units, which this
    // layout relies on.
    d.AddGroupBox(u"包含内容", IDC_STATIC, 7, 4, 186, 152);
    d.AddCheckBox(u"日期和时间(&D)", IDC_HF_DATE, 14, 16, 100, 10);
    // The last argument is given only for the first of the two radio buttons. Their ids follow
    // each other directly, as CheckRadioButton needs for its range in ApplyEnabling.
    d.AddRadioButton(u"自动更新(&U)", IDC_HF_AUTO_UPDATE, 24, 29, 80, 10, true);
    d.AddComboBox(IDC_HF_DATE_FORMAT, 34, 41, 150, 120);
    d.AddLabel(u"语言(国家/地区)(&L):", IDC_STATIC, 34, 59, 92, 9);
    d.AddComboBox(IDC_HF_LANGUAGE, 126, 57, 58, 60);
    d.AddLabel(u"日历类型(&C):", IDC_STATIC, 34, 74, 92, 9);
    d.AddComboBox(IDC_HF_CALENDAR, 126, 72, 58, 60);
    d.AddRadioButton(u"固定(&X):", IDC_HF_FIXED, 24, 89, 60, 10);
    d.AddEdit(IDC_HF_FIXED_TEXT, 34, 101, 150, 13);
    d.AddCheckBox(pszItem1, IDC_HF_ITEM_1, 14, 120, 120, 10);
    d.AddCheckBox(pszItem2, IDC_HF_ITEM_2, 14, 132, 120, 10);
    d.AddCheckBox(pszItem3, IDC_HF_ITEM_3, 14, 144, 160, 10);
    d.AddLabel(u"预览", IDC_STATIC, 200, 82, 60, 9);
    bullet_draw::AddPlaceholder(d, IDC_HF_PREVIEW, 200, 93, 62, 56);
}

const CDialogTemplate& SlideTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"幻灯片", 270, 162, WS_CHILD | DS_SETFONT);
        AddDateControls(d, u"幻灯片编号(&N)", u"页脚(&F)", u"标题幻灯片中不显示(&S)");
        d.AddDefPushButton(u"全部应用(&Y)", IDC_HF_APPLY_ALL, 200, 8, 62, 14);
        d.AddPushButton(u"应用(&A)", IDC_HF_BUTTON_2, 200, 26, 62, 14);
        // This call and the next line act on the control added last, so they must stay between the
        // apply button and the cancel button. Placed after the cancel button, they would hide and
        // disable that one instead.
        bullet_draw::HideLastControls(d, 1);
        d.m_arrControls.back().dwStyle |= WS_DISABLED;
        d.AddPushButton(u"取消", IDC_HF_BUTTON_3, 200, 44, 62, 14);
        return d;
    }();
    return t;
}

const bool g_bSlideRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_HF_SLIDE_PAGE, &SlideTemplate());
    return true;
}();

// Any non-zero value becomes 0, and 0 becomes 1: a flag that came in as 5 goes to 0 on the first
// click and to 1 on the second.
LONG Toggled(LONG bFlag)
{
    return bFlag != 0 ? 0 : 1;
}

} // namespace hf_pages

BEGIN_MESSAGE_MAP(CHFSlidePage, CHFDatePage)
    ON_BN_CLICKED(IDC_HF_ITEM_1, OnNumber)
    ON_BN_CLICKED(IDC_HF_ITEM_2, OnFooter)
    ON_BN_CLICKED(IDC_HF_ITEM_3, OnTitleSlide)
    ON_BN_CLICKED(IDC_HF_APPLY_ALL, OnApplyAll)
    ON_BN_CLICKED(IDC_HF_BUTTON_2, OnApplyButton)
    ON_BN_CLICKED(IDC_HF_BUTTON_3, OnCancelButton)
END_MESSAGE_MAP()

CHFSlidePage::CHFSlidePage(CHFOptionSheet* pSheet) : CHFDatePage(&hf_pages::SlideTemplate(), IDD_HF_SLIDE_PAGE, pSheet)
{
    (void)hf_pages::g_bSlideRegistered;
}

HFSETTINGSPART& CHFSlidePage::Part()
{
    return m_pSheet->Settings().slides;
}

void CHFSlidePage::ShowItems()
{
    const HFSETTINGSPART& part = Part();
    CheckDlgButton(IDC_HF_ITEM_1, part.bNumberShown != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HF_ITEM_2, part.bFooterShown != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HF_ITEM_3, part.bHiddenOnTitleSlide != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CHFSlidePage::OnNumber()
{
    // Flipping stays in step with the check box because ShowItems has set the box from this same
    // flag. Changing the flag elsewhere while the page is open would need another ShowItems.
    Part().bNumberShown = hf_pages::Toggled(Part().bNumberShown);
    RepaintPreview();
}

void CHFSlidePage::OnFooter()
{
    Part().bFooterShown = hf_pages::Toggled(Part().bFooterShown);
    RepaintPreview();
}

void CHFSlidePage::OnTitleSlide()
{
    // DrawPreview does not use this flag, so there is nothing to repaint.
    Part().bHiddenOnTitleSlide = hf_pages::Toggled(Part().bHiddenOnTitleSlide);
}

void CHFSlidePage::OnApplyAll()
{
    ApplyToAll(m_pSheet->GetNotePage());
}

void CHFSlidePage::OnApplyButton()
{
    // Clears a mark that may have come in with the record, so that it tells this way of applying
    // from the other.
    Part().bAppliedToAll = 0;
    m_pSheet->SetApplied();
    // The close is only posted, so the controls still exist when StoreDateText reads them in the
    // next step.
    CloseSheet();
    StoreDateText();
}

void CHFSlidePage::OnCancelButton()
{
    CloseSheet();
}

// Title and text placeholders, then the date, footer and number boxes along the bottom.
void CHFSlidePage::DrawPreview(CDC* pDC, int cx, int /*cy*/)
{
    const HFSETTINGSPART& part = Part();
    // Only the two placeholders widen with cx; the boxes along the bottom have fixed places. At a
    // width of 75 the right margins agree, as the upper placeholder and the number box both end at
    // 70.
    DrawBox(pDC, CRect(5, 15, cx - 5, 30), 1, TRUE);
    DrawBox(pDC, CRect(10, 35, cx - 10, 50), 1, TRUE);
    DrawItemBox(pDC, CRect(5, 60, 20, 65), part.bDateShown);
    DrawItemBox(pDC, CRect(27, 60, 47, 65), part.bFooterShown);
    DrawItemBox(pDC, CRect(55, 60, 70, 65), part.bNumberShown);
}
