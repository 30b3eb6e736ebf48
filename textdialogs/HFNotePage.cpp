/*
 * Gives the notes and handouts page its template, its part of the sheet's record and its preview.
 * ShowItems sets the three item check boxes from the part when the page opens; after that each
 * click reads its box back into the part and repaints the preview. The changes collect in the
 * sheet's own record, so closing with the cancel button leaves the caller's record alone.
 */
#include "platform/gdi/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/HFOptionSheet.h"

namespace hf_pages {

void AddDateControls(CDialogTemplate& d, LPCWSTR pszItem1, LPCWSTR pszItem2, LPCWSTR pszItem3);

const CDialogTemplate& NoteTemplate()
{
    // Built on the first call and kept until the program ends, so the address given to the
    // registration and to the page's constructor stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"备注和讲义", 270, 162, WS_CHILD | DS_SETFONT);
        AddDateControls(d, u"页眉(&H)", u"页码(&P)", u"页脚(&F)");
        d.AddDefPushButton(u"全部应用(&Y)", IDC_HF_APPLY_ALL, 200, 8, 62, 14);
        // The same id belongs to the apply button on the slide page, so each page maps it to its
        // own handler.
        d.AddPushButton(u"取消", IDC_HF_BUTTON_2, 200, 26, 62, 14);
        return d;
    }();
    return t;
}

const bool g_bNoteRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_HF_NOTE_PAGE, &NoteTemplate());
    return true;
}();

} // namespace hf_pages

BEGIN_MESSAGE_MAP(CHFNotePage, CHFDatePage)
    ON_BN_CLICKED(IDC_HF_ITEM_1, OnHeader)
    ON_BN_CLICKED(IDC_HF_ITEM_2, OnPageNumber)
    ON_BN_CLICKED(IDC_HF_ITEM_3, OnFooter)
    ON_BN_CLICKED(IDC_HF_APPLY_ALL, OnApplyAll)
    ON_BN_CLICKED(IDC_HF_BUTTON_2, OnCancelButton)
END_MESSAGE_MAP()

CHFNotePage::CHFNotePage(CHFOptionSheet* pSheet) : CHFDatePage(&hf_pages::NoteTemplate(), IDD_HF_NOTE_PAGE, pSheet)
{
    (void)hf_pages::g_bNoteRegistered;
}

HFSETTINGSPART& CHFNotePage::Part()
{
    return m_pSheet->Settings().notes;
}

void CHFNotePage::ShowItems()
{
    const HFSETTINGSPART& part = Part();
    CheckDlgButton(IDC_HF_ITEM_1, part.bHeaderShown != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HF_ITEM_2, part.bNumberShown != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HF_ITEM_3, part.bFooterShown != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CHFNotePage::OnHeader()
{
    Part().bHeaderShown = IsChecked(IDC_HF_ITEM_1) ? 1 : 0;
    RepaintPreview();
}

void CHFNotePage::OnPageNumber()
{
    Part().bNumberShown = IsChecked(IDC_HF_ITEM_2) ? 1 : 0;
    RepaintPreview();
}

void CHFNotePage::OnFooter()
{
    Part().bFooterShown = IsChecked(IDC_HF_ITEM_3) ? 1 : 0;
    RepaintPreview();
}

void CHFNotePage::OnApplyAll()
{
    // Handing over the slide page lets its date text be stored as well, provided that page has a
    // window.
    ApplyToAll(m_pSheet->GetSlidePage());
}

void CHFNotePage::OnCancelButton()
{
    CloseSheet();
}

// The header and date boxes along the top, the slide and notes placeholders, and the footer
// and number boxes along the bottom.
void CHFNotePage::DrawPreview(CDC* pDC, int cx, int cy)
{
    const HFSETTINGSPART& part = Part();
    // The boxes of a pair leave 10 pixels between them: with cx at 100 they span 5 to 45 and 55 to
    // 95. The lower placeholder ends at a fixed 85 while the bottom boxes start at cy - 10, so
    // they stay apart only when cy is above 95.
    DrawItemBox(pDC, CRect(5, 5, cx / 2 - 5, 10), part.bHeaderShown);
    DrawItemBox(pDC, CRect(cx / 2 + 5, 5, cx - 5, 10), part.bDateShown);
    DrawItemBox(pDC, CRect(5, cy - 10, cx / 2 - 5, cy - 5), part.bFooterShown);
    DrawItemBox(pDC, CRect(cx / 2 + 5, cy - 10, cx - 5, cy - 5), part.bNumberShown);
    DrawBox(pDC, CRect(15, 15, cx - 15, 45), 1, TRUE);
    DrawBox(pDC, CRect(10, 50, cx - 10, 85), 1, TRUE);
}
