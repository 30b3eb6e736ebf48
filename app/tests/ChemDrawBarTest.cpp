// The template palettes as bars: a palette torn off its popup is a bar of its picture cells in
// its columns, saved with its layout and cells after the toolkit's data and made again in the
// next run; a damaged saved palette makes no bar. A palette button on a toolbar keeps its
// palette through the toolbar's saved state.
#include "app/ChemDrawBar.h"

#include <algorithm>
#include <cstring>

#include "app/ChemDrawMenuButton.h"
#include "app/ChemDrawToolbar.h"
#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/WinAppEx.h"

namespace chem_draw_bar_test {

constexpr UINT kAminoAcids = 40450;
const WCHAR* const kAminoSection = u"UI\\MFCToolBar-40450";

class ChemDrawBarTest : public qlapp_start_test::QLAppStart {
protected:
    // The palette of the group torn off its popup, as the display's drag does.
    static CChemDrawBar* TearOff(CMainFrame& frame, UINT nGroup)
    {
        std::unique_ptr<CChemDrawMenuButton> pGroup = CreateChemDrawMenuButton(nGroup);
        std::unique_ptr<CMFCPopupMenu> pPopup(pGroup->CreatePopupMenu());
        HMENU hMenu = pGroup->CreateMenu();
        apptest::Host().QueueMenuAnswer(0);
        pPopup->Track(&frame, 10, 10, hMenu);
        ::DestroyMenu(hMenu);
        return dynamic_cast<CChemDrawBar*>(pPopup->TearOff(&frame, CPoint(300, 300), pGroup->m_strText, pGroup.get()));
    }
    static CChemDrawBar* SavedBar(CMainFrame& frame, UINT nGroup)
    {
        return dynamic_cast<CChemDrawBar*>(frame.GetDockingManager()->FindPaneByID(nGroup));
    }
    std::vector<BYTE> SavedValue(const WCHAR* pszSection)
    {
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        std::vector<BYTE> arr;
        if (AfxGetApp()->GetProfileBinary(pszSection, u"Buttons", &pData, &nBytes))
            arr.assign(pData, pData + nBytes);
        delete[] pData;
        return arr;
    }
};

std::vector<int> TailInts(const std::vector<BYTE>& arrBytes, size_t nInts)
{
    std::vector<int> arr(nInts);
    if (arrBytes.size() >= nInts * 4)
        std::memcpy(arr.data(), arrBytes.data() + arrBytes.size() - nInts * 4, nInts * 4);
    return arr;
}

TEST_F(ChemDrawBarTest, ATornOffPaletteKeepsItsColumnsAndComesBackInTheNextRun)
{
    CMainFrame& first = StartFrame();
    CChemDrawBar* pTorn = TearOff(first, kAminoAcids);
    ASSERT_NE(pTorn, nullptr);
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_EQ(pTorn->GetColumns(), 6);
    ASSERT_EQ(pTorn->GetCount(), 30);
    EXPECT_EQ(pTorn->GetButton(0)->m_nID, 0u) << "the heading row issues nothing";
    EXPECT_EQ(pTorn->GetButton(7)->m_nID, 40001u);
    EXPECT_EQ(pTorn->GetButton(29)->m_nID, 40020u);
    // Six cells of the picture with the margins to a row, five rows.
    const CSize sizeCell = pTorn->GetCellSize();
    EXPECT_EQ(sizeCell, CSize(70, 70));
    EXPECT_EQ(pTorn->GetButton(6)->m_rect.left, pTorn->GetButton(0)->m_rect.left);
    EXPECT_EQ(pTorn->GetButton(6)->m_rect.top, pTorn->GetButton(0)->m_rect.top + sizeCell.cy);
    EXPECT_EQ(pTorn->GetButton(5)->m_rect.left, pTorn->GetButton(0)->m_rect.left + 5 * sizeCell.cx);
    // The bar holds the grid with its 4-pixel borders.
    EXPECT_EQ(pTorn->CalcSize(FALSE).cx - pTorn->GetButton(5)->m_rect.right, 4 + 1);
    EXPECT_EQ(pTorn->CalcSize(FALSE).cy - pTorn->GetButton(29)->m_rect.bottom, 4 + 1);
    EXPECT_NE(pTorn->GetCellImages(), nullptr) << "the amino acids' strip";
    // Over a template cell the status bar tells the group; off the cells, the idle text.
    const CPoint ptAlanine = pTorn->GetButton(7)->m_rect.CenterPoint();
    pTorn->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptAlanine.x, ptAlanine.y));
    EXPECT_EQ(first.m_nIDTracking, kAminoAcids);
    pTorn->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(first.m_nIDTracking, AFX_IDS_IDLEMESSAGE);
    first.SendMessage(WM_CLOSE, 0, 0);

    // After the toolkit's data: columns, rows, vertical columns, stand-alone, command, bitmap,
    // picture width and height, the count and the thirty cells.
    const std::vector<int> arrTail = TailInts(SavedValue(kAminoSection), 9 + 30);
    const std::vector<int> arrHead(arrTail.begin(), arrTail.begin() + 9);
    EXPECT_EQ(arrHead, (std::vector<int>{6, -1, -1, 1, 40450, 189, 64, 64, 30}));
    EXPECT_EQ(arrTail[9 + 7], 40001);
    EXPECT_EQ(arrTail.back(), 40020);

    CMainFrame& second = StartFrame();
    CChemDrawBar* pAgain = SavedBar(second, kAminoAcids);
    ASSERT_NE(pAgain, nullptr) << "the torn-off palette is made again";
    EXPECT_TRUE(pAgain->IsFloating());
    EXPECT_EQ(pAgain->GetColumns(), 6);
    EXPECT_EQ(pAgain->GetCount(), 30);
    EXPECT_EQ(pAgain->GetButton(7)->m_nID, 40001u);
    CString strName;
    pAgain->GetWindowText(strName);
    EXPECT_EQ(strName, CString(u"氨基酸"));
    EXPECT_EQ(SavedBar(second, 40451), nullptr) << "only the palette torn off";
}

// The chemistry bar keeps where it was and that it showed, with its drop-down buttons.
TEST_F(ChemDrawBarTest, TheChemistryBarShownAndFloatedInOneRunIsThereInTheNext)
{
    CMainFrame& first = StartFrame();
    CChemDrawToolbar& bar = first.GetChemistryBar();
    first.ShowPane(&bar, TRUE, FALSE, FALSE);
    ASSERT_TRUE(first.FloatPane(&bar, CRect(420, 260, 900, 300)));
    ASSERT_NE(bar.GetParentMiniFrame(), nullptr);
    CRect rectFirst;
    bar.GetParentMiniFrame()->GetWindowRect(&rectFirst);
    first.SendMessage(WM_CLOSE, 0, 0);

    CMainFrame& second = StartFrame();
    CChemDrawToolbar& again = second.GetChemistryBar();
    EXPECT_TRUE(again.IsPaneVisible());
    ASSERT_TRUE(again.IsFloating());
    CRect rectSecond;
    again.GetParentMiniFrame()->GetWindowRect(&rectSecond);
    EXPECT_EQ(rectSecond.TopLeft(), rectFirst.TopLeft());
    auto menuButtons = [&again]() {
        const int nLabels = again.CommandToIndex(35231);
        const int nLibrary = again.CommandToIndex(kChemTemplateLibraryCommand);
        auto* pLabels = nLabels >= 0 ? dynamic_cast<CMFCToolBarMenuButton*>(again.GetButton(nLabels)) : nullptr;
        return pLabels != nullptr && pLabels->GetCommands().size() == 16 && nLibrary >= 0 &&
               dynamic_cast<CChemTemplateLibraryButton*>(again.GetButton(nLibrary)) != nullptr;
    };
    EXPECT_TRUE(menuButtons()) << "the label groups' and the template library's drop-downs";
    // A reset brings the two drop-down buttons back as well.
    ASSERT_TRUE(again.RestoreOriginalState());
    EXPECT_TRUE(menuButtons());
}

// A saved palette that does not read whole, or holds what no palette has, makes no bar, and
// the next save leaves it as it was.
TEST_F(ChemDrawBarTest, ADamagedSavedPaletteMakesNoBar)
{
    CMainFrame& first = StartFrame();
    ASSERT_NE(TearOff(first, kAminoAcids), nullptr);
    first.SendMessage(WM_CLOSE, 0, 0);
    const std::vector<BYTE> arrSaved = SavedValue(kAminoSection);
    ASSERT_GT(arrSaved.size(), 39u * 4);
    struct Damage {
        const char* pszWhat;
        size_t nAtFromEnd;   // the int32 so many from the end takes nValue; 0: cut the last byte
        int nValue;
    };
    const Damage kDamages[] = {
        {"cut short", 0, 0},
        {"a cell count past the cells", 31, 31},
        {"a huge cell count", 31, 0x7FFFFFFF},
        {"a picture of no size", 32, 0},
        {"a cell that is no template", 1, 57665},
        {"more columns than cells", 39, 31},
    };
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.pszWhat);
        std::vector<BYTE> arrBad = arrSaved;
        if (damage.nAtFromEnd == 0)
            arrBad.pop_back();
        else
            std::memcpy(arrBad.data() + arrBad.size() - damage.nAtFromEnd * 4, &damage.nValue, 4);
        EndApp();
        CWinAppProfile profile;
        apptest::SetUpLumoraProfile(profile);
        ASSERT_TRUE(profile.WriteProfileBinary(kAminoSection, u"Buttons", arrBad.data(), static_cast<UINT>(arrBad.size())));
        CMainFrame& frame = StartFrame();
        EXPECT_EQ(SavedBar(frame, kAminoAcids), nullptr);
    }
}

// A toolbar holding a group command shows it as the group's palette button, which the
// toolbar's saved state keeps whole; damaged button data leaves the toolbar as it was.
TEST_F(ChemDrawBarTest, APaletteButtonKeepsItsPaletteThroughTheToolbarsSavedState)
{
    CMainFrame& frame = StartFrame();
    CMFCToolBar& bar = frame.GetChemistryBar();
    bar.InsertButton(CMFCToolBarButton(40458, -1));
    ReplaceChemButtons(&bar);
    const int nIndex = bar.CommandToIndex(40458);
    auto* pHexoses = dynamic_cast<CChemDrawMenuButton*>(bar.GetButton(nIndex));
    ASSERT_NE(pHexoses, nullptr);
    EXPECT_EQ(pHexoses->GetColumns(), 9);
    EXPECT_EQ(pHexoses->GetRows(), 6);
    const ChemDrawPaletteState palette = pHexoses->GetPalette();
    ASSERT_TRUE(bar.SaveState(u"UI"));
    bar.RemoveAllButtons();
    ASSERT_TRUE(bar.LoadState(u"UI"));
    auto* pLoaded = dynamic_cast<CChemDrawMenuButton*>(bar.GetButton(bar.CommandToIndex(40458)));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_TRUE(pLoaded->GetPalette() == palette);
    EXPECT_EQ(pLoaded->GetCommands().size(), 40u) << "the cells that issue a template";

    // The cell count of the button's palette made too large.
    CString strSection;
    strSection.Format(u"UI\\MFCToolBar-%d", bar.GetDlgCtrlID());
    std::vector<BYTE> arrSaved = SavedValue(strSection);
    // The strip 183, its 55-pixel pictures and the 54 cells.
    const std::vector<BYTE> arrPalette = {183, 0, 0, 0, 55, 0, 0, 0, 55, 0, 0, 0, 54, 0, 0, 0};
    auto it = std::search(arrSaved.begin(), arrSaved.end(), arrPalette.begin(), arrPalette.end());
    ASSERT_NE(it, arrSaved.end());
    *(it + 12) = 0xFF;
    *(it + 13) = 0x7F;
    ASSERT_TRUE(AfxGetApp()->WriteProfileBinary(strSection, u"Buttons", arrSaved.data(), static_cast<UINT>(arrSaved.size())));
    const int nCount = bar.GetCount();
    EXPECT_FALSE(bar.LoadState(u"UI"));
    EXPECT_EQ(bar.GetCount(), nCount);
}

} // namespace chem_draw_bar_test
