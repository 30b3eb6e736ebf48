/*
 * Drives the fill effects dialog with messages and queued clicks and checks the SFillEffect record
 * it edits. Run queues a step, opens the dialog modally and lets the step work on the open pages
 * before OK or Cancel is clicked. The pages write into the caller's record while the dialog is
 * open, so steps can check it directly, and Cancel puts the old bytes back. Tests with custom
 * textures or pictures also need a current document, which holds the texture list and the files.
 */
#include "graphics/SGDIFillDlg.h"

#include <cstring>
#include <fstream>
#include <functional>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/UniqueFileArray.h"
#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/ui/SliderCtrl.h"

namespace sgdi_fill_dlg_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fields without a parameter, such as the two transparencies, keep what default construction gives
// them.
SFillEffect MakeFill(DWORD dwKind, COLORREF cr1 = 0, COLORREF cr2 = 0, LONG nItem = -1, BYTE byShade = 0)
{
    SFillEffect fill;
    fill.dwKind = dwKind;
    fill.crColor1 = cr1;
    fill.crColor2 = cr2;
    fill.nItem = nItem;
    fill.byShade = byShade;
    return fill;
}

class SGDIFillDlgTest : public pagetest::PageTest {
protected:
    // Runs the dialog on the fill; the step acts while it is open, then OK or Cancel ends it.
    INT_PTR Run(SFillEffect& fill, const std::function<void(CSGDIFillDlg&)>& fnStep, UINT nEndButton = IDOK)
    {
        // The dialog gets the address of the caller's record, not a copy, which is why steps see
        // their edits in it at once.
        CSGDIFillDlg dialog(&fill, nullptr);
        // Capturing by reference works because DoModal runs the step before it returns, while the
        // dialog and the function object still exist.
        Host().QueueStep([&] {
            fnStep(dialog);
            Host().QueueClickCenter(::GetDlgItem(dialog.m_hWnd, static_cast<int>(nEndButton)));
        });
        return dialog.DoModal();
    }

    // Setting the selection from code makes a tab control send no TCN_SELCHANGE, so the
    // notification is sent by hand. Without it the tab would change but the dialog would not be
    // told to switch pages.
    static void ChooseTab(CSGDIFillDlg& dialog, int nTab)
    {
        dialog.GetTabs().SetCurSel(nTab);
        NMHDR nm{dialog.GetTabs().m_hWnd, IDC_FILL_TABS, TCN_SELCHANGE};
        ::SendMessageW(dialog.m_hWnd, WM_NOTIFY, IDC_FILL_TABS, reinterpret_cast<LPARAM>(&nm));
    }
    static void Click(CWnd* pPage, UINT nID)
    {
        ::SendDlgItemMessageW(pPage->m_hWnd, static_cast<int>(nID), BM_CLICK, 0, 0);
    }
    // A left click in the middle of a control's rectangle, as the page sees it.
    static void ClickInControl(CWnd* pPage, UINT nID)
    {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(pPage->m_hWnd, static_cast<int>(nID)), &rc);
        // WM_LBUTTONDOWN carries client coordinates, while GetWindowRect gives screen ones. The
        // message goes to the page itself, which has to find out which area was hit.
        pPage->ScreenToClient(&rc);
        const CPoint pt = rc.CenterPoint();
        ::SendMessageW(pPage->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
};

TEST_F(SGDIFillDlgTest, TheInitialTabFollowsTheFillKind)
{
    struct Case {
        DWORD nKind;
        int nTab;
    };
    // Kinds 3 and 4 share tab 2. Kinds 7, 0 and 9 have no tab of their own and fall back to tab 0.
    static const Case kCases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {7, 0}, {0, 0}, {9, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nKind);
        // The kind sits in the upper bits of dwKind, so the plain number has to be shifted into
        // place.
        EXPECT_EQ(CSGDIFillDlg::InitialTab(MakeFill(c.nKind << kFillEffectKindShift)), c.nTab);
    }
}

// Starts from a solid fill, so each part of the final kind word must come from the clicks on the
// gradient page: two colours, the corner style and the third variant.
TEST_F(SGDIFillDlgTest, TwoColoursFromTheCornerInTheThirdVariantGiveTheKindWord)
{
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectSolid), kRed, kWhite, -1, 77);
    EXPECT_EQ(Run(fill, [&](CSGDIFillDlg& dialog) {
                  EXPECT_EQ(dialog.GetCurrentTab(), kFillTabSolid);
                  ChooseTab(dialog, kFillTabGradient);
                  CWnd* pPage = dialog.GetPage(kFillTabGradient);
                  Click(pPage, IDC_FILL_TWO_COLOURS);
                  // The shade slider belongs to the one-colour mode; with two colours the second
                  // colour button is shown instead.
                  EXPECT_FALSE(pagetest::IsShown(pPage->m_hWnd, IDC_FILL_SHADE));
                  EXPECT_TRUE(pagetest::IsShown(pPage->m_hWnd, IDC_FILL_COLOUR2));
                  Click(pPage, IDC_FILL_STYLE_FIRST + kGradientFromCorner);
                  ClickInControl(pPage, IDC_FILL_VARIANT_FIRST + 2);
                  // Selecting the tab that is already open must not reset the style, variant or
                  // colour mode just chosen.
                  ChooseTab(dialog, kFillTabGradient);
                  EXPECT_EQ(fill.dwKind, 0x20000224u);
              }),
              IDOK);
    EXPECT_EQ(fill.dwKind, 0x20000224u);
    EXPECT_EQ(fill.byShade, 77);  // the slider was not touched
    EXPECT_EQ(fill.nItem, -1);
}

// The record stores transparency as a byte from 0 to 255, while the page shows 0 to 100 percent.
// The conversion is percent * 255 / 100 in whole numbers.
TEST_F(SGDIFillDlgTest, TransparencyEditsShowPercentAndStoreTheScaledByte)
{
    SFillEffect fill = MakeFill(MakeGradientKind(0, 0, kGradientOneColour));
    Run(fill, [&](CSGDIFillDlg& dialog) {
        CWnd* pPage = dialog.GetPage(kFillTabGradient);
        HWND hPage = pPage->m_hWnd;
        EXPECT_EQ(ItemText(hPage, IDC_FILL_FROM_EDIT), CString(u"0 %"));
        Type(hPage, IDC_FILL_FROM_EDIT, u"40");
        // After the field is left, an entry of 40 must appear in three places: 40 * 255 / 100 =
        // 102 in the record, "40 %" in the edit and position 40 on the slider.
        Notify(hPage, IDC_FILL_FROM_EDIT, EN_KILLFOCUS);
        EXPECT_EQ(fill.byTransparencyFrom, 102);
        EXPECT_EQ(ItemText(hPage, IDC_FILL_FROM_EDIT), CString(u"40 %"));
        EXPECT_EQ(::SendDlgItemMessageW(hPage, IDC_FILL_FROM_SLIDER, TBM_GETPOS, 0, 0), 40);
        Type(hPage, IDC_FILL_TO_EDIT, u"150");
        // An entry of 150 is held at 100 percent, which gives 100 * 255 / 100 = 255.
        Notify(hPage, IDC_FILL_TO_EDIT, EN_KILLFOCUS);
        EXPECT_EQ(fill.byTransparencyTo, 255);
        EXPECT_EQ(ItemText(hPage, IDC_FILL_TO_EDIT), CString(u"100 %"));
        // A page step on the slider moves it by 3.
        HWND hSlider = ::GetDlgItem(hPage, IDC_FILL_FROM_SLIDER);
        ::SendMessageW(hPage, WM_HSCROLL, MAKEWPARAM(TB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(hSlider));
        EXPECT_EQ(ItemText(hPage, IDC_FILL_FROM_EDIT), CString(u"43 %"));
        // The step of 3 takes 40 to 43; 43 * 255 / 100 is 109.65, cut to 109.
        EXPECT_EQ(fill.byTransparencyFrom, 43 * 255 / 100);
        // TB_BOTTOM stands for the end of the slider's range, which has to store the full byte
        // value 255.
        HWND hShade = ::GetDlgItem(hPage, IDC_FILL_SHADE);
        ::SendMessageW(hPage, WM_HSCROLL, MAKEWPARAM(TB_BOTTOM, 0), reinterpret_cast<LPARAM>(hShade));
        EXPECT_EQ(fill.byShade, 255);
    });
    EXPECT_EQ(fill.byShade, 255);
}

// A default record means no fill: the solid page opens with that option checked and its colour
// button hidden.
TEST_F(SGDIFillDlgTest, NoFillOpensOnTheSolidPageAndTheGradientPagePresetsItsColours)
{
    SFillEffect fill;
    Run(fill, [&](CSGDIFillDlg& dialog) {
        CWnd* pSolid = dialog.GetPage(kFillTabSolid);
        EXPECT_EQ(dialog.GetCurrentTab(), kFillTabSolid);
        EXPECT_EQ(::IsDlgButtonChecked(pSolid->m_hWnd, IDC_FILL_NO_FILL), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(pagetest::IsShown(pSolid->m_hWnd, IDC_FILL_COLOUR1));
        // Opening the gradient tab is enough to turn the record into a one-colour gradient with
        // white as its first colour; no control on the page is touched.
        ChooseTab(dialog, kFillTabGradient);
        EXPECT_EQ(fill.dwKind, MakeGradientKind(0, 0, kGradientOneColour));
        EXPECT_EQ(fill.crColor1, 0xFFFFFFu);
        ChooseTab(dialog, kFillTabSolid);
        Click(pSolid, IDC_FILL_SOLID);
    });
    EXPECT_EQ(fill.dwKind, MakeFillEffectKind(kFillEffectSolid));
    // A solid fill is painted in crColor2, so this is the colour the user gets without having
    // picked one.
    EXPECT_EQ(fill.crColor2, 0xC0C0C0u);
}

TEST_F(SGDIFillDlgTest, CancelPutsBackTheBytesAndEditFillEffectLeavesTheFill)
{
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectPattern), kRed, kWhite, 12);
    // Compared byte by byte after each Cancel, so fields that the test does not name are covered
    // as well.
    SFillEffect before = fill;
    EXPECT_EQ(Run(fill,
                  [&](CSGDIFillDlg& dialog) {
                      // Both the tab change and the radio button write into the record, so Cancel
                      // has real changes to undo.
                      ChooseTab(dialog, kFillTabGradient);
                      Click(dialog.GetPage(kFillTabGradient), IDC_FILL_TWO_COLOURS);
                  },
                  IDCANCEL),
              IDCANCEL);
    EXPECT_EQ(std::memcmp(&fill, &before, sizeof(SFillEffect)), 0);

    // EditFillEffect makes its own dialog, so the step can reach it only as the active window. The
    // function reports Cancel as 0 and OK as 1.
    Host().QueueStep([] {
        HWND hDialog = ::GetActiveWindow();
        Host().QueueClickCenter(::GetDlgItem(hDialog, IDCANCEL));
    });
    EXPECT_EQ(EditFillEffect(&fill), 0);
    EXPECT_EQ(std::memcmp(&fill, &before, sizeof(SFillEffect)), 0);
}

// Pattern 12 must survive opening and OK without a click on the pattern page.
TEST_F(SGDIFillDlgTest, PatternTabKeepsAStoredPatternAndStartsOthersOnFour)
{
    SFillEffect pattern = MakeFill(MakeFillEffectKind(kFillEffectPattern), kRed, kWhite, 12);
    Run(pattern, [&](CSGDIFillDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrentTab(), kFillTabPattern);
        EXPECT_EQ(static_cast<CSGDIFillPage3*>(dialog.GetPage(kFillTabPattern))->GetPattern(), 12);
    });
    EXPECT_EQ(pattern.nItem, 12);
    EXPECT_EQ(pattern.dwKind, MakeFillEffectKind(kFillEffectPattern));

    // This fill has item -1, so there is no stored pattern to keep. Opening the pattern tab
    // selects pattern 4 and already changes the kind.
    SFillEffect solid = MakeFill(MakeFillEffectKind(kFillEffectSolid), 0, kRed);
    Run(solid, [&](CSGDIFillDlg& dialog) { ChooseTab(dialog, kFillTabPattern); });
    EXPECT_EQ(solid.nItem, 4);
    EXPECT_EQ(solid.dwKind, MakeFillEffectKind(kFillEffectPattern));
}

// Unlike the gradient and pattern tabs, the texture tab does not change the kind just by being
// opened; it waits for a choice.
TEST_F(SGDIFillDlgTest, TheTextureTabWithoutAChoiceLeavesASolidFill)
{
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectSolid), 0, kRed);
    Run(fill, [&](CSGDIFillDlg& dialog) { ChooseTab(dialog, kFillTabTexture); });
    EXPECT_EQ(fill.GetKind(), kFillEffectSolid);
    EXPECT_EQ(fill.crColor2, kRed);
}

TEST_F(SGDIFillDlgTest, ThePagesFillTheTabAreaAndTheSampleShowsTheFill)
{
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectSolid), 0, kRed);
    Run(fill, [&](CSGDIFillDlg& dialog) {
        CRect rcTabs, rcPage;
        dialog.GetTabs().GetWindowRect(&rcTabs);
        dialog.GetPage(kFillTabSolid)->GetWindowRect(&rcPage);
        // The page stops two pixels inside the tab control at the right and bottom, and its top
        // lies lower than the control's top, leaving room for the tab labels.
        EXPECT_EQ(rcPage.right, rcTabs.right - 2);
        EXPECT_EQ(rcPage.bottom, rcTabs.bottom - 2);
        EXPECT_GT(rcPage.top, rcTabs.top);
        auto* pPicker = dynamic_cast<CColourPicker*>(
            CWnd::FromHandle(::GetDlgItem(dialog.GetPage(kFillTabSolid)->m_hWnd, IDC_FILL_COLOUR1)));
        ASSERT_NE(pPicker, nullptr);
        EXPECT_EQ(pPicker->GetCustomText(), CString(u"更多颜色..."));
        const CRect rcSample = dialog.SampleRect();
        // The sample keeps its dialog coordinates when drawn, so the bitmap must reach beyond its
        // right and bottom edges.
        pagetest::CPreviewDC dc(rcSample.right + 4, rcSample.bottom + 4);
        ASSERT_TRUE(dc.IsReady());
        dialog.DrawSample(dc.DC(), rcSample);
        // The corner pixel belongs to the sample's black frame, the centre to the fill itself.
        EXPECT_EQ(dc.Pixel(rcSample.left, rcSample.top), RGB(0, 0, 0));
        EXPECT_EQ(dc.Pixel(rcSample.CenterPoint().x, rcSample.CenterPoint().y), kRed);
        // Opens each page in turn and asks for an image of the dialog. The outcome of the save is
        // discarded, so a write that fails does not fail the test.
        for (int nTab = 0; nTab < kFillPageCount; ++nTab) {
            ChooseTab(dialog, nTab);
            char szPath[64];
            std::snprintf(szPath, sizeof(szPath), "/tmp/filldlg_png/tab%d.png", nTab);
            (void)Host().SaveWindowPng(dialog.m_hWnd, szPath);
        }
    });
}

// A document that is current for the test's duration.
class CCurrentDocument {
public:
    CCurrentDocument() { SetCurrentDocument(&m_doc); }
    // Runs before m_doc is destroyed, so the current document does not point at a dead object.
    ~CCurrentDocument() { SetCurrentDocument(nullptr); }
    CDocData* Data() { return m_doc.GetDocData(); }

private:
    CQLDoc m_doc;
};

TEST_F(SGDIFillDlgTest, TheTextureGridScrollsOverTheCustomTexturesAndOpensOnTheChosenRow)
{
    CCurrentDocument doc;
    // The list belongs to the document's data, so it has to be filled before the dialog opens and
    // lays out its grid.
    CArray<SUniqueIndex, SUniqueIndex>& arrTextures = GetCustomTextureList(doc.Data());
    for (int nIndex : {7, 8, 9})
        arrTextures.Add(nIndex);
    // For a tiled picture nItem is an entry of the custom list, not a grid position. The 9 is the
    // third custom texture and comes after 24 presets, at grid item 24 + 2 = 26.
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectPictureTiled), 0, 0, 9);
    Run(fill, [&](CSGDIFillDlg& dialog) {
        auto* pPage = static_cast<CSGDIFillPage2*>(dialog.GetPage(kFillTabTexture));
        EXPECT_EQ(dialog.GetCurrentTab(), kFillTabTexture);
        // 24 presets and 3 custom textures make 27 items. With four to a row that is seven rows, 0
        // to 6, of which four are visible, so the last possible first row is 7 - 4 = 3.
        EXPECT_EQ(pPage->GetItemCount(), 27);
        EXPECT_EQ(pPage->GetLastFirstRow(), 3);
        EXPECT_EQ(pPage->GetFirstRow(), 3);  // rows 3 to 6: the chosen item 26 is in row 6
        EXPECT_EQ(pPage->SelectedItem(), 26);
        int nMin = -1, nMax = -1;
        ::GetScrollRange(::GetDlgItem(pPage->m_hWnd, IDC_FILL_TEXTURE_SCROLL), SB_VERT, &nMin, &nMax);
        EXPECT_EQ(nMin, 0);
        // The scroll range ends at the last first row, so a scroll position is directly a row
        // number.
        EXPECT_EQ(nMax, 3);
        ::SendMessageW(pPage->m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        EXPECT_EQ(pPage->GetFirstRow(), 0);
        // The top-left cell is preset texture 0; the click keeps the kind's lower bits.
        CRect rcGrid;
        ::GetWindowRect(::GetDlgItem(pPage->m_hWnd, IDC_FILL_AREA), &rcGrid);
        pPage->ScreenToClient(&rcGrid);
        ::SendMessageW(pPage->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcGrid.left + 5, rcGrid.top + 5));
        EXPECT_EQ(fill.GetKind(), kFillEffectTexture);
        // The kind changes from tiled picture to preset texture along with the item, because nItem
        // is read differently for the two kinds.
        EXPECT_EQ(fill.nItem, 0);
        ::SendMessageW(pPage->m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
        // Row 6 holds only items 24..26: its last cell is past the end and ignored.
        ::SendMessageW(pPage->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM(rcGrid.right - 5, rcGrid.bottom - 5));
        // Scrolled to the end, the bottom right cell would be item 6 * 4 + 3 = 27, one past the
        // last item, so the earlier choice of preset 0 stays.
        EXPECT_EQ(fill.nItem, 0);
    });
    EXPECT_EQ(fill.GetKind(), kFillEffectTexture);
}

// Does not use Run, because OK may be clicked only after the queued click on the scroll bar has
// been handled and checked.
TEST_F(SGDIFillDlgTest, TheGridsScrollBarScrollsItRowByRow)
{
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectTexture), 0, 0, 0);
    CSGDIFillDlg dialog(&fill, nullptr);
    Host().QueueStep([&] {
        auto* pPage = static_cast<CSGDIFillPage2*>(dialog.GetPage(kFillTabTexture));
        EXPECT_EQ(pPage->GetFirstRow(), 0);
        CRect rcBar;
        ::GetWindowRect(::GetDlgItem(pPage->m_hWnd, IDC_FILL_TEXTURE_SCROLL), &rcBar);
        // The arrow at the bottom of the bar.
        Host().QueueClick(rcBar.CenterPoint().x, rcBar.bottom - 3);
        // Queued behind the scroll bar click, so it sees the grid after the scroll. The page
        // pointer is captured by value because it is a local of the outer step, which has ended by
        // then.
        Host().QueueStep([&, pPage] {
            EXPECT_EQ(pPage->GetFirstRow(), 1);
            Host().QueueClickCenter(::GetDlgItem(dialog.m_hWnd, IDOK));
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(SGDIFillDlgTest, ThePictureTextureIsListedOnceAndMarkedUsedOnOk)
{
    CScratchFolder folder;
    const std::string strFile = folder.Native("stone.bmp");
    // The content is no valid image; the test covers listing and marking the file, not decoding
    // it.
    std::ofstream(strFile, std::ios::binary) << "not really a picture";
    CCurrentDocument doc;
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectSolid), 0, kRed);
    // The second pass chooses the same file again, starting from the fill that the first pass
    // left. It must find the existing list entry instead of adding another.
    for (int nPass = 0; nPass < 2; ++nPass) {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings = {folder.Wide("stone.bmp")};
        // The answer must be waiting before the dialog runs, since the button in the step opens
        // the file dialog at once.
        Host().QueueCommonDialogAnswer(answer);
        Run(fill, [&](CSGDIFillDlg& dialog) {
            ChooseTab(dialog, kFillTabTexture);
            Click(dialog.GetPage(kFillTabTexture), IDC_FILL_OTHER_TEXTURE);
        });
    }
    ASSERT_EQ(GetCustomTextureList(doc.Data()).GetSize(), 1);
    // The record and the list both hold the file's index in the document's file array.
    EXPECT_EQ(GetCustomTextureList(doc.Data())[0], fill.nItem);
    EXPECT_EQ(fill.GetKind(), kFillEffectPictureTiled);
    const int nIndex = static_cast<int>(fill.nItem);
    ASSERT_NE(doc.Data()->GetUniqueFiles()->GetEntry(&nIndex), nullptr);
    // Still 1 although OK was clicked in both passes.
    EXPECT_EQ(doc.Data()->GetUniqueFiles()->GetEntry(&nIndex)->nUsed, 1);

    // Another document has a list of its own.
    CQLDoc other;
    EXPECT_EQ(GetCustomTextureList(other.GetDocData()).GetSize(), 0);
}

TEST_F(SGDIFillDlgTest, AStretchedPictureOpensOnThePicturePageAndOkKeepsIt)
{
    CScratchFolder folder;
    CImageData image;
    ASSERT_TRUE(image.Create(4, 4));
    // One plain opaque colour, so that scaling the picture up to the preview cannot change the
    // pixel checked at its centre.
    for (DWORD& px : image.m_arrFrames[0].m_arrPixels)
        px = 0xFF00FF00;  // opaque green
    std::vector<BYTE> png;
    ASSERT_EQ(WritePng(image, png), ImageError::None);
    std::ofstream(folder.Native("green.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    CCurrentDocument doc;
    // Starts at -1 so that the check after AddFile can tell whether an index was given.
    int nIndex = -1;
    doc.Data()->GetUniqueFiles()->AddFile(&nIndex, folder.Wide("green.png"), 0, TRUE);
    ASSERT_GE(nIndex, 0);
    SFillEffect fill = MakeFill(MakeFillEffectKind(kFillEffectPicture), 0, 0, nIndex);
    const SFillEffect before = fill;
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    EXPECT_EQ(EditFillEffect(&fill), 1);
    // The gradient page's colour-mode radio leaves its mark in bits 8-11, which the picture
    // painter does not read; the rest of the record is as it was.
    EXPECT_EQ(fill.dwKind, MakeFillEffectKind(kFillEffectPicture) | 0x100);
    // Puts back the one field that is expected to differ, so the comparison can cover the whole
    // remaining record. The second opening below then starts from the plain picture kind.
    fill.dwKind = before.dwKind;
    EXPECT_EQ(std::memcmp(&fill, &before, sizeof(SFillEffect)), 0);
    EXPECT_EQ(doc.Data()->GetUniqueFiles()->GetEntry(&nIndex)->nUsed, 1);  // confirmed, so used
    Run(fill, [&](CSGDIFillDlg& dialog) {
        EXPECT_EQ(dialog.GetCurrentTab(), kFillTabPicture);
        CSGDIFillPage* pPage = dialog.GetPage(kFillTabPicture);
        CRect rcPreview;
        ::GetWindowRect(::GetDlgItem(pPage->m_hWnd, IDC_FILL_AREA), &rcPreview);
        pPage->ScreenToClient(&rcPreview);
        // The page draws in its own client coordinates, so the bitmap has to reach past the
        // preview's right and bottom edges.
        pagetest::CPreviewDC dc(rcPreview.right + 2, rcPreview.bottom + 2);
        ASSERT_TRUE(dc.IsReady());
        pPage->DrawPage(dc.DC());
        EXPECT_EQ(dc.Pixel(rcPreview.CenterPoint().x, rcPreview.CenterPoint().y), RGB(0, 255, 0));
    });
}

} // namespace sgdi_fill_dlg_test
