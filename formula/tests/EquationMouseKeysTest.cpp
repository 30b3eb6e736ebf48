// A formula in a text under the mouse and the keys: a click puts the caret into the slot under
// the point at the character there, and Tab and Shift+Tab move through the slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/QLDoc.h"
#include "formula/FractionEqu.h"
#include "formula/IntegralEqu.h"
#include "framework/ObjCreate.h"
#include "formula/tests/FormulaBitmap.h"
#include "text/MulTextObj.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"

namespace {

constexpr LPARAM kShift = 4;

class EquationMouseKeysTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
        // The caret's format report is the program's; the next test starts without it.
        *GetTextDocSite()->GetCurrentFormat(nullptr) = TEXTCURRENTFORMAT{};
    }
    CEquation* NewFormula(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        return dynamic_cast<CEquation*>(CreateDrawableObject(&m_doc, &create));
    }
    static CMulTextObj* Slot(CEquation* pEqu, int n) { return static_cast<CMulTextObj*>(pEqu->GetSlot(n)); }
    // A text that holds "x" and then the formula, whose slots hold the given texts, laid out.
    CMulTextObj* HostWith(CEquation* pEqu, const std::vector<const char16_t*>& arrTexts)
    {
        for (size_t i = 0; i < arrTexts.size(); ++i) {
            const std::u16string_view str(arrTexts[i]);
            Slot(pEqu, static_cast<int>(i))
                ->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(str.data()), static_cast<LPARAM>(str.size()));
        }
        auto* pHost = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc));
        m_arrObjects.push_back(pHost);
        pHost->SendObjectMessage(kMsgTypeChar, u'x', 0);
        pHost->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pEqu));
        pHost->SetBounds(1000, 2000, 1000, 2000);
        pHost->GetRow(0)->Set(ROW_DIRTY);
        pHost->Relayout(0);
        pHost->RecalcLayout();
        return pHost;
    }
    // A press and release at the point, as the view hands them to the text being edited.
    static void Click(CMulTextObj* pHost, POINT pt)
    {
        pHost->HitTestHandles(&pt, 0);
        pHost->OnLButtonDown(0, pt.x, pt.y);
        pHost->OnLButtonUp(0, pt.x, pt.y);
    }
    // A point in the nth character of a slot, a quarter of its width in from its left or right
    // edge, between the caret places before and after it.
    static POINT InCharacter(CMulTextObj* pSlot, int n, bool bRightHalf = false)
    {
        const RECT rcBefore = pSlot->GetCaretRect(n, FALSE, 0);
        const RECT rcAfter = pSlot->GetCaretRect(n + 1, TRUE, 0);
        const LONG nQuarter = (rcAfter.left - rcBefore.left) / 4;
        const RECT& rc = pSlot->GetBoundsRect();
        return POINT{bRightHalf ? rcAfter.left - nQuarter : rcBefore.left + nQuarter, (rc.top + rc.bottom) / 2};
    }

    CQLDoc m_doc;
    std::vector<CDrawableObj*> m_arrObjects;
};

TEST_F(EquationMouseKeysTest, AClickPutsTheCaretIntoTheSlotUnderThePointAtTheCharacterThere)
{
    CEquation* pFraction = NewFormula(31201);
    ASSERT_NE(pFraction, nullptr);
    CMulTextObj* pHost = HostWith(pFraction, {u"abcd", u"wxyz"});
    CMulTextObj* pTop = Slot(pFraction, 0);
    CMulTextObj* pBottom = Slot(pFraction, 1);
    ASSERT_LT(pTop->GetBoundsRect().bottom, pBottom->GetBoundsRect().bottom) << "the numerator stands over the denominator";

    static const struct {
        int nSlot, nCharacter;
        bool bRightHalf;
    } kCases[] = {{1, 0, false}, {1, 2, true}, {0, 3, true}, {0, 1, false}, {1, 3, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.nSlot << ", character " << c.nCharacter);
        CMulTextObj* pSlot = Slot(pFraction, c.nSlot);
        const POINT pt = InCharacter(pSlot, c.nCharacter, c.bRightHalf);
        ASSERT_TRUE(::PtInRect(&pSlot->GetBoundsRect(), pt));
        Click(pHost, pt);
        EXPECT_EQ(pHost->GetActiveChild(), pFraction);
        EXPECT_EQ(pFraction->GetActiveChild(), pSlot) << "the slot under the point takes the caret";
        EXPECT_EQ(pSlot->GetCaretPosition(), c.nCharacter + (c.bRightHalf ? 1 : 0)) << "at the character under the point";
    }
    // On the rule between them: the nearer slot.
    const POINT ptRule{(pTop->GetBoundsRect().left + pTop->GetBoundsRect().right) / 2,
                       pTop->GetBoundsRect().bottom + 1};
    Click(pHost, ptRule);
    EXPECT_EQ(pFraction->GetActiveChild(), pTop);
    // Off the formula, on the text's "x": the text takes the caret back from the formula.
    const RECT rcX = pHost->GetCaretRect(0, FALSE, 0);
    const RECT rcAfterX = pHost->GetCaretRect(1, TRUE, 0);
    Click(pHost, POINT{(rcX.left + 3 * rcAfterX.left) / 4, (rcX.top + rcX.bottom) / 2});
    EXPECT_EQ(pHost->GetActiveChild(), nullptr);
    EXPECT_EQ(pHost->GetCaretPosition(), 1);
    pHost->SendObjectMessage(kMsgTypeChar, u'y', 0);
    EXPECT_EQ(pHost->GetLength(), 3) << "the typing goes into the text";
}

TEST_F(EquationMouseKeysTest, TabAndShiftTabMoveThroughTheSlotsAndOutOfTheFormula)
{
    // The integral with both limits: operand, lower limit, upper limit.
    CEquation* pIntegral = NewFormula(31502);
    ASSERT_NE(pIntegral, nullptr);
    ASSERT_EQ(pIntegral->GetSlotCount(), 3);
    CMulTextObj* pHost = HostWith(pIntegral, {u"f", u"a", u"b"});
    std::vector<CDrawableObj*> arrOrder;
    for (CDrawableObj* p = pIntegral->GetFirstSlot(); p != nullptr; p = pIntegral->GetNextSlot(p))
        arrOrder.push_back(p);
    ASSERT_EQ(arrOrder.size(), 3u);

    Click(pHost, InCharacter(static_cast<CMulTextObj*>(arrOrder[0]), 0));
    ASSERT_EQ(pIntegral->GetActiveChild(), arrOrder[0]);
    for (size_t i = 1; i < arrOrder.size(); ++i) {
        EXPECT_TRUE(pHost->OnKeyDown(VK_TAB, 1, 0));
        EXPECT_EQ(pIntegral->GetActiveChild(), arrOrder[i]) << "Tab goes on to slot " << i;
        EXPECT_EQ(static_cast<CMulTextObj*>(arrOrder[i])->GetCaretPosition(), 0);
    }
    pHost->SendObjectMessage(kMsgTypeChar, u'q', 0);
    EXPECT_EQ(static_cast<CMulTextObj*>(arrOrder[2])->GetLength(), 2) << "the typing goes into the slot Tab reached";
    EXPECT_TRUE(pHost->OnKeyDown(VK_TAB, 1, kShift));
    EXPECT_EQ(pIntegral->GetActiveChild(), arrOrder[1]) << "Shift+Tab goes back";
    EXPECT_EQ(static_cast<CMulTextObj*>(arrOrder[1])->GetCaretPosition(), 1) << "to the end of the slot";
    // Past the last slot the caret leaves the formula for the text after it.
    pHost->OnKeyDown(VK_TAB, 1, 0);
    pHost->OnKeyDown(VK_TAB, 1, 0);
    EXPECT_EQ(pIntegral->GetActiveChild(), nullptr);
    EXPECT_EQ(pHost->GetActiveChild(), nullptr);
    EXPECT_EQ(pHost->GetCaretPosition(), 2);
    EXPECT_EQ(pHost->GetLength(), 2) << "Tab typed no character";
}

// The view site as the editing window's paint gives it, or as a show, a render or a print do.
class CPaintingSite : public CTextViewSite {
public:
    explicit CPaintingSite(BOOL bEditingWindow) : m_bEditingWindow(bEditingWindow) {}
    BOOL IsEditingWindowPainted() override { return m_bEditingWindow; }

private:
    BOOL m_bEditingWindow;
};

int InkPixels(formula_test::CFormulaBitmap& bitmap)
{
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            n += bitmap.At(x, y) != RGB(255, 255, 255) ? 1 : 0;
    return n;
}

TEST_F(EquationMouseKeysTest, AnEmptySlotsBoxShowsOnlyInTheEditingWindow)
{
    CEquation* pFraction = NewFormula(31201);
    ASSERT_NE(pFraction, nullptr);
    HostWith(pFraction, {u"ab"});
    CMulTextObj* pEmpty = Slot(pFraction, 1);
    ASSERT_EQ(pEmpty->GetLength(), 0);
    pEmpty->SetBounds(0, 0, 600, 600);
    CTextViewSite* pBefore = GetTextViewSite();
    for (const BOOL bEditing : {TRUE, FALSE}) {
        SCOPED_TRACE(bEditing);
        CPaintingSite site(bEditing);
        SetTextViewSite(&site);
        formula_test::CFormulaBitmap bitmap(80, 80);
        pEmpty->Draw(bitmap.DC(), bitmap.Mapper(), 0);
        SetTextViewSite(pBefore);
        if (bEditing)
            EXPECT_GT(InkPixels(bitmap), 40) << "the dotted box shows while the page is edited";
        else
            EXPECT_EQ(InkPixels(bitmap), 0) << "no box in a show or a render";
    }
}

} // namespace
