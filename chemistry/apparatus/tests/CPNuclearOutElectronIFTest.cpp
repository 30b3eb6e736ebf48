/*
 * Exercises the electron shell diagram at three levels: the element object itself, its stored
 * bytes and its attribute sheet. Each test makes a diagram by a press and a release, changes it
 * through a symbol, a drag, a scaling or the sheet, and reads the result back from getters, pixels
 * or a reload. The sheet tests run their steps inside a callback while the sheet is open, so what
 * they observe there is carried out in static locals. A new diagram shows iron with shells 2, 8,
 * 14, 2, and many expectations start from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPNuclearOutEleDlg.h"
#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/FormatDialogIds.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "mathkit/GeoMath.h"

namespace chemtest {
namespace {

class CPNuclear : public ApparatusTest {
protected:
    CCPNuclearOutElectronIF* Diagram(POINT ptPress, POINT ptRelease)
    {
        return CreateAs<CCPNuclearOutElectronIF>(ptPress, ptRelease);
    }
    static std::vector<int> Shells(const CCPNuclearOutElectronIF* p)
    {
        std::vector<int> shells;
        for (int k = 0; k < p->GetShellCount(); ++k)
            shells.push_back(p->GetShellElectrons(k));
        return shells;
    }
    // The stored record with the symbol's byte count replaced.
    static std::vector<BYTE> WithSymbolCount(std::vector<BYTE> bytes, size_t nBlockAt, LONG nCount)
    {
        // Ten 4-byte shell numbers take the first 40 bytes of the block and 16 more bytes follow,
        // so the symbol's count lies at 56 and its characters start at 60. Only the count changes
        // here; the vector keeps its length, so count and characters can disagree.
        std::memcpy(bytes.data() + nBlockAt + 56, &nCount, sizeof(nCount));
        return bytes;
    }
};

TEST_F(CPNuclear, SymbolsFollowTheTableExactlyAndCaseSensitively)
{
    CCPNuclearOutElectronIF* p = Diagram(POINT{0, 0}, POINT{0, 0});
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetText(CCPNuclearOutElectronIF::kSymbol), "Fe");
    EXPECT_EQ(Shells(p), (std::vector<int>{2, 8, 14, 2}));
    // The result is a zero-based table index, one less than the atomic number: niobium is 41 and
    // gives 40.
    EXPECT_EQ(p->SetElementBySymbol(u"Nb"), 40);
    EXPECT_EQ(Shells(p), (std::vector<int>{2, 8, 18, 12, 1}));
    // A failed lookup returns -1 and zeroes the electrons but leaves the count of the element
    // before, here niobium's five. An empty symbol also returns -1, yet sets the count to 1.
    EXPECT_EQ(p->SetElementBySymbol(u"fe"), -1);
    EXPECT_EQ(p->GetShellCount(), 5) << "the count is kept";
    EXPECT_EQ(Shells(p), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(p->SetElementBySymbol(u""), -1);
    EXPECT_EQ(p->GetShellCount(), 1);
    // This entry is found, at index 111, but has no shells. The count is therefore 0 until
    // DrawShape raises it to 1, so drawing changes the object's state here.
    EXPECT_EQ(p->SetElementBySymbol(u"Uub"), 111);
    EXPECT_EQ(p->GetShellCount(), 0);
    pgtest::CPgTestSurface surface;
    p->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(p->GetShellCount(), 1) << "one arc, labelled 0, after the first drawing";
    EXPECT_EQ(p->GetShellElectrons(0), 0);
    // The text is stored even when the lookup fails, cut to seven characters.
    EXPECT_EQ(p->SetElementBySymbol(u"Abcdefghij"), -1);
    EXPECT_STREQ(p->GetText(CCPNuclearOutElectronIF::kSymbol), "Abcdefg");
    // The angle grows from the direction (0, 1) towards (1, 0), and the starting direction itself
    // comes out as 360, not 0.
    EXPECT_DOUBLE_EQ(CCPNuclearOutElectronIF::ClockwiseAngleDegrees(0, 1), 360.0);
    EXPECT_DOUBLE_EQ(CCPNuclearOutElectronIF::ClockwiseAngleDegrees(1, 0), 90.0);
}

TEST_F(CPNuclear, AClickMakesAFortyMillimetreDiagramAndTheStartHandleSetsItsAngleAndSpan)
{
    CCPNuclearOutElectronIF* p = Diagram(POINT{1000, 1000}, POINT{1000, 1000});
    // 40 mm are 1613 units. The centre lies a fifth of the width in and half the height down, at
    // offsets 322 and 806. The span loses a truncated tenth on both sides: 1613 - 2 * 161 = 1291,
    // which gives a nucleus radius of 129.
    const int n40 = HundredthsMmToDocUnits(4000);
    EXPECT_EQ(p->GetCentre().x, 1000 + n40 / 5);
    EXPECT_EQ(p->GetCentre().y, 1000 + n40 / 2);
    EXPECT_EQ(p->GetShellSpan(), n40 + 2 * (-10 * n40 / 100));
    EXPECT_EQ(p->GetNucleusRadius(), p->GetShellSpan() / 10);
    // Angles are in hundredths of a degree. The arc runs from 333.43 through 0 to 26.56, so a new
    // diagram's start is numerically greater than its end.
    EXPECT_EQ(p->GetStartAngle(), 33343);
    EXPECT_EQ(p->GetEndAngle(), 2656);
    const POINT c = p->GetCentre();
    EXPECT_EQ(p->HitTest(c, 0, 0), kPgHitInside);
    PgDragRecord record;
    // ReshapeStep acts on the handle named by the hit code, so the code has to be set first.
    p->SetHitCode(CCPNuclearOutElectronIF::kHitStartHandle);
    record.ptCurrent = POINT{c.x + 1000, c.y + 1000};
    p->ReshapeStep(&record);
    // Equal offsets right and down are 45 degrees, because y grows downwards. The start has now
    // passed the end's 2656, and the comparison below holds once a full turn is added to the end.
    EXPECT_EQ(p->GetStartAngle(), 4500);
    EXPECT_LT(p->GetStartAngle(), p->GetEndAngle() + 36000);
}

TEST_F(CPNuclear, TheBlockReadsBackAndADamagedOneFailsOrIsHeld)
{
    CCPNuclearOutElectronIF* p = Diagram(POINT{1000, 1000}, POINT{3000, 2000});
    const std::vector<BYTE> bytes = ElementBytes(p);
    CPgInterface* pSame = LoadElement(CCPNuclearOutElectronIF::kTypeId, bytes);
    ASSERT_NE(pSame, nullptr);
    EXPECT_EQ(ElementBytes(pSame), bytes);
    // The block begins with the ten shell numbers: 2, 8, 14, 2 and six zeros.
    const int kIron[4] = {2, 8, 14, 2};
    // The block's offset is found by searching for iron's numbers, so the test doesn't depend on
    // the length of what is stored before it.
    const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const BYTE*>(kIron),
                                reinterpret_cast<const BYTE*>(kIron) + sizeof(kIron));
    ASSERT_NE(at, bytes.end());
    const size_t nBlockAt = static_cast<size_t>(at - bytes.begin());
    // A negative count and one far beyond the remaining bytes both make the load fail; neither is
    // held to a range as the shell count further down is.
    for (LONG nCount : {LONG{-1}, LONG{0x7FFFFFFF}}) {
        SCOPED_TRACE(nCount);
        EXPECT_EQ(LoadElement(CCPNuclearOutElectronIF::kTypeId, WithSymbolCount(bytes, nBlockAt, nCount)), nullptr);
    }
    // A ten-byte symbol keeps its first seven.
    std::vector<BYTE> longer = WithSymbolCount(bytes, nBlockAt, 10);
    const BYTE extra[8] = {'x', 'y', 'z', 'w', 'v', 'u', 't', 's'};
    // The eight bytes go in behind the two of "Fe", so ten characters really are there and the
    // fields after them still line up. Without the insertion the reader would take its last eight
    // characters from the following fields.
    longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(nBlockAt + 60 + 2), extra, extra + 8);
    auto* pLonger = dynamic_cast<CCPNuclearOutElectronIF*>(LoadElement(CCPNuclearOutElectronIF::kTypeId, longer));
    ASSERT_NE(pLonger, nullptr);
    EXPECT_STREQ(pLonger->GetText(CCPNuclearOutElectronIF::kSymbol), "Fexyzwv");
    // The count after the texts: 99 is held at 7.
    std::vector<BYTE> counted = bytes;
    // Five 4-byte text counts and the two characters of "Fe" make 22 bytes, so the shell count
    // lies at 56 + 22 = 78 from the block's start.
    const size_t nTexts = 5 * 4 + 2;
    const LONG nHuge = 99;
    std::memcpy(counted.data() + nBlockAt + 56 + nTexts, &nHuge, sizeof(nHuge));
    auto* pCounted = dynamic_cast<CCPNuclearOutElectronIF*>(LoadElement(CCPNuclearOutElectronIF::kTypeId, counted));
    ASSERT_NE(pCounted, nullptr);
    EXPECT_EQ(pCounted->GetShellCount(), 7);
    EXPECT_EQ(LoadElement(CCPNuclearOutElectronIF::kTypeId, std::vector<BYTE>(bytes.begin(), bytes.end() - 1)), nullptr);
}

TEST_F(CPNuclear, TheDiagramDrawsItsNucleusShellsAndNumbers)
{
    // A click's 40 mm diagram scaled to a quarter, to fit the surface.
    CCPNuclearOutElectronIF* p = Diagram(POINT{0, 0}, POINT{0, 0});
    // The quarter scale takes the centre from (322, 806) to about (80.5, 201.5), which the
    // assertions below expect as (81, 202).
    p->BeginScale();
    p->ScaleByRects(RECT{0, 0, 1600, 1600}, RECT{0, 0, 400, 400});
    p->EndScale();
    (void)p->SetElementBySymbol(u"Na");
    pgtest::CPgTestSurface surface;
    p->DrawShape(&surface.DC(), nullptr, 0);
    const POINT c = p->GetCentre();
    ASSERT_EQ(c.x, 81);
    ASSERT_EQ(c.y, 202);
    const int R = p->GetNucleusRadius();
    EXPECT_TRUE(surface.IsInk(c.x, c.y - R) || surface.IsInk(c.x, c.y - R + 1)) << "the nucleus circle";
    // The first shell crosses the +x axis at R + d, under its white-boxed number.
    const int rho = R + p->GetShellSpan() / 4;
    const int x = c.x + static_cast<int>(std::sqrt(rho * rho - 40.0 * 40.0));
    // Five neighbouring pixels are tried, since rounding may shift the arc by a pixel or two.
    int nArcInk = 0;
    for (int dx = -2; dx <= 2; ++dx)
        nArcInk += surface.IsInk(x + dx, c.y - 40) ? 1 : 0;
    EXPECT_GT(nArcInk, 0) << "the first arc";
    EXPECT_FALSE(surface.IsInk(c.x - R - 20, c.y - 40)) << "no arc left of the nucleus";
    EXPECT_GT(surface.CountInk(), 500);
}

} // namespace
} // namespace chemtest

namespace chemtest {
namespace {

// A zero-based page index: pages 0 and 1 are for lines and 2 to 4 for fonts, so the element's page
// follows at 5.
constexpr int kElementPage = 5;

class CPNuclearPage : public CPNuclear {
protected:
    static CString PageText(UINT nID)
    {
        WCHAR sz[32] = {};
        ::GetWindowTextW(::GetDlgItem(Sheet()->GetPageEntry(kElementPage).pPage->m_hWnd, static_cast<int>(nID)), sz, 32);
        return CString(sz);
    }
};

TEST_F(CPNuclearPage, ASymbolTypedWithTheBoxClearFillsTheShellsAndOKAppliesThem)
{
    CCPNuclearOutElectronIF* p = Diagram(POINT{0, 0}, POINT{0, 0});
    // The callback captures nothing, so only a static can carry the texts out of it.
    static CString s_strShells;
    EXPECT_EQ(RunSheet(p, [] {
                  // Typing the symbol alone must refill the edits from the table. Sodium has three
                  // shells, so the fourth edit reads 0 and the count reads 3.
                  TypeIntoPage(u"自定义", kElementPage, IDC_NUCLEAR_SYMBOL, u"Na");
                  for (UINT nID : {1155u, 1156u, 1158u, 1159u, IDC_NUCLEAR_SHELL_COUNT})
                      s_strShells += PageText(nID) + u" ";
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_strShells, CString(u"2 8 1 0 3 "));
    EXPECT_STREQ(p->GetText(CCPNuclearOutElectronIF::kSymbol), "Na");
    EXPECT_EQ(Shells(p), (std::vector<int>{2, 8, 1}));
    EXPECT_FALSE(p->IsCustomShells());
}

TEST_F(CPNuclearPage, ACountOfEightKeepsTheSheetOpenAndNothingIsApplied)
{
    CCPNuclearOutElectronIF* p = Diagram(POINT{0, 0}, POINT{0, 0});
    static BOOL s_bStillOpen = FALSE;
    EXPECT_EQ(RunSheet(p, [] {
                  HWND hPage = Sheet()->GetPageEntry(kElementPage).pPage->m_hWnd;
                  TypeIntoPage(u"自定义", kElementPage, IDC_NUCLEAR_SYMBOL, u"Cl");
                  // CheckDlgButton only changes the box's state and sends no BN_CLICKED, so the
                  // notification that makes the page react is sent by hand.
                  hPage = Sheet()->GetPageEntry(kElementPage).pPage->m_hWnd;
                  ::CheckDlgButton(hPage, IDC_NUCLEAR_CUSTOM, BST_CHECKED);
                  ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_NUCLEAR_CUSTOM, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(hPage, IDC_NUCLEAR_CUSTOM)));
                  ::SetWindowTextW(::GetDlgItem(hPage, IDC_NUCLEAR_SHELL_COUNT), u"8");
                  // The window handle is taken before OK, so that IsWindow can tell afterwards
                  // whether the sheet was destroyed. Eight is above the limit of seven shells and
                  // OK is refused; the IDCANCEL then closes the sheet, which makes RunSheet return
                  // 0.
                  HWND hSheet = Sheet()->m_hWnd;
                  EndSheet(IDOK);
                  s_bStillOpen = ::IsWindow(hSheet) && ::IsWindowVisible(hSheet);
                  EndSheet(IDCANCEL);
              }),
              0);
    EXPECT_TRUE(s_bStillOpen) << "the range message keeps the sheet";
    EXPECT_STREQ(p->GetText(CCPNuclearOutElectronIF::kSymbol), "Fe");
    EXPECT_EQ(p->GetShellCount(), 4);
}

// The three font pages, after the two line pages.
constexpr int kSymbolFontPage = 2;
constexpr int kCountFontPage = 4;

TEST_F(CPNuclearPage, TheFontPagesShowTheStoredPixelHeightsInDocumentUnitsAndGiveThemBackAsStored)
{
    ASSERT_EQ(CUnitMapper().GetDpiY(), 96) << "the heights below are those of a 96-dpi screen";
    CCPNuclearOutElectronIF* p = Diagram(POINT{0, 0}, POINT{0, 0});
    // A negative lfHeight asks GDI for a character height rather than a cell height, so the sign
    // must survive the conversion to document units and back.
    ASSERT_EQ(p->GetCountFont().lfHeight, -10);
    static CString s_strShown;
    // Untouched: 10 pixels are 107 document units, shown as the page shows a size (11); OK
    // gives the stored height back.
    EXPECT_EQ(RunSheet(p, [] {
                  for (int nPage = kSymbolFontPage; nPage <= kCountFontPage; ++nPage) {
                      WCHAR sz[16] = {};
                      ::GetWindowTextW(::GetDlgItem(Sheet()->GetPageEntry(nPage).pPage->m_hWnd, IDC_FONT_SIZE), sz, 16);
                      s_strShown += CString(sz) + u" ";
                  }
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(s_strShown, CString(u"11 11 11 "));
    EXPECT_EQ(p->GetCountFont().lfHeight, -10);
    // A size chosen on the count's page (200 on the page) comes back as 19 pixels, the sign
    // kept.
    EXPECT_EQ(RunSheet(p, [] {
                  // CB_SELECTSTRING changes the selection without notifying the parent, so
                  // CBN_SELCHANGE is sent separately. The chosen 20 stands for 200 units; at 107
                  // units for 10 pixels that is about 18.7, rounded to 19.
                  HWND hSizes = ::GetDlgItem(Sheet()->GetPageEntry(kCountFontPage).pPage->m_hWnd, IDC_FONT_SIZE);
                  ::SendMessageW(hSizes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"20"));
                  ::SendMessageW(::GetParent(hSizes), WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZE, CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(hSizes));
                  EndSheet(IDOK);
              }),
              1);
    EXPECT_EQ(p->GetCountFont().lfHeight, -19);
}

} // namespace
} // namespace chemtest
