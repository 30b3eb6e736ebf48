// The pages of a structure's elements: what they show, what typing and choosing records, and
// that applying writes only what the user changed; the structure's sheet brings them together.

#include <memory>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDBondPropertyDlg.h"
#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/CDEllipsePropertyDlg.h"
#include "chemistry/structures/CDPointPropertyDlg.h"
#include "chemistry/structures/CDTextPropertyDlg.h"
#include "chemistry/structures/ChemPageIds.h"
#include "chemistry/structures/StructureBuilder.h"
#include "chemistry/tests/ChemTestSupport.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace chem_element_pages_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Type;

// Each page test loads a page from one element, opens it in a host dialog, drives its controls
// with the messages a user's actions send, and then checks the text shown and the flags from
// GetChanged. Apply then writes only the flagged values into the elements it is given, so Load
// must come before Open, and Apply after the edits. The last test drives the whole sheet from a
// queued step instead. The pages share one range of edit ids, so kEdit + n is the edit n of
// whichever page is open; lengths and angles are held in hundredths and shown with two decimals.
constexpr UINT kEdit = IDC_CHEM_EDIT_FIRST;

class ChemElementPagesTest : public chemtest::ChemTest {
protected:
    // Collects the top-level windows before destroying them, because destroying a window while
    // walking would break the GW_HWNDNEXT chain. The pages are locals of the test bodies and are
    // gone by now, while m_pHost lives until the fixture itself is destroyed.
    void TearDown() override
    {
        std::vector<HWND> arr;
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            arr.push_back(h);
        for (HWND h : arr)
            DestroyWindow(h);
        ChemTest::TearDown();
    }
    // Creates a new host for every page and replaces the previous one, so a test that opens
    // several pages first destroys the earlier page or lets it go out of scope.
    template <class TPage>
    void Open(TPage& page, UINT nTemplate)
    {
        static const CDialogTemplate t(u"host", 320, 260, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        m_pHost = std::make_unique<CDialog>(&t);
        ASSERT_TRUE(m_pHost->CreateIndirect(&t, nullptr));
        ASSERT_TRUE(page.Create(nTemplate, m_pHost.get()));
    }
    // The user types into the edit and leaves it.
    static void TypeAndLeave(HWND hPage, UINT nID, LPCWSTR pszText)
    {
        Type(hPage, nID, pszText);
        // The focus never really moves here, so the notification that makes the page take over the
        // typed text is sent by hand.
        pagetest::Notify(hPage, nID, EN_KILLFOCUS);
    }
    static void Click(HWND hPage, UINT nID)
    {
        ::SendDlgItemMessageW(hPage, static_cast<int>(nID), BM_CLICK, 0, 0);
    }
    // Builds a new structure on each call, with two atoms 403 apart, so two bonds made this way
    // never share an atom or a structure.
    CCDBondIF* NewBond(int nStyle)
    {
        CCDCollect* pStructure = NewStructure();
        const std::vector<CCDPointIF*> arr = AddChain(pStructure, {{0, 0}, {403, 0}}, nStyle);
        return arr[0]->GetBond(0);
    }
    std::unique_ptr<CDialog> m_pHost;
};

// ---- Bond page

TEST_F(ChemElementPagesTest, TheBondPageShowsItsNumbersWithUnitsAndTheStyleNamesItsEdits)
{
    CCDBondPropertyDlg page;
    page.Load(*NewBond(kBondSingle));
    Open(page, IDD_CHEM_BOND_PAGE);
    const HWND h = page.m_hWnd;
    // The second spacing is a percentage of the line width (线宽), with the number right-aligned in
    // six columns, as are the millimetres (毫米) and degrees (度) below.
    EXPECT_EQ(ItemText(h, kEdit + 3), CString(u"   200% 线宽"));
    EXPECT_EQ(::SendDlgItemMessageW(h, IDC_CHEM_COMBO, CB_GETCOUNT, 0, 0), kBondStyleCount);

    struct Case {
        int nStyle;
        std::vector<UINT> arrEnabled;   // of the six edits
        std::vector<std::pair<UINT, const WCHAR*>> arrLabels;
        BOOL bReverse;
    };
    // Edits are 0 to 5 from kEdit. The labels read spacing for hashed, bold width for bold,
    // wavelength and amplitude for wavy, and width for the wedge; only the wedge may be reversed.
    const Case kCases[] = {
        {kBondHashed, {kEdit, kEdit + 2}, {{IDC_CHEM_LABEL_FIRST + 2, u"间隔(&D):"}}, FALSE},
        {kBondBold, {kEdit + 1}, {{IDC_CHEM_LABEL_FIRST + 1, u"宽线宽度(&D):"}}, FALSE},
        {kBondWavy, {kEdit, kEdit + 2, kEdit + 3}, {{IDC_CHEM_LABEL_FIRST + 2, u"波长(&T):"}, {IDC_CHEM_LABEL_FIRST + 3, u"波幅(&D):"}}, FALSE},
        {kBondWedge, {kEdit + 1}, {{IDC_CHEM_LABEL_FIRST + 1, u"宽度(&D):"}}, TRUE},
        {kBondBracketOpen, {kEdit, kEdit + 4, kEdit + 5}, {}, FALSE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nStyle);
        // The style value doubles as the list index. All cases run on one page, so each choice
        // must also switch off what the one before enabled: wavy enables edit 3, and the wedge
        // after it leaves only edit 1. The last case leaves kEdit enabled for the typing after the
        // loop.
        pagetest::ChooseItem(h, IDC_CHEM_COMBO, c.nStyle);
        for (UINT nID = kEdit; nID < kEdit + 6; ++nID) {
            const bool bExpected = std::find(c.arrEnabled.begin(), c.arrEnabled.end(), nID) != c.arrEnabled.end();
            EXPECT_EQ(pagetest::IsEnabled(h, nID) != FALSE, bExpected) << nID;
        }
        for (const auto& [nLabel, pszText] : c.arrLabels)
            EXPECT_EQ(ItemText(h, nLabel), CString(pszText));
        EXPECT_EQ(pagetest::IsEnabled(h, IDC_CHEM_REVERSED), c.bReverse);
    }
    // Typing 1.5 into the line width and leaving it stores 150 hundredths and shows millimetres.
    TypeAndLeave(h, kEdit, u"1.5");
    EXPECT_EQ(ItemText(h, kEdit), CString(u"  1.50 毫米"));
    // The comparison is exact, so the styles chosen in the loop must not have left a flag of their
    // own.
    EXPECT_EQ(page.GetChanged(), static_cast<UINT>(CCDBondPropertyDlg::kChangedLineWidth));
}

// Bonds of different styles and widths keep what the user left alone.
TEST_F(ChemElementPagesTest, TheBondPageWritesOnlyTheChangedValuesIntoEveryBond)
{
    CCDBondIF* pFirst = NewBond(kBondDouble);
    CCDBondIF* pSecond = NewBond(kBondWedge);
    // These values differ from those typed below, so a page that wrote back everything it loaded
    // from the first bond would show up here.
    pSecond->SetLineWidth(77);
    pSecond->SetSpacings(120, 140);
    CCDBondPropertyDlg page;
    page.Load(*pFirst);
    Open(page, IDD_CHEM_BOND_PAGE);
    TypeAndLeave(page.m_hWnd, kEdit + 3, u"250");
    Click(page.m_hWnd, IDC_CHEM_ROUNDED);
    // The flags and values must outlive the window, since they are read and applied after it is
    // gone.
    page.DestroyWindow();
    const UINT nExpected = CCDBondPropertyDlg::kChangedSecondSpacing | CCDBondPropertyDlg::kChangedRounded;
    EXPECT_EQ(page.GetChanged(), nExpected);
    for (CCDBondIF* pBond : {pFirst, pSecond})
        page.Apply(pBond);
    EXPECT_EQ(pFirst->GetSecondSpacing(), 250);
    // The typed 250 replaces 140, while the first spacing of the same bond stays 120.
    EXPECT_EQ(pSecond->GetSecondSpacing(), 250);
    EXPECT_EQ(pSecond->GetFirstSpacing(), 120);
    EXPECT_EQ(pSecond->GetLineWidth(), 77);
    EXPECT_EQ(pSecond->GetStyle(), kBondWedge);
    EXPECT_TRUE(pSecond->HasRoundedEnds());
}

// Each picture of the list holds ink of the bond drawn across it.
TEST_F(ChemElementPagesTest, TheStyleListHoldsAPictureOfEveryStyle)
{
    CBitmap strip;
    ASSERT_TRUE(DrawBondStylePictures(&strip));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* pOld = dc.SelectObject(&strip);
    for (int nStyle = 0; nStyle < kBondStyleCount; ++nStyle) {
        int nInk = 0;
        for (int x = 0; x < CCDBondStyleCombo::kPictureWidth; ++x) {
            // The pictures lie side by side, so style 2 covers the columns from 2 * kPictureWidth
            // up to 3 * kPictureWidth - 1. Any pixel that is not pure white counts as ink.
            for (int y = 0; y < CCDBondStyleCombo::kItemHeight; ++y)
                nInk += dc.GetPixel(nStyle * CCDBondStyleCombo::kPictureWidth + x, y) != 0xFFFFFF ? 1 : 0;
        }
        EXPECT_GT(nInk, 20) << "style " << nStyle;
    }
    // A bitmap must not be deleted while it is selected into a DC, so the old one goes back before
    // both are destroyed.
    dc.SelectObject(pOld);
}

// ---- Atom, ellipse and label pages

TEST_F(ChemElementPagesTest, TheAtomPageStoresTypedHundredthsAndMovesEveryAtomToItsPosition)
{
    CCDCollect* pStructure = NewStructure();
    const std::vector<CCDPointIF*> arr = AddChain(pStructure, {{1000, 2000}, {3000, 4000}});
    CCDPointPropertyDlg page;
    page.Load(*arr[0]);
    Open(page, IDD_CHEM_ATOM_PAGE);
    TypeAndLeave(page.m_hWnd, kEdit, u"2.5");
    EXPECT_EQ(ItemText(page.m_hWnd, kEdit), CString(u"  2.50 毫米"));
    EXPECT_EQ(page.GetChanged(), static_cast<UINT>(CCDPointPropertyDlg::kChangedRadius));
    // Edit 2 is the y position: 30 mm becomes 3000, while x keeps the loaded 1000. Both
    // coordinates share one flag, which is why the second atom gets both.
    TypeAndLeave(page.m_hWnd, kEdit + 2, u"30");
    page.Apply(arr[0]);
    EXPECT_EQ(arr[0]->GetDotRadius(), 250);
    EXPECT_EQ(arr[0]->GetPos().x, 1000) << "x stays";
    EXPECT_EQ(arr[0]->GetPos().y, 3000);
    // With several atoms, each takes the page's x (the first one's) and y.
    page.Apply(arr[1]);
    EXPECT_EQ(arr[1]->GetPos().x, 1000);
    EXPECT_EQ(arr[1]->GetPos().y, 3000);
}

// Tabbing through a field without typing is no change: the other atoms keep their radius.
TEST_F(ChemElementPagesTest, AFieldLeftAsItWasGivenIsNotCountedAsChanged)
{
    CCDCollect* pStructure = NewStructure();
    const std::vector<CCDPointIF*> arr = AddChain(pStructure, {{1000, 2000}, {3000, 4000}});
    // The page shows 150 from the first atom. If leaving the field counted as a change, Apply
    // would write 150 over the second atom's 90.
    arr[0]->SetDotRadius(150);
    arr[1]->SetDotRadius(90);
    CCDPointPropertyDlg atom;
    atom.Load(*arr[0]);
    Open(atom, IDD_CHEM_ATOM_PAGE);
    pagetest::Notify(atom.m_hWnd, kEdit, EN_KILLFOCUS);
    pagetest::Notify(atom.m_hWnd, kEdit + 1, EN_KILLFOCUS);
    TypeAndLeave(atom.m_hWnd, kEdit + 2, u"30");
    EXPECT_EQ(atom.GetChanged(), static_cast<UINT>(CCDPointPropertyDlg::kChangedPosition));
    atom.Apply(arr[1]);
    EXPECT_EQ(arr[1]->GetDotRadius(), 90);
    atom.DestroyWindow();

    CCDBondPropertyDlg bond;
    bond.Load(*NewBond(kBondDouble));
    Open(bond, IDD_CHEM_BOND_PAGE);
    for (UINT i = 0; i < 6; ++i)
        pagetest::Notify(bond.m_hWnd, kEdit + i, EN_KILLFOCUS);
    // Stands for a list that was dropped down and closed again on the same style.
    pagetest::Notify(bond.m_hWnd, IDC_CHEM_COMBO, CBN_CLOSEUP);
    bond.DestroyWindow();
    EXPECT_EQ(bond.GetChanged(), 0u);

    CStructureBuilder builder(pStructure);
    CCDEllipsePropertyDlg ellipse;
    ellipse.Load(*builder.AddEllipse(RECT{0, 0, 2000, 1000}, 1500, kEllipseMarkNone));
    Open(ellipse, IDD_CHEM_ELLIPSE_PAGE);
    // Four edits for the box and one for the angle.
    for (UINT i = 0; i < 5; ++i)
        pagetest::Notify(ellipse.m_hWnd, kEdit + i, EN_KILLFOCUS);
    EXPECT_EQ(ellipse.GetChanged(), 0u);
}

TEST_F(ChemElementPagesTest, TheEllipsePageRecordsItsBoxAngleAndMarkApart)
{
    CCDCollect* pStructure = NewStructure();
    CStructureBuilder builder(pStructure);
    CCDEllipseIF* pEllipse = builder.AddEllipse(RECT{0, 0, 2000, 1000}, 1500, kEllipseMarkNone);
    CCDEllipsePropertyDlg page;
    page.Load(*pEllipse);
    Open(page, IDD_CHEM_ELLIPSE_PAGE);
    EXPECT_EQ(ItemText(page.m_hWnd, kEdit + 4), CString(u" 15.00 度"));
    EXPECT_EQ(::SendDlgItemMessageW(page.m_hWnd, IDC_CHEM_COMBO, CB_GETCOUNT, 0, 0), 3);
    pagetest::ChooseItem(page.m_hWnd, IDC_CHEM_COMBO, kEllipseMarkCross);
    // Edit 2 is the right side of the box, so 30 mm gives 3000. The four sides share kChangedRect,
    // while the angle, 1500 shown as 15.00 degrees, has its own flag and stays out of the set.
    TypeAndLeave(page.m_hWnd, kEdit + 2, u"30");
    EXPECT_EQ(page.GetChanged(), static_cast<UINT>(CCDEllipsePropertyDlg::kChangedMark | CCDEllipsePropertyDlg::kChangedRect));
    page.Apply(pEllipse);
    EXPECT_EQ(pEllipse->GetMark(), kEllipseMarkCross);
    EXPECT_EQ(pEllipse->GetRect().right, 3000);
    EXPECT_EQ(pEllipse->GetAngle(), 1500) << "the angle was not changed";
}

TEST_F(ChemElementPagesTest, TheLabelPageRadiosStoreTheirPlacementAndOrderApart)
{
    CCDCollect* pStructure = NewStructure();
    CStructureBuilder builder(pStructure);
    CCDTextIF* pFirst = builder.AddLabel(builder.AddAtom(POINT{0, 0}), u"CH3", u"\x1\x1\x3", kLabelStyleLeft);
    CCDTextIF* pSecond = builder.AddLabel(builder.AddAtom(POINT{900, 0}), u"OH", u"\x1\x1", kLabelStyleBelowRight);
    struct Case {
        UINT nRadio;
        int nPlacement;
    };
    // The placement does not follow the order of the radio ids: 44207 gives 7 and 44208 gives 6.
    // Nothing is applied in the loop, so every new page loads the same left placement, radio
    // 44202.
    for (const Case c : {Case{44208, 6}, Case{44207, 7}, Case{44201, 0}}) {
        CCDTextPropertyDlg page;
        page.Load(*pFirst);
        Open(page, IDD_CHEM_LABEL_PAGE);
        EXPECT_TRUE(pagetest::IsEnabled(page.m_hWnd, c.nRadio));
        EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, 44202), static_cast<UINT>(BST_CHECKED)) << "the loaded placement";
        Click(page.m_hWnd, c.nRadio);
        EXPECT_EQ(page.GetPlacement(), c.nPlacement) << c.nRadio;
    }
    // Only the order changed: each label keeps its own placement.
    CCDTextPropertyDlg page;
    page.Load(*pFirst);
    Open(page, IDD_CHEM_LABEL_PAGE);
    Click(page.m_hWnd, 44212);
    page.DestroyWindow();
    EXPECT_EQ(page.GetChanged(), static_cast<UINT>(CCDTextPropertyDlg::kChangedOrder));
    page.Apply(pFirst);
    page.Apply(pSecond);
    // The order is a bit of its own in the style, so it is added to each label's placement bits
    // without replacing them.
    EXPECT_EQ(pFirst->GetStyle(), kLabelStyleLeft | kLabelOrderText);
    EXPECT_EQ(pSecond->GetStyle(), kLabelStyleBelowRight | kLabelOrderText);
}

// ---- The structure's sheet

HWND FindControl(HWND hParent, UINT nID)
{
    // Searches depth first through all levels, because the edit sits in a page inside the sheet
    // and GetDlgItem sees direct children only. The result is null when no window has the id.
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (static_cast<UINT>(::GetDlgCtrlID(h)) == nID && ::GetParent(h) != nullptr)
            return h;
        if (HWND hFound = FindControl(h, nID))
            return hFound;
    }
    return nullptr;
}

// The first page is the bond page; a width typed there reaches every bond on OK, and a
// cancelled sheet leaves the structure as it was.
TEST_F(ChemElementPagesTest, TheSheetAppliesTheBondPageToEveryBondOnOkAndNothingOnCancel)
{
    CCDCollect* pStructure = NewStructure();
    AddChain(pStructure, {{0, 0}, {403, 0}, {806, 200}});
    // Cancel comes first, while the bonds still have the default width; after OK they hold 80 and
    // the comparison with the default would fail.
    for (const UINT nButton : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        // Queued before OnRButtonDown because that call returns only once the sheet is closed, so
        // the typing and the click have to run from inside it.
        Host().QueueStep([&] {
            HWND hSheet = ::GetActiveWindow();
            HWND hEdit = FindControl(hSheet, kEdit);
            ASSERT_NE(hEdit, nullptr) << "the bond page is shown first";
            HWND hPage = ::GetParent(hEdit);
            TypeAndLeave(hPage, kEdit, u"0.8");
            Host().QueueClickCenter(::GetDlgItem(hSheet, static_cast<int>(nButton)));
        });
        EXPECT_EQ(pStructure->OnRButtonDown(0, 0, 0), nButton == IDOK ? TRUE : FALSE);
        for (const CCDBase* pElement : pStructure->Elements()) {
            // The elements include atoms too, so the cast is made only after this check.
            if (pElement->IsBond()) {
                EXPECT_EQ(static_cast<const CCDBondIF*>(pElement)->GetLineWidth(),
                          nButton == IDOK ? 80 : GetBondDefaults().nBondLineWidth);
            }
        }
    }
}

} // namespace chem_element_pages_test
