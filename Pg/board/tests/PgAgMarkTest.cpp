// The analytic board's label: it stands at the axis origin + (50, 50) and travels with the axes,
// keeping a dragged offset; its record is the wide form, older 8-bit records are read and saved
// wide, a text stored without its terminator ends at its field, and a short record fails.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Pg/curves/PgAgMarkIF.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgPlainLabel.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/TempMemEasyFile.h"
#include "graphics/MarkDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/base/MemFile.h"

using namespace pgtest;

namespace pgagmarktest {

// Where the label record starts in a stream: after the 88-byte base and the two offset words.
constexpr size_t kLabelAt = 88 + 8;
constexpr size_t kWeightAt = kLabelAt + 8 + 16;

class PgAgMark : public PgPoint {
protected:
    PgAgMark() { RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgAgMarkIF)}); }

    CPgAgMarkIF* AddLabel(const WCHAR* pszText, const WCHAR* pszSuper, const WCHAR* pszSub)
    {
        PgCreateParams params;
        params.label = GetDefaultMarkStyle();
        std::u16string(pszText).copy(params.label.szText, kMarkTextLength - 1);
        std::u16string(pszSuper).copy(params.label.szSuperscript, kMarkScriptLength - 1);
        std::u16string(pszSub).copy(params.label.szSubscript, kMarkScriptLength - 1);
        CPgBase* pHandle = Build(CPgAgMarkIF::kTypeId, {}, params);
        return pHandle != nullptr ? ImplOf<CPgAgMarkIF>(pHandle) : nullptr;
    }
    static std::vector<BYTE> Saved(CPgAgMarkIF* pLabel)
    {
        CTempMemEasyFile file;
        EXPECT_TRUE(pLabel->SaveToStream(&file));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetMemFile()->GetLength()));
        file.GetMemFile()->SeekToBegin();
        file.GetMemFile()->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // A fresh label read from the bytes; null when the load failed.
    CPgAgMarkIF* Loaded(const std::vector<BYTE>& bytes)
    {
        CPgBase* pHandle = CreatePgObject(CPgAgMarkIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        m_arrLoaded.push_back(pHandle);
        CTempMemEasyFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.GetMemFile()->SeekToBegin();
        auto* pLabel = ImplOf<CPgAgMarkIF>(pHandle);
        BOOL bRead = FALSE;
        if (ThrowsException([&] { bRead = pLabel->LoadFromStream(&file); }) || !bRead)
            return nullptr;
        return pLabel;
    }
    void TearDown() override
    {
        for (CPgBase* pHandle : m_arrLoaded)
            DestroyDrawableObject(pHandle);
    }
    void MoveOrigin(LONG nOffsetX, LONG nOffsetY)
    {
        m_pBoard->Settings().nOriginOffsetX = nOffsetX;
        m_pBoard->Settings().nOriginOffsetY = nOffsetY;
        m_pBoard->UpdateMapping();
    }
    std::vector<CPgBase*> m_arrLoaded;
};

TEST_F(PgAgMark, ANewLabelSitsRightOfAndBelowTheOriginAndFollowsTheAxesWithItsDraggedOffset)
{
    CPgAgMarkIF* pLabel = AddLabel(u"y = x", u"3", u"");
    ASSERT_NE(pLabel, nullptr);
    const POINT origin = m_pBoard->GetOriginPos();
    EXPECT_EQ(pLabel->GetLabel().x, origin.x + 50);
    EXPECT_EQ(pLabel->GetLabel().y, origin.y + 50);
    EXPECT_FALSE(pLabel->IsRotatable());

    MoveOrigin(1000, -500);
    pLabel->Recompute();
    const POINT moved = m_pBoard->GetOriginPos();
    ASSERT_NE(moved.x, origin.x);
    EXPECT_EQ(pLabel->GetLabel().x, moved.x + 50);
    EXPECT_EQ(pLabel->GetLabel().y, moved.y + 50);

    PgDragRecord drag;
    drag.szStep = SIZE{300, 200};
    pLabel->MoveStep(&drag);
    EXPECT_EQ(pLabel->GetOriginOffset().x, 350);
    EXPECT_EQ(pLabel->GetOriginOffset().y, 250);
    MoveOrigin(0, 0);
    pLabel->Recompute();
    EXPECT_EQ(pLabel->GetLabel().x, origin.x + 350);
    EXPECT_EQ(pLabel->GetLabel().y, origin.y + 250);

    const RECT& rc = pLabel->BoundRect();
    EXPECT_EQ(pLabel->HitTest(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, 0, 0), kPgHitAgMark);
    EXPECT_EQ(pLabel->HitTest(POINT{rc.left - 10, rc.top}, 0, 0), 0);
}

// Empty scripts leave the extent to the text; a superscript widens it by half its width.
TEST_F(PgAgMark, TheScriptsWidenTheLabelAndDrawBesideTheText)
{
    MoveOrigin(-12000, -9700);  // near the surface's top-left corner
    CPgAgMarkIF* pPlain = AddLabel(u"y = x", u"", u"");
    CPgAgMarkIF* pScripted = AddLabel(u"y = x", u"3", u"n");
    ASSERT_NE(pPlain, nullptr);
    ASSERT_NE(pScripted, nullptr);
    for (CPgAgMarkIF* pLabel : {pPlain, pScripted}) {
        pLabel->Label().font.lfHeight = -40;
        pLabel->Recompute();
    }
    RECT rcPlain, rcScripted;
    pPlain->ComputeExtent(&rcPlain);
    pScripted->ComputeExtent(&rcScripted);
    EXPECT_EQ(rcPlain.left, rcScripted.left);
    EXPECT_GT(rcScripted.right, rcPlain.right);
    EXPECT_EQ(rcPlain.bottom - rcPlain.top, rcScripted.bottom - rcScripted.top);

    CPgTestSurface plain, scripted;
    pPlain->DrawShape(&plain.DC(), &m_mapper, 0);
    pScripted->DrawShape(&scripted.DC(), &m_mapper, 0);
    EXPECT_GT(scripted.CountInk(), plain.CountInk());
}

TEST_F(PgAgMark, ARecordSavesInTheWideFormAndReadsBackTheSame)
{
    CPgAgMarkIF* pLabel = AddLabel(u"a", u"", u"n");
    ASSERT_NE(pLabel, nullptr);
    const std::vector<BYTE> bytes = Saved(pLabel);
    ASSERT_EQ(bytes.size(), kLabelAt + kWideLabelRecordSize);
    LONG nWeight = 0;
    std::memcpy(&nWeight, &bytes[kWeightAt], 4);
    EXPECT_NE(nWeight & static_cast<LONG>(0x80000000u), 0) << "bit 31 marks the wide form";
    CPgAgMarkIF* pRead = Loaded(bytes);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetLabel().font.lfWeight, pLabel->GetLabel().font.lfWeight) << "bit 31 is cleared on reading";
    EXPECT_TRUE(CString(pRead->GetLabel().szSubscript) == CString(u"n"));
    EXPECT_EQ(Saved(pRead), bytes);
}

// An 8-bit record: the head with bit 31 clear, then face, text and scripts in 32, 80, 16 and 16
// bytes of code page 936. It reads as UTF-16 and saves in the wide form.
TEST_F(PgAgMark, AnEightBitRecordIsReadThroughTheCodePageAndSavedWide)
{
    CPgAgMarkIF* pLabel = AddLabel(u"x", u"", u"");
    ASSERT_NE(pLabel, nullptr);
    std::vector<BYTE> bytes = Saved(pLabel);
    bytes.resize(kLabelAt + 36);
    bytes[kWeightAt + 3] &= 0x7F;
    std::vector<BYTE> texts(32 + 80 + 16 + 16, 0);
    std::memcpy(&texts[0], "Arial", 5);
    texts[32] = 0xD6;  // 中
    texts[33] = 0xD0;
    texts[112] = '2';
    std::memset(&texts[128], 'k', 16);  // no terminator in its field
    bytes.insert(bytes.end(), texts.begin(), texts.end());

    CPgAgMarkIF* pRead = Loaded(bytes);
    ASSERT_NE(pRead, nullptr);
    EXPECT_TRUE(CString(pRead->GetLabel().szText) == CString(u"中"));
    EXPECT_TRUE(CString(pRead->GetLabel().font.lfFaceName) == CString(u"Arial"));
    EXPECT_TRUE(CString(pRead->GetLabel().szSuperscript) == CString(u"2"));
    EXPECT_EQ(CString(pRead->GetLabel().szSubscript).GetLength(), kMarkScriptLength - 1) << "cut at its field";

    const std::vector<BYTE> resaved = Saved(pRead);
    ASSERT_EQ(resaved.size(), kLabelAt + kWideLabelRecordSize);
    EXPECT_NE(resaved[kWeightAt + 3] & 0x80, 0);
    EXPECT_EQ(resaved[kLabelAt + 100], 0x2D);  // 中 is U+4E2D
    EXPECT_EQ(resaved[kLabelAt + 101], 0x4E);
}

// Wide texts that fill their fields end one unit early, and the saved record is zero after each
// terminator; a record cut short fails the load.
TEST_F(PgAgMark, AStoredTextWithoutTerminatorLoadsCutAtItsFieldAndAShortRecordFails)
{
    CPgAgMarkIF* pLabel = AddLabel(u"x", u"", u"");
    ASSERT_NE(pLabel, nullptr);
    std::vector<BYTE> bytes = Saved(pLabel);
    for (size_t i = kLabelAt + 100; i < kLabelAt + 324; i += 2) {
        bytes[i] = 'A';
        bytes[i + 1] = 0;
    }
    CPgAgMarkIF* pRead = Loaded(bytes);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(CString(pRead->GetLabel().szText).GetLength(), kMarkTextLength - 1);
    EXPECT_EQ(CString(pRead->GetLabel().szSuperscript).GetLength(), kMarkScriptLength - 1);
    const std::vector<BYTE> resaved = Saved(pRead);
    EXPECT_EQ(resaved[kLabelAt + 100 + 2 * (kMarkTextLength - 1)], 0);
    EXPECT_EQ(resaved[kLabelAt + 258], 0) << "the last unit of the text field is its terminator";

    for (size_t nCut : {size_t{kLabelAt + 20}, size_t{kLabelAt + 36 + 10}, bytes.size() - 1}) {
        SCOPED_TRACE(nCut);
        EXPECT_EQ(Loaded(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nCut))), nullptr);
    }
}

// The label dialog edits the record: OK keeps the typed superscript and moves nothing; Cancel
// leaves the label as it was.
TEST_F(PgAgMark, ItsPropertiesAreTheLabelDialogOnItsRecord)
{
    CPgAgMarkIF* pLabel = AddLabel(u"a", u"", u"n");
    ASSERT_NE(pLabel, nullptr);
    const POINT offset = pLabel->GetOriginOffset();
    pagetest::Host().Reset();
    pagetest::Host().QueueStep([] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextW(hDialog, IDC_MARK_SUPERSCRIPT, u"2");
        pagetest::Host().QueueClickCenter(::GetDlgItem(hDialog, IDOK));
    });
    EXPECT_EQ(pLabel->ShowProperties(0, 0, 0), 1);
    EXPECT_TRUE(CString(pLabel->GetLabel().szSuperscript) == CString(u"2"));
    EXPECT_TRUE(CString(pLabel->GetLabel().szSubscript) == CString(u"n"));
    EXPECT_EQ(pLabel->GetOriginOffset().x, offset.x);

    pagetest::Host().QueueStep([] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextW(hDialog, IDC_MARK_TEXT, u"changed");
        pagetest::Host().QueueClickCenter(::GetDlgItem(hDialog, IDCANCEL));
    });
    EXPECT_EQ(pLabel->ShowProperties(0, 0, 0), 0);
    EXPECT_TRUE(CString(pLabel->GetLabel().szText) == CString(u"a"));
    pagetest::Host().Reset();
}

} // namespace pgagmarktest
