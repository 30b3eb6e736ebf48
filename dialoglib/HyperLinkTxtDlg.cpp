/*
 * Fills a tree with the document's top and its bookmarks and turns the selected item into the
 * page's link result. OnInitDialog makes the two root items, then AddBookmarks asks the engine for
 * field ids, reads each field's code and takes the bookmark name out of it. OnSelectionChanged
 * tells the items apart by the root handles kept from the start.
 */
#include "dialoglib/HyperLinkTxtDlg.h"

#include <vector>

#include "dialoglib/HyperLinkIds.h"
#include "dialoglib/KrvEngineBinding.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"

namespace hyperlink_txt_dlg {

constexpr WCHAR kBookmarkKeyword[] = u"BOOKMARK";

} // namespace hyperlink_txt_dlg

BEGIN_MESSAGE_MAP(CHyperLinkTxtDlg, CHyperLinkDlgPage)
    ON_NOTIFY(TVN_SELCHANGED, IDC_HYPERLINK_PLACE_TREE_CTRL, OnSelectionChanged)
END_MESSAGE_MAP()

CHyperLinkTxtDlg::CHyperLinkTxtDlg(void* pDocument) : CHyperLinkDlgPage(IDD_HYPERLINK_PLACE_PAGE), m_pDocument(pDocument) {}

BOOL CHyperLinkTxtDlg::OnInitDialog()
{
    CHyperLinkDlgPage::OnInitDialog();
    auto* pTree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_HYPERLINK_PLACE_TREE_CTRL));
    if (pTree == nullptr)
        return TRUE;
    m_hDocumentTop = pTree->InsertItem(LoadText(IDS_HYPERLINK_DOCUMENT_TOP));
    m_hBookmarks = pTree->InsertItem(LoadText(IDS_HYPERLINK_BOOKMARKS));
    // Must follow the insertion of the bookmarks root, whose handle becomes the parent of each
    // name.
    AddBookmarks(*pTree);
    return TRUE;
}

// Without the engine's entries the two roots stand alone.
void CHyperLinkTxtDlg::AddBookmarks(CTreeCtrl& tree)
{
    const KrvEngineInterface engine = KrvDlgEngine();
    // The three entries work as a chain from ids to code to name, so one missing entry makes the
    // others useless.
    if (engine.pfnGetBookmarks == nullptr || engine.pfnGetFieldCode == nullptr || engine.pfnGetFieldCodeParam == nullptr)
        return;
    std::vector<int> arrIds(kMaxBookmarks, 0);
    int nCount = 0;
    if (engine.pfnGetBookmarks(m_pDocument, arrIds.data(), kMaxBookmarks, &nCount) == 0 || nCount <= 0)
        return;
    // The loop indexes arrIds by this count, so a reported 1500 is cut to the 1024 ids there is
    // room for.
    if (nCount > kMaxBookmarks)
        nCount = kMaxBookmarks;
    std::vector<WCHAR> arrCode(kHyperLinkBufferUnits);
    std::vector<WCHAR> arrName(kHyperLinkBufferUnits);
    for (int n = 0; n < nCount; ++n) {
        // Both buffers serve every bookmark; clearing them keeps one name's remains out of the
        // next.
        std::fill(arrCode.begin(), arrCode.end(), 0);
        std::fill(arrName.begin(), arrName.end(), 0);
        if (engine.pfnGetFieldCode(m_pDocument, arrIds[static_cast<size_t>(n)], arrCode.data()) == 0)
            continue;
        // The engine's texts are taken within their buffers whatever it wrote.
        arrCode.back() = 0;
        if (engine.pfnGetFieldCodeParam(arrCode.data(), hyperlink_txt_dlg::kBookmarkKeyword, arrName.data()) == 0)
            continue;
        arrName.back() = 0;
        tree.InsertItem(arrName.data(), m_hBookmarks);
    }
}

void CHyperLinkTxtDlg::OnSelectionChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pChange = reinterpret_cast<const NMTREEVIEWW*>(pNMHDR);
    const HTREEITEM hItem = pChange->itemNew.hItem;
    auto* pTree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_HYPERLINK_PLACE_TREE_CTRL));
    // The bookmarks root is only a heading: selecting it, or having no selection, leaves the
    // earlier result in place.
    if (hItem == nullptr || hItem == m_hBookmarks || pTree == nullptr)
        return;
    const CString strText = pTree->GetItemText(hItem);
    m_result.nLinkKind = hItem == m_hDocumentTop ? kHyperLinkDocumentTop : kHyperLinkBookmark;
    // For the document top this text is only for show, as its field code carries no target; for a
    // bookmark it is the name the code quotes.
    m_result.strTarget = strText;
    m_result.strDisplay = strText;
    SetItemText(IDC_HYPERLINK_DISPLAY_TEXT, strText);
}
