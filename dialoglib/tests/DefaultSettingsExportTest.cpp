// The default settings export on the fake engine: every default read in the engine's order,
// shown in the program's drawing-defaults tree with the exam paper's pages, and on OK written
// back once each, saved, and the binding written last; Cancel or an unbound entry writes
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "dialoglib/tests/PaperBindTestSteps.h"

namespace default_settings_export_test {

using namespace paper_bind_steps;
using namespace attrib_sheet_script;
using paper_bind_fake::CalledEntries;
using paper_bind_fake::Fake;

// The defaults in the engine's order of reading and writing, without the paper binding.
constexpr int kGetters[] = {
    kKrvEntry_KRVGetDefAgLine, kKrvEntry_KRVGetDefPgLine, kKrvEntry_KRVGetDefTextRectLine,
    kKrvEntry_KRVGetDefCPGPOutLine, kKrvEntry_KRVGetDefCPGPPoishLine, kKrvEntry_KRVGetDefPgLineStartArrow,
    kKrvEntry_KRVGetDefPgLineEndArrow, kKrvEntry_KRVGetDefTextRectFill, kKrvEntry_KRVGetDefPgRgnFill,
    kKrvEntry_KRVGetDefPgRgnFrameFill, kKrvEntry_KRVGetDefCpGpFill, kKrvEntry_KRVGetDefCpGpWaterFill,
    kKrvEntry_KRVGetDefCpGpWaterFrameFill, kKrvEntry_KRVGetDefCpGpPlugFill, kKrvEntry_KRVIsDefCpGpHasWater,
    kKrvEntry_KRVIsDefCpGpHasPolish, kKrvEntry_KRVGetDefPgPointRadius, kKrvEntry_KRVGetDefPgCircleCenterRadius,
    kKrvEntry_KRVGetDefChemDrawBondLineWidth, kKrvEntry_KRVGetDefChemDrawBondWideLineWidth,
    kKrvEntry_KRVGetDefChemDrawHLineSpace, kKrvEntry_KRVGetDefChemDrawVLineSpace,
    kKrvEntry_KRVGetDefChemDrawBondLineLen, kKrvEntry_KRVGetDefChemDrawBondLineAngle,
    kKrvEntry_KRVGetDefChemDrawBondLineColor};
// Entry n here writes what entry n of kGetters reads; the OK test walks both arrays with one
// index, so a default must be added at the same place in both. The two "IsDef" getters at 14 and
// 15 pair with ordinary Set entries.
constexpr int kSetters[] = {
    kKrvEntry_KRVSetDefAgLine, kKrvEntry_KRVSetDefPgLine, kKrvEntry_KRVSetDefTextRectLine,
    kKrvEntry_KRVSetDefCPGPOutLine, kKrvEntry_KRVSetDefCPGPPoishLine, kKrvEntry_KRVSetDefPgLineStartArrow,
    kKrvEntry_KRVSetDefPgLineEndArrow, kKrvEntry_KRVSetDefTextRectFill, kKrvEntry_KRVSetDefPgRgnFill,
    kKrvEntry_KRVSetDefPgRgnFrameFill, kKrvEntry_KRVSetDefCpGpFill, kKrvEntry_KRVSetDefCpGpWaterFill,
    kKrvEntry_KRVSetDefCpGpWaterFrameFill, kKrvEntry_KRVSetDefCpGpPlugFill, kKrvEntry_KRVSetDefCpGpHasWater,
    kKrvEntry_KRVSetDefCpGpHasPolish, kKrvEntry_KRVSetDefPgPointRadius, kKrvEntry_KRVSetDefPgCircleCenterRadius,
    kKrvEntry_KRVSetDefChemDrawBondLineWidth, kKrvEntry_KRVSetDefChemDrawBondWideLineWidth,
    kKrvEntry_KRVSetDefChemDrawHLineSpace, kKrvEntry_KRVSetDefChemDrawVLineSpace,
    kKrvEntry_KRVSetDefChemDrawBondLineLen, kKrvEntry_KRVSetDefChemDrawBondLineAngle,
    kKrvEntry_KRVSetDefChemDrawBondLineColor};
// Index of KRVGetDefChemDrawBondLineWidth, the first of the seven chemistry entries. The binding
// is read between 17 and 18, so a getter added before the chemistry ones moves this number too.
constexpr size_t kFirstChemistry = 18;

class DefaultSettingsExportTest : public FakeEngineTest {
protected:
    void SetUp() override
    {
        FakeEngineTest::SetUp();
        PAPERBIND_DATA& r = *Fake().pPaperBind;
        r.position = kPaperBindLeft;
        // Negative on purpose: the OK test expects this height back as 120, while the positive 90
        // below has to return as it is.
        r.outerFont.lfHeight = -120;
        r.lineTextFont.lfHeight = 90;
        // A recognisable pattern in the reserved bytes, so that the OK test can tell whether they
        // went through the dialog unharmed.
        std::memset(r.reserved1, 0xA7, sizeof(r.reserved1));
    }
    // Blocks until the dialog closes, so steps and buttons have to be queued before the call. It
    // gives 1 for OK and 0 for Cancel or a refusal.
    int Show() { return Export<int (*)(void*)>("KRVDLGSetGraphicsDefaultSettings")(m_pHandle); }
    // What the engine was asked while reading, in order.
    static std::vector<int> ExpectedReads()
    {
        // The 18 defaults before chemistry, then the binding, then the other 7. The three
        // conversions come after all reads, which makes 29 calls in total.
        std::vector<int> arr(std::begin(kGetters), std::begin(kGetters) + kFirstChemistry);
        arr.push_back(kKrvEntry_KRVGetDefPaperBind);
        arr.insert(arr.end(), std::begin(kGetters) + kFirstChemistry, std::end(kGetters));
        arr.push_back(kKrvEntry_KRVOMDCPToPmm);
        arr.push_back(kKrvEntry_KRVOMDocToDeciPoints);
        arr.push_back(kKrvEntry_KRVOMDocToDeciPoints);
        return arr;
    }
    // Only passed through and compared with the handle the fake saw last; the tests never
    // dereference it.
    void* m_pHandle = reinterpret_cast<void*>(0x7070);
};

TEST_F(DefaultSettingsExportTest, OkWithoutChangesWritesEveryDefaultOnceAsReadThenSavesThenTheBinding)
{
    CString strTitle, strStart;
    std::vector<CString> arrTree;
    // Runs inside the dialog's loop, before the OK queued after it. The texts are copied out
    // because the sheet is gone when Show returns.
    Host().QueueStep([&] {
        CAttribSheetDlg* pSheet = ActiveSheet();
        // A failed ASSERT leaves only this lambda; the queued OK still closes the dialog and the
        // test goes on with empty texts.
        ASSERT_NE(pSheet, nullptr);
        strTitle = Text(pSheet->m_hWnd);
        arrTree = TreeTexts(pSheet->GetTree());
        strStart = pSheet->GetTree().GetItemText(pSheet->GetTree().GetSelectedItem());
    });
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(strTitle, CString(u"缺省属性"));
    EXPECT_EQ(strStart, CString(u"位置及大小"));
    // Guards the end() - 7 below, which would step before the beginning of a shorter tree.
    ASSERT_GE(arrTree.size(), 7u);
    const std::vector<CString> arrPaper(arrTree.end() - 7, arrTree.end());
    const std::vector<CString> arrExpected = {u"试卷模板", u"位置及大小", u"装订线", u"填空区", u"边框",
                                              u"装订线外文字的字体", u"装订线上文字的字体"};
    EXPECT_EQ(arrPaper, arrExpected);
    EXPECT_EQ(arrTree.front(), CString(u"几何"));

    std::vector<int> arrExpectedCalls = ExpectedReads();
    // Writing back mirrors the reading: two conversions from deci-points first, then the one from
    // Pmm, all before the first setter.
    for (int nEntry : {kKrvEntry_KRVOMDeciPointsToDoc, kKrvEntry_KRVOMDeciPointsToDoc, kKrvEntry_KRVOMPmmToDCP})
        arrExpectedCalls.push_back(nEntry);
    arrExpectedCalls.insert(arrExpectedCalls.end(), std::begin(kSetters), std::end(kSetters));
    arrExpectedCalls.push_back(kKrvEntry_KRVSaveDefaultSettings);
    // The binding is set after the save, unlike the 25 other defaults, and the exact comparison of
    // the call list holds it to that place.
    arrExpectedCalls.push_back(kKrvEntry_KRVSetDefPaperBind);
    EXPECT_EQ(CalledEntries(), arrExpectedCalls);
    // Compares the raw bytes the fake recorded for each pair, so a value altered on its way
    // through the dialog shows up under the setter's name.
    for (size_t n = 0; n < std::size(kGetters); ++n) {
        SCOPED_TRACE(KrvEntryName(kSetters[n]));
        const paper_bind_fake::EngineCall* pRead = paper_bind_fake::LastCallOf(kGetters[n]);
        const paper_bind_fake::EngineCall* pWritten = paper_bind_fake::LastCallOf(kSetters[n]);
        ASSERT_TRUE(pRead != nullptr && pWritten != nullptr);
        EXPECT_EQ(pWritten->bytes, pRead->bytes);
    }
    const paper_bind_fake::EngineCall* pBinding = paper_bind_fake::LastCallOf(kKrvEntry_KRVSetDefPaperBind);
    ASSERT_NE(pBinding, nullptr);
    PAPERBIND_DATA written;
    std::memcpy(&written, pBinding->bytes.data(), sizeof(written));
    // Read as -120 and written as 120: even an untouched OK drops the sign of the outer font's
    // height.
    EXPECT_EQ(written.outerFont.lfHeight, 120);
    EXPECT_EQ(written.lineTextFont.lfHeight, 90);
    EXPECT_EQ(written.position, kPaperBindLeft);
    EXPECT_EQ(std::memcmp(written.reserved1, Fake().pPaperBind->reserved1, sizeof(written.reserved1)), 0);
    EXPECT_EQ(Fake().pLastHandle, m_pHandle);
}

TEST_F(DefaultSettingsExportTest, CancelOrAnUnboundEntryWritesNothingAndSavesNothing)
{
    QueueButton(IDCANCEL);
    EXPECT_EQ(Show(), 0);
    // Cancel still performs all the reads and their conversions; nothing may follow them.
    EXPECT_EQ(CalledEntries(), ExpectedReads());

    // Starts an empty call list; otherwise the reads of the cancelled run would still be counted
    // in the last check.
    paper_bind_fake::ResetFake();
    KrvEngineInterface partial = paper_bind_fake::FakeInterface();
    // The last setter in writing order, so a refusal that came only when this entry was reached
    // would already have left calls behind. Registration still accepts the table; the refusal
    // comes when the dialog is asked for.
    partial.pfnSetDefChemDrawBondLineColor = nullptr;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&partial), 1);
    // No button is queued, so the export has to return by itself without entering a dialog loop.
    EXPECT_EQ(Show(), 0);
    EXPECT_TRUE(CalledEntries().empty());
}

} // namespace default_settings_export_test
