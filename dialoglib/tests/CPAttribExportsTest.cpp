// The chemistry apparatus exports as a host engine calls them: the pages each kind of apparatus
// gets, in order, the size fields over the host's shape record, the shared bodies, and the
// electron shell diagram's fonts, which only OK writes back.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/CPAttrRecords.h"
#include "dialoglib/tests/ApparatusExportFixture.h"
#include "graphics/FillBrushPage.h"
#include "textdialogs/FormatDialogIds.h"

namespace cp_attrib_exports_test {

using namespace apparatus_export_test;

// Opens the apparatus sheets over records whose pointers lead into the fixture's lines, fills,
// border, switches and rotation, and checks page captions, control texts and the data behind the
// pointers. A kind byte in the host's shape record and null pointers decide which pages appear,
// while the size fields of the tubes work on slots of the shape record itself. Steps are queued
// before the call, which returns when the sheet closes. Edits reach the pointed-to data while the
// sheet is open and Cancel puts them back; the electron diagram's fonts are held in working copies
// instead.
class CPAttribExportsTest : public ApparatusExportTest {
protected:
    // Positional, so the order must follow the record's fields. The record holds pointers to the
    // caller's shape and to this fixture's members, which is where edits made in the sheet land;
    // both must outlive the call.
    KRVDLG_CP_BEAKER_ATTR Beaker(BYTE* pShape)
    {
        return {pShape,       &m_lines[0],    &m_lines[1],  &m_fills[0],     &m_fills[1], &m_fills[2], &m_border,
                nullptr,      nullptr,        &m_arrSwitches[0], &m_nRotation, &m_nNeckRatio, 7};
    }
    int m_nNeckRatio = 50;
};

TEST_F(CPAttribExportsTest, EachGlassVesselKindListsItsPagesInOrder)
{
    const Captions kPlain = {u"轮廓", u"立体线", u"背景", u"液体", u"旋转"};
    const Captions kStoppered = {u"轮廓", u"立体线", u"背景", u"液体", u"旋转", u"自定义部件", u"塞子"};
    const Captions kNecked = {u"轮廓", u"立体线", u"背景", u"液体", u"旋转", u"自定义部件", u"塞子", u"自定义大小"};
    static const struct {
        BYTE byKind;
        const Captions* pExpected;
    } kCases[] = {{1, &kPlain}, {8, &kPlain}, {12, &kPlain}, {3, &kStoppered}, {200, &kStoppered},
                  {2, &kNecked}, {4, &kNecked}, {6, &kNecked}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.byKind);
        // The kind sits in byte 0 and the other bytes are zero.
        BYTE shape[4] = {c.byKind};
        EXPECT_EQ(CaptionsOf("KRVDLGGetCPBeakerAttr", Beaker(shape)), *c.pExpected);
    }
}

TEST_F(CPAttribExportsTest, AVesselOfKindSevenTitlesItsScaleLinesAndHasNoStopperOrSize)
{
    // Beaker() passes the same targets for every kind, so the different title and missing pages
    // come from the kind byte alone.
    BYTE shape[4] = {7};
    const Captions kExpected = {u"轮廓", u"刻度线", u"背景", u"液体", u"旋转"};
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPBeakerAttr", Beaker(shape)), kExpected);
}

TEST_F(CPAttribExportsTest, TheNeckRatioShowsInHundredthsAndCancelPutsTheTypedRatioBack)
{
    BYTE shape[4] = {4};
    KRVDLG_CP_BEAKER_ATTR beaker = Beaker(shape);
    CString strShown;
    int nTyped = 0;
    Host().QueueStep([&] {
        HWND hRatio = ControlOnPage(u"自定义大小", 44050);
        ASSERT_NE(hRatio, nullptr);
        strShown = ControlText(hRatio);
        ::SetWindowTextW(hRatio, u"0.75");
        // Read while the sheet is still open: 0.75 has already been stored as 75 without the step
        // sending a focus change, and Cancel then brings back 50.
        nTyped = m_nNeckRatio;
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetCPBeakerAttr", &beaker), 0);
    EXPECT_EQ(strShown, CString(u"0.50 "));
    EXPECT_EQ(nTyped, 75);
    EXPECT_EQ(m_nNeckRatio, 50);
}

TEST_F(CPAttribExportsTest, AStraightTubesRadiusShowsInMillimetresAndTypingThreeWritesThreeHundred)
{
    // Slot 0 feeds control 44050 and slot 6 control 44051, in hundredths of a millimetre: 250
    // shows as 2.50 and 1200 as 12.00. Typing 3 stores 300 in slot 0 and leaves slot 6 alone.
    int shape[8] = {250, 0, 0, 0, 0, 0, 1200, 0};
    KRVDLG_CP_SINGLETUBE_ATTR tube{reinterpret_cast<BYTE*>(shape), &m_lines[0], &m_lines[1], &m_fills[0], &m_fills[1],
                                   &m_arrSwitches[0], &m_arrSwitches[1], 3};
    CString strRadius, strRubber;
    Host().QueueStep([&] {
        HWND hRadius = ControlOnPage(u"自定义大小", 44050);
        ASSERT_NE(hRadius, nullptr);
        strRadius = ControlText(hRadius);
        strRubber = ControlText(FindControl(ActiveSheet()->m_hWnd, 44051));
        ::SetWindowTextW(hRadius, u"3");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetCPSingleTubeAttr", &tube), 1);
    EXPECT_EQ(strRadius, CString(u"2.50  毫米"));
    EXPECT_EQ(strRubber, CString(u"12.00  毫米"));
    EXPECT_EQ(shape[0], 300);
    EXPECT_EQ(shape[6], 1200);
}

TEST_F(CPAttribExportsTest, TheBentTubesEditTheirOwnShapeOffsets)
{
    int shape[12] = {};
    // Four different values make a write to the wrong slot visible: the CurveTube export must
    // change slot 7 and the CurveDTube export slot 9, where 5 becomes 500.
    shape[7] = 100, shape[8] = 200, shape[9] = 300, shape[10] = 400;
    // The record comes by value and differs in type between the two exports, but its pointer still
    // leads to the one shape array, so the results are read there.
    auto typeRadius = [&](const char* pszExport, auto record) {
        Host().QueueStep([] { ::SetWindowTextW(ControlOnPage(u"自定义大小", 44050), u"5"); });
        QueueButton(IDOK);
        EXPECT_EQ(Call(pszExport, &record), 1) << pszExport;
    };
    typeRadius("KRVDLGGetCPCurveTubeAttr",
               KRVDLG_CP_CURVETUBE_ATTR{reinterpret_cast<BYTE*>(shape), &m_lines[0], &m_lines[1], &m_fills[0],
                                        &m_fills[1], &m_arrSwitches[0], &m_arrSwitches[1], 0});
    EXPECT_EQ(shape[7], 500);
    EXPECT_EQ(shape[8], 200);
    typeRadius("KRVDLGGetCPCurveDTubeAttr",
               KRVDLG_CP_CURVEDTUBE_ATTR{reinterpret_cast<BYTE*>(shape), &m_lines[0], &m_lines[1], &m_fills[0],
                                         &m_fills[1], &m_arrSwitches[0], &m_arrSwitches[1], &m_arrSwitches[2], 0});
    EXPECT_EQ(shape[9], 500);
    EXPECT_EQ(shape[10], 400);
}

TEST_F(CPAttribExportsTest, TheContainerAndTheFillerAreOneFunctionOverOneRecord)
{
    ASSERT_EQ(GetProcAddress(m_hOrvane, "KRVDLGGetCPContainerAttr"), GetProcAddress(m_hOrvane, "KRVDLGGetCPFillerAttr"));
    EXPECT_EQ(GetProcAddress(m_hOrvane, "KRVDLGGetCPBurnSpoonAttr"), GetProcAddress(m_hOrvane, "KRVDLGGetCPDishAttr"));
    EXPECT_EQ(GetProcAddress(m_hOrvane, "KRVDLGGetCPScoopAttr"), GetProcAddress(m_hOrvane, "KRVDLGGetGPWoodAttr"));
    KRVDLG_CP_CONTAINER_ATTR record{nullptr,          &m_lines[0],      &m_lines[1],      &m_fills[0],
                                    &m_fills[1],      &m_border,        &m_fills[2],      &m_arrSwitches[0],
                                    &m_arrSwitches[1], &m_arrSwitches[2], &m_nRotation,    nullptr, 0};
    const Captions kExpected = {u"轮廓", u"立体线", u"背景", u"液体", u"塞子", u"旋转", u"自定义部件"};
    for (const char* pszName : {"KRVDLGGetCPContainerAttr", "KRVDLGGetCPFillerAttr"}) {
        SCOPED_TRACE(pszName);
        std::vector<CString> arrSwitches;
        Host().QueueStep([&] {
            // The boxes do not follow the record's order: the third, 1215 + 2, works on
            // m_arrSwitches[0], the first switch passed. Clicking it in both rounds flips that
            // switch twice.
            for (int n = 0; n < 3; ++n)
                arrSwitches.push_back(ControlText(ControlOnPage(u"自定义部件", 1215 + n)));
            ::SendMessageW(FindControl(ActiveSheet()->m_hWnd, 1215 + 2), BM_CLICK, 0, 0);
        });
        std::vector<CString> arrCaptions;
        QueueCaptions(arrCaptions);
        QueueButton(IDOK);
        EXPECT_EQ(Call(pszName, &record), 1);
        EXPECT_EQ(arrCaptions, kExpected);
        EXPECT_EQ(arrSwitches, (Captions{u"塞子", u"画立体线", u"液体填充"}));
    }
    // Each call turned the liquid fill switch over once.
    EXPECT_EQ(m_arrSwitches[0], 1);
}

TEST_F(CPAttribExportsTest, KindsChooseTheLampRodHolderAndFlamePages)
{
    // The lamp's kind is read from byte 8, where 1 gives four pages although further targets are
    // passed.
    BYTE lampShape[12] = {};
    lampShape[8] = 1;
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPLampAttr",
                         KRVDLG_CP_LAMP_ATTR{lampShape, &m_lines[0], &m_lines[1], &m_lines[2], &m_fills[0], &m_fills[1],
                                             &m_border, &m_fills[2], nullptr, nullptr, 0}),
              (Captions{u"轮廓", u"立体线", u"背景", u"液体"}));
    // The rod's kind is byte 1: 1 gives three pages, and 2 adds the scale lines and the liquid
    // fill.
    BYTE rodShape[4] = {0, 1};
    KRVDLG_CP_WAND_ATTR rod{rodShape, &m_lines[0], &m_lines[1], &m_lines[2], &m_fills[0], &m_fills[1], &m_nRotation, nullptr, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPWandAttr", rod), (Captions{u"轮廓", u"背景", u"旋转"}));
    rodShape[1] = 2;
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPWandAttr", rod), (Captions{u"轮廓", u"背景", u"旋转", u"刻度线", u"液体填充"}));
    BYTE flameShape[4] = {0, 0};
    KRVDLG_CP_FLAME_ATTR flame{flameShape, &m_lines[0], &m_lines[1], &m_fills[0], &m_fills[1], &m_fills[2],
                               &m_fills[3], &m_fills[4], &m_nRotation, nullptr, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPFlameAttr", flame),
              (Captions{u"火焰", u"最外部", u"次外部", u"外焰", u"中焰", u"内焰", u"旋转"}));
    // Flame kind 4 drops the six other pages and keeps rotation, though their targets are still
    // passed.
    flameShape[1] = 4;
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPFlameAttr", flame), (Captions{u"旋转"}));
}

TEST_F(CPAttribExportsTest, TheAcidBurettesStopcockAndLiquidEditOneBorder)
{
    KRVDLG_CP_ALANDAC_ATTR burette{nullptr,     &m_lines[0], &m_lines[1], &m_lines[2], &m_fills[0], &m_fills[1],
                                   &m_border,   &m_fills[2], &m_nRotation, nullptr,    nullptr,     0};
    Host().QueueStep([] {
        // CB_SETCURSEL sends the parent no notification, so the step sends CBN_SELCHANGE itself;
        // otherwise the page would not learn of the choice.
        HWND hType = ControlOnPage(u"控制塞", IDC_BORDER_TYPE);
        ASSERT_NE(hType, nullptr);
        ::SendMessageW(hType, CB_SETCURSEL, 1, 0);
        ::SendMessageW(::GetParent(hType), WM_COMMAND, MAKEWPARAM(IDC_BORDER_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hType));
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetCPALAndACAttr", &burette), 1);
    const SFillBorder edited = m_border;
    EXPECT_NE(edited.nType, SFillBorder{}.nType);
    LRESULT nShown = -1;
    // A new sheet opens here, and its liquid page shows item 1 because the stopcock page stored
    // that choice in the shared border.
    Host().QueueStep([&] { nShown = ::SendMessageW(ControlOnPage(u"液体", IDC_BORDER_TYPE), CB_GETCURSEL, 0, 0); });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetCPALAndACAttr", &burette), 0);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(std::memcmp(&m_border, &edited, sizeof edited), 0);
}

TEST_F(CPAttribExportsTest, NullTargetsLeaveTheirPagesOutAndAMissingShapeRecordReadsAsNoKind)
{
    KRVDLG_CP_BEAKER_ATTR beaker{nullptr, &m_lines[0], nullptr, &m_fills[0], nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPBeakerAttr", beaker), (Captions{u"轮廓", u"背景"}));
    KRVDLG_CP_SINGLETUBE_ATTR tube{nullptr, &m_lines[0], nullptr, nullptr, nullptr, nullptr, &m_arrSwitches[0], 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPSingleTubeAttr", tube), (Captions{u"轮廓", u"自定义部件"}));
    // The scale-line and liquid targets are passed, but their pages need kind 2, which a null
    // shape cannot give.
    KRVDLG_CP_WAND_ATTR rod{nullptr, &m_lines[0], &m_lines[1], &m_lines[2], &m_fills[0], &m_fills[1], &m_nRotation, nullptr, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetCPWandAttr", rod), (Captions{u"轮廓", u"背景", u"旋转"}));
    EXPECT_EQ(Call("KRVDLGGetCPBeakerAttr", static_cast<KRVDLG_CP_BEAKER_ATTR*>(nullptr)), 0);
}

// Fills one sodium record and keeps a byte image of it, so the tests can compare whole spans,
// untouched fields included, after the sheet closes.
class NuclearExportTest : public CPAttribExportsTest {
protected:
    void SetUp() override
    {
        CPAttribExportsTest::SetUp();
        std::memcpy(m_record.element.symbol, "Na", 3);
        m_record.element.shellCount = 3;
        m_record.element.shellElectrons[0] = 2, m_record.element.shellElectrons[1] = 8, m_record.element.shellElectrons[2] = 1;
        m_record.symbolFont.lfHeight = -24;
        // Six bytes are two UTF-16 units and the terminating zero.
        std::memcpy(m_record.symbolFont.lfFaceName, u"宋体", 6);
        m_record.crSymbol = 0x0000FF;
        m_record.countFont.lfHeight = -12;
        std::memcpy(&m_before, &m_record, sizeof m_record);
    }
    // Strikes the symbol's font out and types a new symbol.
    void QueueEdits()
    {
        // The strikeout starts at zero from m_record{}, so a single click turns it on; the OK test
        // expects 1.
        Host().QueueStep([] {
            HWND hStrike = ControlOnPage(u"元素符号字体", IDC_FONT_STRIKEOUT);
            ASSERT_NE(hStrike, nullptr);
            ::SendMessageW(hStrike, BM_CLICK, 0, 0);
            HWND hSymbol = ControlOnPage(u"自定义", 44050);
            ASSERT_NE(hSymbol, nullptr);
            ::SetWindowTextW(hSymbol, u"Cl");
        });
    }
    KRVDLG_CP_NUCLEAROUTELECTRON_ATTR m_record{};
    BYTE m_before[sizeof(KRVDLG_CP_NUCLEAROUTELECTRON_ATTR)] = {};
};

TEST_F(NuclearExportTest, CancelAfterChangingTheSymbolFontLeavesTheRecordAsItWas)
{
    Captions arrCaptions;
    QueueCaptions(arrCaptions);
    QueueEdits();
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetCPNuclearOutElectronAttr", &m_record), 0);
    EXPECT_EQ(arrCaptions, (Captions{u"元素外圆", u"电子层", u"元素符号字体", u"角标字体", u"电子数字体", u"自定义"}));
    // These 92 bytes from offset 164 are as long as one LOGFONTW. Comparing them alone sets a
    // change there apart from one elsewhere in the record, which the next line covers.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(&m_record) + 164, m_before + 164, 256 - 164), 0);
    EXPECT_EQ(std::memcmp(&m_record, m_before, sizeof m_before), 0);
}

TEST_F(NuclearExportTest, OkWritesTheWorkingFontAndTheElementBlockBack)
{
    QueueEdits();
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetCPNuclearOutElectronAttr", &m_record), 1);
    EXPECT_EQ(m_record.symbolFont.lfStrikeOut, 1);
    EXPECT_STREQ(m_record.element.symbol, "Cl");
    // The count font was not edited, so it must match the saved image at offset 356; that number
    // has to follow the record's layout.
    EXPECT_EQ(std::memcmp(&m_record.countFont, m_before + 356, sizeof(LOGFONTW)), 0);
}

} // namespace cp_attrib_exports_test
