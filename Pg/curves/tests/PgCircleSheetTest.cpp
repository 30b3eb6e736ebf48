// A circle's property sheet as a double click on the board opens it: its pages by kind, the
// radius in millimetres, the rotation, the equation page while the axes show; OK is one undo
// step and Cancel leaves the circle as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Pg/curves/PgCircleEquationPage.h"
#include "Pg/tests/PgCircleFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "framework/UndoRedo.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "platform/ui/PropertySheet.h"

namespace pgcirclesheettest {

using namespace pgtest;
using pagetest::Host;

// The equation page as the analytic pages will give it: the circle's equation, edited by the
// test while the sheet runs; it may write into the circle at once, as a live page does.
class CFakeEquationPage : public CPropertyPage, public IPgCircleEquationPage {
public:
    explicit CFakeEquationPage(CPgCircleIFBase* pCircle) : CPropertyPage(&Template()), m_pCircle(pCircle)
    {
        pCircle->GetEquation(&m_initial);
        m_edited = m_initial;
        m_edited.first = std::trunc(m_initial.first * 100.0) / 100.0;
        m_edited.third = std::trunc(m_initial.third * 100.0) / 100.0;
        m_edited.fourth = std::trunc(m_initial.fourth * 100.0) / 100.0;
    }
    static const CDialogTemplate& Template()
    {
        static const CDialogTemplate t(u"圆方程", 160, 80, WS_CHILD | DS_SETFONT);
        return t;
    }
    CPropertyPage* GetPropertyPage() override { return this; }
    void GetInitialRecord(PgEquationRecord* pOut) const override { *pOut = m_initial; }
    void GetEditedRecord(PgEquationRecord* pOut) const override { *pOut = m_edited; }

    CPgCircleIFBase* m_pCircle;
    PgEquationRecord m_initial;
    PgEquationRecord m_edited;
};

CFakeEquationPage* g_pPage = nullptr;
// Where the pages stand with the axes hidden: line, fill, size, rotation.
constexpr int kSizePage = 2;
constexpr int kRotationPage = 3;

std::unique_ptr<IPgCircleEquationPage> MakeFakePage(CPgCircleIFBase* pCircle)
{
    auto pPage = std::make_unique<CFakeEquationPage>(pCircle);
    g_pPage = pPage.get();
    return pPage;
}

class PgCircleSheet : public PgSheetFixture<PgCircleBoard> {
protected:
    void TearDown() override
    {
        SetPgCircleEquationPageFactory(nullptr);
        g_pPage = nullptr;
        PgSheetFixture<PgCircleBoard>::TearDown();
    }
    // Shows page nPage through its tree item, as a click on it does, and types into its field.
    static void TypeIntoPage(LPCWSTR pszItem, int nPage, UINT nField, LPCWSTR pszText)
    {
        ::SetWindowTextW(::GetDlgItem(ShowPage(pszItem, nPage), nField), pszText);
    }
    // The sheet the board opens for a double click with only this element selected.
    BOOL DoubleClick(CPgBase* pElement)
    {
        SelectOnly({pElement});
        return m_pBoard->OnLButtonDblClk(0, 0, 0);
    }
    CPgBase* Reloaded(LONG nId) { return FindPgObjectById(m_pBoard, nId); }

    static inline int s_nPages = 0;
};

TEST_F(PgCircleSheet, TwentyMillimetresOnTheSizePageSetTheRadiusInOneUndoStepAndCancelKeepsIt)
{
    CPgCircleIF* pCircle = AddFreeCircle(POINT{3000, 3000}, 700);
    const LONG nId = pCircle->GetHandle()->GetObjectId();
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        TypeIntoPage(u"自定义大小", kSizePage, IDC_COMMON_EDIT_FIRST, u"20.00");
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pCircle->GetHandle()));
    EXPECT_EQ(s_nPages, 4) << "line, fill, size and rotation";
    EXPECT_EQ(pCircle->GetRadius(), HundredthsMmToDocUnits(2000));
    EXPECT_NEAR(std::hypot(FirstOf(pCircle).x - 3000.0, FirstOf(pCircle).y - 3000.0), HundredthsMmToDocUnits(2000), 1.5)
        << "the radius points stand on the new circle";
    EXPECT_EQ(pCircle->GetCentrePos().x, 3000);

    GetUndoRedo(&m_doc.Doc())->Undo();
    pCircle = ImplOf<CPgCircleIF>(Reloaded(nId));
    ASSERT_NE(pCircle, nullptr);
    EXPECT_EQ(pCircle->GetRadius(), 700);

    Host().QueueStep([] {
        TypeIntoPage(u"自定义大小", kSizePage, IDC_COMMON_EDIT_FIRST, u"30.00");
        EndSheet(IDCANCEL);
    });
    EXPECT_FALSE(DoubleClick(pCircle->GetHandle()));
    EXPECT_EQ(pCircle->GetRadius(), 700);
}

TEST_F(PgCircleSheet, NinetyDegreesCounterclockwiseOnTheRotationPageTurnTheSectorTo27000)
{
    CPgCircleIF* pCircle = AddFreeCircle(POINT{3000, 3000}, 1000);
    DragRadius(pCircle, kPgCircleHitFirstRadius, POINT{3000, 2800});
    ASSERT_EQ(pCircle->GetArcMode(), kPgArcSector);
    Host().QueueStep([] {
        TypeIntoPage(u"旋转", kRotationPage, IDC_ROTATE_ANGLE, u"90");
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pCircle->GetHandle()));
    EXPECT_EQ(pCircle->GetRotation(), 27000);
    // The radius points turn with it: the first, straight above before, is now straight left.
    EXPECT_NEAR(FirstOf(pCircle).x, 2000, 1);
    EXPECT_NEAR(FirstOf(pCircle).y, 3000, 1);
    EXPECT_EQ(pCircle->GetCentrePos().x, 3000);
}

TEST_F(PgCircleSheet, EachCircleKindOpensItsSheetWithThePagesItsKindTakes)
{
    CPgBase* pCentre = AddPoint(POINT{2000, 2000});
    CPgBase* pThrough = AddPoint(POINT{2600, 2800});
    CPgBase* pThroughCircle = Build(CPgCirleBy2PtIF::kTypeId, {pCentre, pThrough});
    CPgBase* pPointCircle = Build(CPgPtCircleIF::kTypeId, {pCentre});
    ASSERT_NE(pThroughCircle, nullptr);
    ASSERT_NE(pPointCircle, nullptr);
    ImplOf<CPgPtCircleIF>(pPointCircle)->SetRadius(400);

    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pThroughCircle));
    EXPECT_EQ(s_nPages, 2) << "line and fill: it follows its points";
    EXPECT_EQ(ImplOf<CPgCirleBy2PtIF>(pThroughCircle)->GetRadius(), 1000);

    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        TypeIntoPage(u"自定义大小", kSizePage, IDC_COMMON_EDIT_FIRST, u"20.00");
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pPointCircle));
    EXPECT_EQ(s_nPages, 4) << "line, fill, size and rotation";
    EXPECT_EQ(ImplOf<CPgPtCircleIF>(pPointCircle)->GetRadius(), HundredthsMmToDocUnits(2000));
    EXPECT_EQ(ImplOf<CPgPtCircleIF>(pPointCircle)->GetCentrePos().x, 2000);
}

TEST_F(PgCircleSheet, WithTheAxesShownTheEquationPageComesFirstAndOnlyAnEditMovesTheCircle)
{
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    CPgCircleIF* pCircle = AddFreeCircle(POINT{3000, 3000}, 1000);
    // The default equation page is the analytic one.
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pCircle->GetHandle()));
    EXPECT_EQ(s_nPages, 5);

    SetPgCircleEquationPageFactory(MakeFakePage);
    // Untouched, the page's rounded values do not move the circle.
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        EXPECT_EQ(Sheet()->GetPageEntry(0).pPage, static_cast<CPropertyPage*>(g_pPage));
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pCircle->GetHandle()));
    EXPECT_EQ(s_nPages, 5);
    EXPECT_EQ(pCircle->GetRadius(), 1000);
    EXPECT_EQ(pCircle->GetCentrePos().x, 3000);

    // An edited radius reaches the circle.
    static double s_dRadius = 0.0;
    Host().QueueStep([] {
        g_pPage->m_edited.first = std::trunc(g_pPage->m_initial.first * 2.0 * 100.0) / 100.0;
        s_dRadius = g_pPage->m_edited.first;
        EndSheet(IDOK);
    });
    EXPECT_TRUE(DoubleClick(pCircle->GetHandle()));
    PgEquationRecord equation;
    pCircle->GetEquation(&equation);
    EXPECT_NEAR(equation.first, s_dRadius, m_pBoard->DocLengthToAxis(2));
    EXPECT_NEAR(pCircle->GetRadius(), 2000, 5);

    // A page that moved the circle while open and is cancelled leaves it where it was.
    const int nRadius = pCircle->GetRadius();
    const POINT c = pCircle->GetCentrePos();
    Host().QueueStep([] {
        PgEquationRecord moved = g_pPage->m_initial;
        moved.third += 3.0;
        g_pPage->m_pCircle->SetFromEquation(moved);
        EndSheet(IDCANCEL);
    });
    EXPECT_FALSE(DoubleClick(pCircle->GetHandle()));
    EXPECT_EQ(pCircle->GetRadius(), nRadius);
    EXPECT_EQ(pCircle->GetCentrePos().x, c.x);
    EXPECT_EQ(pCircle->GetCentrePos().y, c.y);
}

} // namespace pgcirclesheettest
