// The 3-D exports as a host engine calls them: the coordinate system's sheet over its 640-byte
// block, a surface edited in the tree sheet of its kind, and a new surface from the four
// function pages, each OK going through the page's compute step.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "dialoglib/Graph3DRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graph3d/Page3DCoordDlg.h"
#include "graph3d/PageFun3DDlg.h"
#include "platform/ui/PropertySheet.h"

namespace graph3d_exports_test {

using namespace attrib_sheet_script;

// The combo's control id, used both to find it and as the low word of the change notification sent
// on its behalf.
constexpr int kLineWidthCombo = 1298;

// Owns the memory that the export's record only points at: the host object, the definition and the
// attributes. They outlive each call, so a test can compare them after the dialog has closed.
class Graph3DExportsTest : public OrvaneHeadlessTest {
protected:
    void SetUp() override
    {
        OrvaneHeadlessTest::SetUp();
        // The host's object: a frame of 40 mm square at the page's corner, no offset.
        const RECT rc{0, 0, 4000, 4000};
        // The object is plain bytes here, so the rectangle is copied in at its offset instead of
        // being written through a cast pointer.
        std::memcpy(m_object + kHost3DObjectFrame, &rc, sizeof rc);
        m_pDef = std::make_unique<KRVDS_3D_SURFACE_DEF>();
        // The zeros also end the strings: SetDefinition copies a formula without its terminator
        // and counts on the units after it being 0.
        std::memset(m_pDef.get(), 0, sizeof(KRVDS_3D_SURFACE_DEF));
        m_attr.nRows = m_attr.nColumns = 8;
        m_attr.nScaleX = m_attr.nScaleY = m_attr.nScaleZ = 500;
        // A marker in a field these tests do not edit. It has to come back as 77 after an OK,
        // which shows that the field survives the write-back.
        m_attr.nReserved2 = 77;
    }
    static void Type(int nID, LPCWSTR pszText) { TypeAndLeave(nID, pszText); }
    // Builds a fresh record over the fixture's blocks for each call. With nCreate 0 the tests meet
    // the tree sheet for the kind in m_pDef, with 1 the sheet of four function pages. The call
    // returns after the dialog has ended, so the steps have to be queued before it.
    int Graphic(int nCreate)
    {
        KRVDS_3D_GRAPHIC_ATTR record{0x55, m_object, m_pDef.get(), &m_attr, nCreate};
        return Export<int (*)(KRVDS_3D_GRAPHIC_ATTR*)>("KRVDLGGet3DGraphicAttr")(&record);
    }
    void SetDefinition(int nKind, LPCWSTR pszFormula)
    {
        m_pDef->nKind = nKind;
        // The formula's field is named after the variable it solves for: kind 3 is y=f(x,z) and
        // goes to szY, kind 2 is x=f(y,z) and goes to szX, and other values fall through to szZ.
        WCHAR* pszField = nKind == 3 ? m_pDef->szY : nKind == 2 ? m_pDef->szX : m_pDef->szZ;
        // The length excludes the terminator, so this suits a field that is still zeroed; a
        // shorter formula over a longer one would keep the old tail.
        std::memcpy(pszField, pszFormula, sizeof(WCHAR) * std::char_traits<char16_t>::length(pszFormula));
        // Fills five low and high pairs, the low bound at the even index: dRanges[0] is -2.0 and
        // dRanges[1] is 2.0.
        for (int i = 0; i < 10; i += 2) {
            m_pDef->dRanges[i] = -2.0;
            m_pDef->dRanges[i + 1] = 2.0;
        }
    }

    BYTE m_object[640] = {};
    std::unique_ptr<KRVDS_3D_SURFACE_DEF> m_pDef;
    Graphic3DAttr m_attr;
};

TEST_F(Graph3DExportsTest, TheCoordinateSheetCancelledLeavesThe640BytesAndOkKeepsTheEdits)
{
    Coord3DAttr block;
    block.tickSpacing[0] = block.tickSpacing[1] = block.tickSpacing[2] = 1000;
    block.minorCount[0] = 4;
    block.nLabelSize = 12;
    // No step edits this field, so the value shows whether OK carries the rest of the block
    // through.
    block.nReserved4 = 0x1234;
    block.rcFrame = {100, 100, 3000, 3000};
    KRVDS_3D_COORD_ATTR record{0x99, &block};
    const Coord3DAttr before = block;
    auto pfn = Export<int (*)(KRVDS_3D_COORD_ATTR*)>("KRVDLGGet3DCoordAttr");
    ASSERT_NE(pfn, nullptr);
    std::vector<CString> arrTexts;
    // The same edits run twice, first ended by Cancel and then by OK, so the button alone accounts
    // for the different outcome. A failing ASSERT leaves just this lambda; the button queued after
    // it can still close the sheet.
    auto edit = [&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"Y 轴线型"));
        // CB_SETCURSEL raises no CBN_SELCHANGE by itself, so the notification is sent to the
        // combo's parent by hand, as a user's choice would cause it.
        HWND hWidth = FindControl(pSheet->m_hWnd, kLineWidthCombo);
        ASSERT_NE(hWidth, nullptr);
        ::SendMessageW(hWidth, CB_SETCURSEL, 4, 0);
        ::SendMessageW(::GetParent(hWidth), WM_COMMAND, MAKEWPARAM(kLineWidthCombo, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hWidth));
        // Leaving the line page before OK also checks that an edit on a page no longer shown is
        // kept.
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"坐标轴属性"));
        Type(IDC_AXIS3D_MINOR_COUNT, u"7");
        ::SendMessageW(FindControl(pSheet->m_hWnd, IDC_AXIS3D_SHOW_AXIS), BM_CLICK, 0, 0);
    };
    // Steps come first and the button second: the export blocks in its modal loop, and whatever is
    // to happen there must already be queued.
    Host().QueueStep(edit);
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&record), 0);
    const std::vector<CString> arrExpected = {u"三维坐标轴", u"坐标轴属性", u"刻度标注", u"X 轴线型", u"Y 轴线型",
                                              u"Z 轴线型",   u"X 轴刻度",   u"Y 轴刻度", u"Z 轴刻度"};
    EXPECT_EQ(arrTexts, arrExpected);
    // Compares the whole block, so a single field written early by one of the edited pages would
    // show up here.
    EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);

    Host().QueueStep(edit);
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&record), 1);
    EXPECT_EQ(block.minorCount[0], 7);
    // Index 1 is the Y axis, the page whose width was changed. Only a difference is asked for,
    // which leaves the width behind combo entry 4 out of the test.
    EXPECT_NE(std::memcmp(&block.axisLine[1], &before.axisLine[1], sizeof(LineAttr)), 0);
    // The click toggles the box, so the option is compared with its earlier value and not with a
    // fixed one.
    EXPECT_NE(block.options[kCoordOptionAxisLine], before.options[kCoordOptionAxisLine]);
    EXPECT_EQ(block.nReserved4, 0x1234);
    EXPECT_EQ(block.rcFrame.right, 3000);
}

TEST_F(Graph3DExportsTest, ASurfaceOfKind3OpensItsPageAndOkComputesTheEditedFormula)
{
    // Kind 3 puts "x+z" into szY; the page must show this text before the step replaces it.
    SetDefinition(3, u"x+z");
    std::vector<CString> arrTexts;
    CString strShown;
    // The step captures locals by reference, which holds because it runs inside Graphic, before
    // this function returns.
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        ASSERT_NE(pSheet, nullptr);
        arrTexts = TreeTexts(pSheet->GetTree());
        ASSERT_TRUE(ChoosePage(pSheet->GetTree(), u"一般函数y=f(x,z)"));
        strShown = ControlText(FindControl(pSheet->m_hWnd, IDC_FUN3D_FIRST_FIELD));
        Type(IDC_FUN3D_FIRST_FIELD, u"x*z");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Graphic(0), 1);
    const std::vector<CString> arrExpected = {u"三维曲面", u"一般函数y=f(x,z)", u"旋转和填充", u"线型"};
    EXPECT_EQ(arrTexts, arrExpected);
    EXPECT_EQ(strShown, CString(u"x+z"));
    EXPECT_EQ(m_pDef->nKind, 3);
    EXPECT_EQ(CString(m_pDef->szY), CString(u"x*z"));
    // The ranges were not touched on the page, so the compute step has to give back the bounds it
    // was handed.
    EXPECT_EQ(m_pDef->dRanges[0], -2.0);
    EXPECT_EQ(m_attr.nRows, 8);
    EXPECT_EQ(m_attr.nReserved2, 77);
    // An empty list means that "x*z" was accepted without the error message a formula like "x*(y"
    // brings up.
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
}

TEST_F(Graph3DExportsTest, AnEditedSurfaceRefusedThenCancelledLeavesBothBlocksAndAKindOutside1To4ShowsNothing)
{
    SetDefinition(1, u"x*y");
    // Copies of both blocks taken before the call, to be compared byte by byte once the sheet has
    // been refused and cancelled.
    const KRVDS_3D_SURFACE_DEF before = *m_pDef;
    const Graphic3DAttr attrBefore = m_attr;
    bool bShownAgain = false;
    // The parenthesis is left open, so the formula cannot be parsed and OK is answered by a
    // message instead of a result.
    Host().QueueStep([&] { Type(IDC_FUN3D_FIRST_FIELD, u"x*(y"); });
    QueueButton(IDOK);
    // This step can run only if a sheet is up again after the refused OK. It also has to cancel
    // that sheet, or the export's loop would not end.
    Host().QueueStep([&] {
        bShownAgain = ActiveSheet() != nullptr;
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Graphic(0), 0);
    EXPECT_TRUE(bShownAgain);
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(Host().GetMessageBoxes()[0].strText, CString(u"表达式有误\r\n"));
    EXPECT_EQ(std::memcmp(m_pDef.get(), &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&m_attr, &attrBefore, sizeof m_attr), 0);

    m_pDef->nKind = 5;
    bool bShown = false;
    // Stays queued if no dialog opens, so the flag covers both calls below: the one with kind 5
    // and the one whose record has no object.
    Host().QueueStep([&] {
        bShown = true;
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Graphic(0), 0);
    EXPECT_FALSE(bShown);
    KRVDS_3D_GRAPHIC_ATTR noObject{0, nullptr, m_pDef.get(), &m_attr, 1};
    EXPECT_EQ(Export<int (*)(KRVDS_3D_GRAPHIC_ATTR*)>("KRVDLGGet3DGraphicAttr")(&noObject), 0);
    EXPECT_FALSE(bShown);
}

TEST_F(Graph3DExportsTest, CreatingOnAnIncompleteParametricPageShowsTheMessageAndTheSheetAgain)
{
    std::vector<CString> arrTabs;
    CString strCaption;
    bool bShownAgain = false;
    Host().QueueStep([&] {
        // New surfaces open in a CPropertySheet with tabs, not in the tree sheet of the other
        // tests, hence the other cast.
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            arrTabs.push_back(pSheet->GetPage(i)->GetCaption());
        WCHAR sz[32] = {};
        ::GetWindowTextW(pSheet->m_hWnd, sz, 32);
        strCaption = sz;
        // Page 3 is the fourth, parametric page, and "u+" lacks its right operand, so the first OK
        // must be refused.
        ASSERT_TRUE(pSheet->SetActivePage(3));
        Type(IDC_FUN3D_FIRST_FIELD, u"u+");
    });
    QueueButton(IDOK);
    Host().QueueStep([&] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetActiveWindow()));
        ASSERT_NE(pSheet, nullptr);
        // The sheet has to return on the page that failed, not on its first one.
        bShownAgain = pSheet->GetActiveIndex() == 3;
        // Switching to page 0 leaves the broken "u+" on page 3. The second OK succeeds all the
        // same, so the page shown decides what is computed.
        ASSERT_TRUE(pSheet->SetActivePage(0));
        Type(IDC_FUN3D_FIRST_FIELD, u"x*y");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Graphic(1), 1);
    // Checked with ASSERT because the lines below index the vector, which stays empty if the step
    // did not run.
    ASSERT_EQ(arrTabs.size(), 4u);
    EXPECT_EQ(arrTabs[0], CString(u"一般函数z=f(x,y)"));
    EXPECT_EQ(arrTabs[1], CString(u"一般函数y=f(x,z)"));
    EXPECT_EQ(arrTabs[2], CString(u"一般函数x=f(y,z)"));
    EXPECT_EQ(strCaption, CString(u"新建三维曲面"));
    EXPECT_TRUE(bShownAgain);
    const std::vector<HeadlessMessageBox> arrBoxes = Host().GetMessageBoxes();
    // Two OKs but one box: the message belongs to the refused page, and the second OK raised none.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"表达式有误\r\n"));
    // The kind was 0 from SetUp's zeroing; 1 is set by confirming the z=f(x,y) page.
    EXPECT_EQ(m_pDef->nKind, 1);
    EXPECT_EQ(CString(m_pDef->szZ), CString(u"x*y"));
    EXPECT_EQ(m_attr.nReserved2, 77);
}

} // namespace graph3d_exports_test
