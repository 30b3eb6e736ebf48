// The script family: slots and their fonts, the neighbour's metrics, sizing, placement, the
// caret's order and the stored words.

#include "formula/ScriptEqu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "formula/tests/FormulaBitmap.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"

namespace {

// A text stand-in that answers the neighbour queries with fixed metrics.
class CNeighbourText : public CDrawableObj {
public:
    // Both neighbour queries get the same three numbers, written as consecutive LONGs through
    // lParam, and the return of 1 says they were answered. The order of the queries is kept so
    // that a test can see which side was asked. Other messages go to the base class.
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == kObjMsgMetricsBefore || nMessage == kObjMsgMetricsAfter) {
            arrAsked.push_back(nMessage);
            auto* pOut = reinterpret_cast<LONG*>(lParam);
            pOut[0] = nHeight;
            pOut[1] = nAscent;
            pOut[2] = nInternalLeading;
            return 1;
        }
        return CDrawableObj::OnObjectMessage(nMessage, wParam, lParam);
    }
    // Height less ascent is the neighbour's descent. A leading of 0 is how an object, as against a
    // character, shows itself to a subscript.
    LONG nHeight = 0, nAscent = 0, nInternalLeading = 0;
    std::vector<UINT> arrAsked;
};

class ScriptEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CScriptEqu* pObject : m_arrObjects) {
            // The parent may be the fixture's own m_text, which never received the formula as a
            // child; the link is cut so that destroying the formula does not involve it.
            pObject->SetParent(nullptr);
            DestroyDrawableObject(pObject);
        }
    }
    CScriptEqu* New(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pObject = dynamic_cast<CScriptEqu*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    static void SetSlotBox(CScriptEqu* pEqu, int nSlot, RECT rc, int nDescent = 0)
    {
        pEqu->GetSlot(nSlot)->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pEqu->GetSlot(nSlot)->SetBaselineOffset(nDescent);
    }
    static RECT Bounds(CDrawableObj* pObject)
    {
        RECT rc{};
        pObject->GetBounds(&rc);
        return rc;
    }
    // The line height the slot's text is set in.
    static int LineHeightOf(CScriptEqu* pEqu, int nSlot)
    {
        // An empty slot has no font run to ask, so its largest font size stands in. Expected
        // values are built from this height because it depends on the fonts at hand.
        auto* pText = dynamic_cast<CMulTextObj*>(pEqu->GetSlot(nSlot));
        const CFontInfo* pFont = pText != nullptr && pText->GetLength() > 0 ? pText->GetFontAt(0) : nullptr;
        return pFont != nullptr ? pFont->GetLineHeight() : pText->GetMaxFontSize();
    }

    CQLDoc m_doc;
    CNeighbourText m_text;
    std::vector<CScriptEqu*> m_arrObjects;
};

TEST_F(ScriptEquTest, MembersMakeTheirSlotsAndStoreTheirWords)
{
    static const struct {
        WORD wType;
        int nSlots;
        int nWords;
        int nShift;
    } kCases[] = {{31301, 1, 9, 70}, {31302, 1, 9, 45}, {31303, 2, 10, 70}, {31306, 2, 10, 70}, {31307, 2, 8, 0},
                  {31309, 3, 8, 0},  {31310, 2, 9, 86}, {31311, 2, 9, 46},  {31312, 3, 10, 86}, {31315, 3, 8, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CScriptEqu* pEqu = New(c.wType);
        ASSERT_NE(pEqu, nullptr);
        EXPECT_EQ(pEqu->GetSlotCount(), c.nSlots);
        EXPECT_EQ(pEqu->GetActiveChild(), pEqu->GetSlot(0));
        EXPECT_EQ(pEqu->GetParamCount(), c.nWords);
        EXPECT_EQ(pEqu->GetParam(CScriptEqu::kScriptScale), 58);
        EXPECT_EQ(pEqu->GetParam(CScriptEqu::kScriptShift), c.nShift);
    }
    // The stored words follow the formula's record: 07 keeps two fewer than 03.
    auto sizeOf = [&](WORD wType) {
        CTempMemEasyFile stream;
        EXPECT_TRUE(New(wType)->SaveToStream(&stream));
        return stream.GetMemFile()->GetLength();
    };
    // Both have two slots, so the formula parts are equally long and the two extra words of 4
    // bytes remain: (10 - 8) * 4 = 8.
    EXPECT_EQ(sizeOf(31303) - sizeOf(31307), 8u);

    CScriptEqu* pEqu = New(31312);
    // 61 differs from the default of 76, so finding it in the copy proves that it was read from
    // the stream.
    pEqu->SetParam(CScriptEqu::kLowerShift, 61);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pEqu->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    CScriptEqu* pCopy = New(31312);
    ASSERT_TRUE(pCopy->LoadFromStream(&stream));
    EXPECT_EQ(pCopy->GetParam(CScriptEqu::kLowerShift), 61);
}

TEST_F(ScriptEquTest, ASuperscriptSitsOnTheNeighboursLineAboveTheBaseline)
{
    CScriptEqu* pEqu = New(31301);
    pEqu->SetParent(&m_text);
    m_text.nHeight = 240;
    m_text.nAscent = 180;
    m_text.nInternalLeading = 30;
    SetSlotBox(pEqu, 0, RECT{0, 0, 300, 200}, 40);
    pEqu->MeasureLayout();
    ASSERT_EQ(m_text.arrAsked, std::vector<UINT>{kObjMsgMetricsBefore});
    const int nLast = LineHeightOf(pEqu, 0);
    // The offset runs from the baseline down to the box's bottom and is negative when the box ends
    // above it. The neighbour reaches 180 - 30 = 150 above the baseline, and the script hangs 70
    // percent of its line below that height: a line of 100 gives 70 - 150 = -80.
    EXPECT_EQ(pEqu->GetBaselineOffset(), nLast * 70 / 100 - 180 + 30);
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.left, -10);
    EXPECT_EQ(rc.right, 310);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.bottom, 200);

    // The left superscript asks for the character after it.
    CScriptEqu* pLeft = New(31304);
    pLeft->SetParent(&m_text);
    pLeft->MeasureLayout();
    EXPECT_EQ(m_text.arrAsked.back(), kObjMsgMetricsAfter);
}

TEST_F(ScriptEquTest, ASubscriptAfterAnObjectDropsFromTheObjectsBottomEdge)
{
    CScriptEqu* pEqu = New(31302);
    pEqu->SetParent(&m_text);
    SetSlotBox(pEqu, 0, RECT{0, 0, 300, 200}, 40);
    const int r = LineHeightOf(pEqu, 0) * 45 / 100;
    m_text.nHeight = 500;
    m_text.nAscent = 420;
    m_text.nInternalLeading = 30;
    pEqu->MeasureLayout();
    // The box begins r above the baseline, so 200 - r of it lies below: a line of 100 gives 45
    // above and 155 below.
    EXPECT_EQ(pEqu->GetBaselineOffset(), 200 - r) << "after a character: from the baseline";
    // A leading of 0 marks the neighbour as an object. Its descent of 500 - 420 = 80 is then
    // added, and 155 becomes 235.
    m_text.nInternalLeading = 0;
    pEqu->MeasureLayout();
    EXPECT_EQ(pEqu->GetBaselineOffset(), 200 - r + 80) << "after an object: from its bottom edge";
}

TEST_F(ScriptEquTest, TwoSideScriptsDropTheLowerByTheUppersLastRow)
{
    CScriptEqu* pEqu = New(31303);
    pEqu->SetParent(&m_text);
    m_text.nHeight = 240;
    m_text.nAscent = 180;
    m_text.nInternalLeading = 30;
    SetSlotBox(pEqu, 0, RECT{0, 0, 200, 150}, 30);
    SetSlotBox(pEqu, 1, RECT{0, 0, 260, 170}, 30);
    pEqu->MeasureLayout();
    const int nLast = LineHeightOf(pEqu, 0);
    const int r1 = nLast * 70 / 100, r2 = nLast * 45 / 100;
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.left, -10) << "the wider subscript sets the edges";
    EXPECT_EQ(rc.right, 270);
    EXPECT_EQ(rc.top, 0);
    // Sum of both slots and the neighbour's 150 above the baseline (240 - 30 - 60), less the two
    // shifts. With a line of 100 the upper script spans 230 to 80 above the baseline and the lower
    // one 45 above to 125 below, which makes 230 + 125 = 355.
    EXPECT_EQ(rc.bottom, 150 + 170 + 240 - 30 - r1 - r2 - 60);
    EXPECT_EQ(pEqu->GetBaselineOffset(), 170 - r2);
    pEqu->PlaceInRect(RECT{1000, 0, 1280, rc.bottom});
    EXPECT_EQ(Bounds(pEqu->GetSlot(0)).left, 1010);
    EXPECT_EQ(Bounds(pEqu->GetSlot(0)).top, 0);
    EXPECT_EQ(Bounds(pEqu->GetSlot(1)).bottom, rc.bottom);
}

TEST_F(ScriptEquTest, CentredSlotsStackOverlappingBySixthOfTheLineHeight)
{
    CScriptEqu* pEqu = New(31309);
    SetSlotBox(pEqu, 0, RECT{0, 0, 301, 400}, 100);  // base
    SetSlotBox(pEqu, 1, RECT{0, 0, 200, 150}, 30);   // over
    SetSlotBox(pEqu, 2, RECT{0, 0, 301, 160}, 30);   // under, as wide as the base
    pEqu->MeasureLayout();
    // The gap is negative, so adjoining slots overlap. A font height of 120 gives g = -20: the top
    // is -(150 + 20 - 20) = -150, the bottom 560, and the base's baseline at 300 leaves an offset
    // of 260.
    const int g = 0 - pEqu->GetMaxFontHeight() / 6;
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.left, -20);
    EXPECT_EQ(rc.right, 321);
    EXPECT_EQ(rc.top, 0 - (150 + 20 + g));
    EXPECT_EQ(rc.bottom, 400 + g + 160 + 20);
    EXPECT_EQ(pEqu->GetBaselineOffset(), 100 + g + 160 + 20);

    pEqu->PlaceInRect(RECT{0, 0, 341, rc.bottom - rc.top});
    const RECT rcOver = Bounds(pEqu->GetSlot(1)), rcBase = Bounds(pEqu->GetSlot(0)), rcUnder = Bounds(pEqu->GetSlot(2));
    EXPECT_EQ(rcOver.top, 20);
    EXPECT_EQ(rcBase.top, rcOver.bottom + g);
    EXPECT_EQ(rcUnder.top, rcBase.bottom + g);
    EXPECT_EQ(rcBase.right - rcBase.left, 301) << "a slot of odd width keeps its width";
    // Centres use whole halves: 341 / 2 = 170 and 200 / 2 = 100, so the upper slot starts at 70.
    EXPECT_EQ(rcOver.left, 170 - 100);
}

TEST_F(ScriptEquTest, TheOperatorBetweenTwoLimitsIsStretchedToTheirSpan)
{
    CScriptEqu* pEqu = New(31312);
    SetSlotBox(pEqu, 0, RECT{0, 0, 300, 100}, 20);  // operator
    SetSlotBox(pEqu, 1, RECT{0, 0, 120, 150}, 30);  // upper limit
    SetSlotBox(pEqu, 2, RECT{0, 0, 180, 160}, 30);  // lower limit
    pEqu->MeasureLayout();
    // Each limit is shifted by a share of its own line height, 86 percent for the upper and 76 for
    // the lower.
    const int r1 = LineHeightOf(pEqu, 1) * 86 / 100, r2 = LineHeightOf(pEqu, 2) * 76 / 100;
    const RECT rc = Bounds(pEqu);
    EXPECT_EQ(rc.left, -20);
    EXPECT_EQ(rc.right, 300 + 10 + 20 + 180);
    // Each limit overlaps the operator by its shift. With lines of 100 the upper one stands out by
    // 160 - 86 = 74 and the lower by 170 - 76 = 94, so the box runs from -74 to 194.
    EXPECT_EQ(rc.top, 0 - (150 + 10 - r1));
    EXPECT_EQ(rc.bottom, 100 + 160 + 10 - r2);
    EXPECT_EQ(pEqu->GetBaselineOffset(), 20 + 160 + 10 - r2);

    // The rectangle is far taller than the measured box, and the operator takes up the extra
    // height between the limits: with lines of 100 it runs from 74 to 1906. The extra width does
    // not move the upper limit away from the operator.
    pEqu->PlaceInRect(RECT{0, 0, 1000, 2000});
    const RECT rcOperator = Bounds(pEqu->GetSlot(0));
    EXPECT_EQ(rcOperator.top, 10 + 150 - r1);
    EXPECT_EQ(rcOperator.bottom, 2000 - 10 - 160 + r2);
    EXPECT_EQ(Bounds(pEqu->GetSlot(1)).left, 20 + 300 + 10);
    EXPECT_EQ(Bounds(pEqu->GetSlot(2)).bottom, 1990);
}

TEST_F(ScriptEquTest, TheCaretWalksEachMembersOwnOrder)
{
    // The walk need not begin at slot 0: the pair 31303 goes from the lower script to the upper
    // one, and 31309 from the base to the lower slot and then the upper.
    static const struct {
        WORD wType;
        std::vector<int> arrOrder;
    } kCases[] = {{31301, {0}},       {31303, {1, 0}}, {31307, {0, 1}},    {31309, {0, 2, 1}},
                  {31310, {1, 0}},    {31313, {1, 0}}, {31312, {2, 1, 0}}, {31315, {2, 1, 0}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.wType);
        CScriptEqu* pEqu = New(c.wType);
        std::vector<int> arrWalked;
        // The bound of 4 ends a chain that runs in a circle; as no member here has more than 3
        // slots, such a walk fails the comparison instead of hanging.
        for (CDrawableObj* p = pEqu->GetFirstSlot(); p != nullptr && arrWalked.size() < 4; p = pEqu->GetNextSlot(p))
            arrWalked.push_back(pEqu->IndexOfSlot(p));
        EXPECT_EQ(arrWalked, c.arrOrder);
        EXPECT_EQ(pEqu->GetNextSlot(&m_text), nullptr) << "a slot not of the template";
    }
}

TEST_F(ScriptEquTest, AFontForTheWholeFormulaScalesOnlyTheScriptSlots)
{
    CScriptEqu* pEqu = New(31310);
    for (int i = 0; i < 2; ++i)
        pEqu->GetSlot(i)->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(u"x"), 1);
    CFontInfo font(*dynamic_cast<CMulTextObj*>(pEqu->GetSlot(0))->GetFontAt(0));
    font.SetSize(1000, 0);
    EXPECT_EQ(pEqu->ApplyWholeTextFont(&font, 0xFFFFFFFF), 1);
    auto heightOf = [&](int nSlot) { return dynamic_cast<CMulTextObj*>(pEqu->GetSlot(nSlot))->GetFontAt(0)->GetHeight(); };
    EXPECT_EQ(heightOf(0), 1000) << "the operator takes the font itself";
    EXPECT_EQ(heightOf(1), 580) << "the limit takes it at 58 percent";
    EXPECT_EQ(pEqu->GetParam(CScriptEqu::kScriptScale), 58) << "the record is left as it was";
}

} // namespace

namespace {

// Scripts inside a real text, typed and inserted as the editor does it.
class ScriptEquInTextTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CDrawableObj* pText : m_arrTexts)
            DestroyDrawableObject(pText);
    }
    CMulTextObj* NewText()
    {
        auto* pText = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc));
        if (pText != nullptr)
            m_arrTexts.push_back(pText);
        return pText;
    }
    // Fills slot 0 alone, so the second slot of a 31303 stays empty. The fixture does not list the
    // script for TearDown; the caller has to insert it into a text or slot.
    CEquation* NewScript(WORD wTypeId, const char16_t* psz)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        auto* pEqu = dynamic_cast<CEquation*>(CreateDrawableObject(&m_doc, &create));
        if (pEqu != nullptr)
            Type(pEqu->GetSlot(0), psz);
        return pEqu;
    }
    static void Type(CDrawableObj* pText, const char16_t* psz)
    {
        pText->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(psz),
                                 static_cast<LPARAM>(std::char_traits<char16_t>::length(psz)));
    }
    // The object goes in at the caret, so text typed just before becomes the neighbour in front of
    // it.
    static void Insert(CDrawableObj* pText, CDrawableObj* pObject)
    {
        pText->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pObject));
    }
    // Row heights and object bounds of the text and every text nested in it, in tree order.
    static void Collect(CDrawableObj* pObject, std::vector<LONG>* pOut)
    {
        // The numbers are appended without labels, so a box, offset or row that differs, or one
        // too many or too few, makes two collected trees unequal.
        RECT rc{};
        pObject->GetBounds(&rc);
        pOut->insert(pOut->end(), {rc.left, rc.top, rc.right, rc.bottom, pObject->GetBaselineOffset()});
        if (auto* pFormula = dynamic_cast<CEquation*>(pObject)) {
            for (int i = 0; i < pFormula->GetSlotCount(); ++i)
                Collect(pFormula->GetSlot(i), pOut);
            return;
        }
        auto* pText = dynamic_cast<CTextEditObj*>(pObject);
        if (pText == nullptr)
            return;
        for (int r = 0; r < pText->GetRowCount(); ++r)
            pOut->insert(pOut->end(), {pText->GetRow(r)->m_nHeight, pText->GetRow(r)->m_nAscent});
        for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
            Collect(dynamic_cast<CDrawableObj*>(pNode->pObject), pOut);
    }
    CMulTextObj* ReadBack(CMulTextObj* pText)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            (void)pText->Save(ar);
            ar.Close();
        }
        file.SeekToBegin();
        // The document stays in this load mode until the scope object is destroyed, so the mode
        // covers the whole Load.
        CTextLoadModeScope mode(&m_doc, kTextLoadModeDocument);
        CMulTextObj* pFresh = NewText();
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(pFresh->Load(ar));
        ar.Close();
        MeasureAgain(pFresh);
        return pFresh;
    }
    // Every formula measured again from its innermost slots out, and every text's rows laid out
    // anew, as editing any slot does along its branch.
    static void MeasureAgain(CDrawableObj* pObject)
    {
        if (auto* pFormula = dynamic_cast<CEquation*>(pObject)) {
            for (int i = 0; i < pFormula->GetSlotCount(); ++i)
                MeasureAgain(pFormula->GetSlot(i));
            // A formula's box is computed from its slots' boxes, so the slots must be measured
            // first.
            pFormula->MeasureLayout();
            return;
        }
        auto* pText = dynamic_cast<CTextEditObj*>(pObject);
        if (pText == nullptr)
            return;
        for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
            MeasureAgain(dynamic_cast<CDrawableObj*>(pNode->pObject));
        // Rows are marked before Relayout so that none is taken as still valid with the height it
        // had before the embedded objects were measured.
        for (int r = 0; r < pText->GetRowCount(); ++r)
            pText->GetRow(r)->Set(ROW_DIRTY);
        pText->Relayout(0);
        pText->RecalcLayout();
    }

    // A text of an "n" and the subscript "1" after it.
    CMulTextObj* TextWithSubscript(CEquation** ppScript)
    {
        CMulTextObj* pText = NewText();
        *ppScript = pText != nullptr ? NewScript(31302, u"1") : nullptr;
        if (*ppScript == nullptr)
            return nullptr;
        // The letter is typed first, because the subscript is measured against what stands before
        // it.
        Type(pText, u"n");
        Insert(pText, *ppScript);
        return pText;
    }

    CQLDoc m_doc;
    std::vector<CDrawableObj*> m_arrTexts;
};

TEST_F(ScriptEquInTextTest, NestedSideScriptsReadBackLaidOutAsTheyWereTyped)
{
    CMulTextObj* pText = NewText();
    ASSERT_NE(pText, nullptr);
    for (WORD wType : {31301, 31302, 31303}) {
        SCOPED_TRACE(wType);
        Type(pText, u"x");
        CEquation* pOuter = NewScript(wType, u"2");
        ASSERT_NE(pOuter, nullptr);
        // The inner script follows the typed 2 in slot 0 and is in place before the outer one
        // enters the text, so the nesting is built from the inside out.
        Insert(pOuter->GetSlot(0), NewScript(31302, u"k"));
        Insert(pText, pOuter);
    }
    std::vector<LONG> typed;
    Collect(pText, &typed);
    std::vector<LONG> readBack;
    Collect(ReadBack(pText), &readBack);
    EXPECT_EQ(readBack, typed);
}

TEST_F(ScriptEquInTextTest, ASubscriptIsAsTallAsItsScriptRow)
{
    CEquation* pScript = nullptr;
    ASSERT_NE(TextWithSubscript(&pScript), nullptr);
    auto* pSlot = dynamic_cast<CMulTextObj*>(pScript->GetSlot(0));
    ASSERT_NE(pSlot, nullptr);
    CParaInfo* pPara = pSlot->GetParaOfPosition(0);
    ASSERT_NE(pPara, nullptr);
    EXPECT_EQ(pPara->m_nLineRule, kLineRuleFixedGap) << "a slot's rows do not snap to the page's line steps";
    const int nRow = pSlot->GetRow(0)->m_nHeight;
    // With no gap the height check below would hold whether or not the spacing was counted.
    ASSERT_GT(pPara->GetLineGap(nRow), 0);
    RECT rc{};
    pScript->GetBounds(&rc);
    EXPECT_EQ(rc.bottom - rc.top, nRow) << "the spacing after the slot's last row is not its own";
    // The script's box starts 45 percent of its row above the baseline of the "n".
    EXPECT_EQ(rc.bottom - rc.top - pScript->GetBaselineOffset(), nRow * 45 / 100);
}

} // namespace

// The first and last rows of dark ink of a text drawn at 96 pixels an inch, in the columns from
// xFrom to xTo; -1 without ink.
struct InkRows {
    int nTop = -1;
    int nBottom = -1;
};
InkRows DrawnInkRows(CDrawableObj* pText, int xFrom, int xTo)
{
    formula_test::CFormulaBitmap bitmap(200, 200);
    pText->Draw(bitmap.DC(), bitmap.Mapper(), 0);
    InkRows rows;
    // Rows are scanned downwards, so the first hit fixes nTop and each later one moves nBottom.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = xFrom; x < xTo; ++x)
            if (GetRValue(bitmap.At(x, y)) < 128) {
                rows.nTop = rows.nTop < 0 ? y : rows.nTop;
                rows.nBottom = y;
            }
    return rows;
}

TEST_F(ScriptEquInTextTest, ASubscriptDigitCrossesTheBaselineOfTheLetterBeforeIt)
{
    CEquation* pScript = nullptr;
    CMulTextObj* pText = TextWithSubscript(&pScript);
    ASSERT_NE(pText, nullptr);
    // At 1024 units and 96 pixels to the inch this is about 187 by 93 pixels, which fits the 200
    // by 200 bitmap.
    pText->PlaceInRect(RECT{0, 0, 2000, 1000});
    pText->RecalcLayout();
    RECT rcScript{};
    pScript->GetBounds(&rcScript);
    // Converts to pixels, one column inside the script's box. A left edge of 160 gives 15 + 1 =
    // 16: the letter is searched in columns 0 to 14 and the digit from 16, so column 15, where the
    // boxes meet, counts for neither.
    const int xScript = rcScript.left * 96 / 1024 + 1;
    const InkRows letter = DrawnInkRows(pText, 0, xScript - 1);
    const InkRows digit = DrawnInkRows(pText, xScript, xScript + 40);
    ASSERT_GE(letter.nBottom, 0);
    ASSERT_GE(digit.nBottom, 0);
    // The "n" stands on the baseline; the digit starts above it and ends below it.
    EXPECT_LT(digit.nTop, letter.nBottom - 2) << "the subscript hangs wholly below the baseline";
    EXPECT_GT(digit.nBottom, letter.nBottom + 2);
}
