// The physics apparatus exports as a host engine calls them: the component code moved by the
// short-line switch after OK, the pages each type page's kind brings, the coil's choices and its
// optional rotation, and the vernier's divisions.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/ComponentCodeRule.h"
#include "dialoglib/GPAttrRecords.h"
#include "dialoglib/KrvEngine.h"
#include "physics/PageEleLightDlg.h"
#include "dialoglib/tests/ApparatusExportFixture.h"

namespace gp_attrib_exports_test {

using namespace apparatus_export_test;

constexpr int kFirstCheck = 1215;
// The choices are numbered in sequence, so adding n to this gives choice n, counted from 0.
constexpr int kFirstRadio = 44200;

TEST(ComponentCodeRule, EveryCodeInBothSwitchStatesKeepsItsSetOrMovesByThree)
{
    // The counter is an int because a BYTE would wrap from 255 to 0 and the loop would never end.
    for (int nCode = 0; nCode < 256; ++nCode) {
        SCOPED_TRACE(nCode);
        const BYTE byCode = static_cast<BYTE>(nCode);
        const ComponentPlan plan = PlanComponentSheet(byCode);
        EXPECT_EQ(plan.sheet, nCode < '0' ? ComponentSheet::Light : nCode < 0x60 ? ComponentSheet::Resistor
                                                                                 : ComponentSheet::None);
        EXPECT_EQ(plan.bCheckPage, nCode >= 'P' && nCode <= 'U');
        // The switch starts off for 'S' to 'U' and on for every other code, even those it does not
        // affect.
        EXPECT_EQ(plan.nSwitchStart, nCode >= 'S' && nCode <= 'U' ? 0 : 1);
        // The switch as it starts changes nothing.
        EXPECT_EQ(AdjustComponentCode(byCode, plan.nSwitchStart), byCode);
        const BYTE byOn = AdjustComponentCode(byCode, 1);
        const BYTE byOff = AdjustComponentCode(byCode, 0);
        // On moves 'S' to 'U' down by three and off moves 'P' to 'R' up by three: 'S' becomes 'P',
        // and 'Q' becomes 'T'. A code already in the set that matches the switch stays, so
        // applying the same state twice moves nothing further.
        EXPECT_EQ(byOn, nCode >= 'S' && nCode <= 'U' ? nCode - 3 : nCode);
        EXPECT_EQ(byOff, nCode >= 'P' && nCode <= 'R' ? nCode + 3 : nCode);
    }
}

class GPAttribExportsTest : public ApparatusExportTest {
protected:
    // The component sheet over a record of that code, the short-line switch clicked when asked.
    int ShowComponent(SEleLightRecord& component, bool bClickSwitch, Captions* pCaptions = nullptr)
    {
        // The attributes hold pointers, so the sheet works on the caller's component itself and
        // the result is read from there. The queue must be filled in this order before the call:
        // captions, the optional click, then OK.
        KRVDLG_GP_ELECTRICLIGHT_ATTR attr{&component, &m_lines[0], &m_arrows[0], &m_fills[0], 0};
        if (pCaptions != nullptr)
            QueueCaptions(*pCaptions);
        if (bClickSwitch)
            Host().QueueStep([] {
                HWND hSwitch = ControlOnPage(u"自定义部件", kFirstCheck);
                // ASSERT_NE returns from the step only, so the OK queued behind it still closes
                // the sheet when the switch is missing.
                ASSERT_NE(hSwitch, nullptr);
                ::SendMessageW(hSwitch, BM_CLICK, 0, 0);
            });
        QueueButton(IDOK);
        return Call("KRVDLGGetGPElectricLightAttr", &attr);
    }
    // The pointers lead to members of the fixture, so they stay valid after the record is returned
    // by value. A null rotation leaves out that page.
    KRVDLG_GP_SWINDING_ATTR Coil(int* pRotation) { return {&m_lines[0], &m_lines[1], pRotation, &m_nCoilKind, &m_nTurns, 0}; }
    int m_nCoilKind = 1;
    int m_nTurns = 20;
};

TEST_F(GPAttribExportsTest, TheShortLineSwitchMovesTheComponentCodeAfterOk)
{
    // An unclicked switch keeps the code. 'S' starts with it off, so a click turns it on and gives
    // 'P'; 'Q' starts with it on, so a click gives 'T'.
    static const struct {
        BYTE byCode;
        bool bClick;
        BYTE byExpected;
    } kCases[] = {{'S', false, 'S'}, {'S', true, 'P'}, {'Q', true, 'T'}, {'Q', false, 'Q'}, {'U', true, 'R'}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.byCode << " " << c.bClick);
        SEleLightRecord component;
        component.byKind = c.byCode;
        EXPECT_EQ(ShowComponent(component, c.bClick), 1);
        EXPECT_EQ(component.byKind, c.byExpected);
        Host().Reset();
    }
}

TEST_F(GPAttribExportsTest, TheComponentCodeChoosesTheTypePageAndTheFurtherPages)
{
    // The outline page comes with all four codes. '2' and 0x08 add the fill page and 'P' the page
    // with the short-line switch; 0x08 lies below '0' and so uses the light sheet rather than the
    // resistor one.
    static const struct {
        BYTE byCode;
        Captions expected;
    } kCases[] = {{'1', {u"类型转换", u"轮廓"}},
                  {'2', {u"类型转换", u"轮廓", u"填充"}},
                  {'P', {u"类型转换", u"轮廓", u"自定义部件"}},
                  {0x08, {u"类型转换", u"轮廓", u"填充"}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.byCode);
        SEleLightRecord component;
        component.byKind = c.byCode;
        Captions arrCaptions;
        EXPECT_EQ(ShowComponent(component, false, &arrCaptions), 1);
        EXPECT_EQ(arrCaptions, c.expected);
        Host().Reset();
    }
}

TEST_F(GPAttribExportsTest, ACodeOfTheGraveAccentOrAboveReturnsAtOnceWithoutADialog)
{
    // The two ends of the range without a sheet: 0x60 is its first code and 0xFF its last.
    for (BYTE byCode : {BYTE{0x60}, BYTE{0xFF}}) {
        SEleLightRecord component;
        component.byKind = byCode;
        bool bShown = false;
        Host().QueueStep([&] { bShown = true; });
        KRVDLG_GP_ELECTRICLIGHT_ATTR attr{&component, &m_lines[0], nullptr, &m_fills[0], 0};
        EXPECT_EQ(Call("KRVDLGGetGPElectricLightAttr", &attr), 0);
        EXPECT_FALSE(bShown);
        EXPECT_EQ(component.byKind, byCode);
        // The queued step never ran and still refers to bShown, so the host is reset while that
        // variable exists.
        Host().Reset();
    }
}

TEST_F(GPAttribExportsTest, TheLampRadioTakesTheEnginesCodePageOrThePlatformsWithoutIt)
{
    // Does the same thing in both runs, starting from an ammeter so that choosing the lamp is a
    // real change. Any difference in the code written can then come only from the engine's code
    // page.
    auto chooseLamp = [&] {
        SEleLightRecord component;
        component.byKind = kEleAmmeter;
        KRVDLG_GP_ELECTRICLIGHT_ATTR attr{&component, &m_lines[0], nullptr, &m_fills[0], 0};
        Host().QueueStep([] { ::SendMessageW(ControlOnPage(u"类型转换", IDC_ELE_LAMP), BM_CLICK, 0, 0); });
        QueueButton(IDOK);
        EXPECT_EQ(Call("KRVDLGGetGPElectricLightAttr", &attr), 1);
        return component.byKind;
    };
    EXPECT_EQ(chooseLamp(), kEleLamp);
    KrvEngineInterface engine{};
    // A lambda without captures converts to the plain function pointer the engine record needs.
    engine.pfnGetOEMCP = [] { return UINT{949}; };
    auto pfnSet = Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface");
    ASSERT_EQ(pfnSet(&engine), 1);
    EXPECT_EQ(chooseLamp(), kEleRaisedLamp);
    // An engine without callbacks is accepted as well, and it takes the code page function away
    // again so that 949 does not stay in force.
    const KrvEngineInterface none{};
    EXPECT_EQ(pfnSet(&none), 1);
}

TEST_F(GPAttribExportsTest, TheCoilsChoicesWriteTheirFormsAndANullRotationGivesFourPages)
{
    // The choice's position is not the form written: 0 gives 1, 4 gives 9 and 6 gives 16. The coil
    // kind carries over from case to case and starts at 1, so choice 0 comes last, where the sheet
    // opens on 16 and writing 1 is a visible change.
    static const struct {
        int nChoice;
        int nExpected;
    } kCases[] = {{4, 9}, {6, 16}, {0, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nChoice);
        KRVDLG_GP_SWINDING_ATTR coil = Coil(&m_nRotation);
        Captions arrCaptions;
        QueueCaptions(arrCaptions);
        CString strChoice;
        Host().QueueStep([&] {
            HWND hRadio = ControlOnPage(u"类型转换", kFirstRadio + c.nChoice);
            ASSERT_NE(hRadio, nullptr);
            strChoice = ControlText(hRadio);
            ::SendMessageW(hRadio, BM_CLICK, 0, 0);
        });
        QueueButton(IDOK);
        EXPECT_EQ(Call("KRVDLGGetGPSWindingAttr", &coil), 1);
        EXPECT_EQ(m_nCoilKind, c.nExpected);
        EXPECT_EQ(arrCaptions.size(), 5u);
        EXPECT_EQ(arrCaptions.back(), CString(u"旋转"));
        if (c.nChoice == 4) {
            // Captions count from 1, so the choice at position 4 reads as number 5.
            EXPECT_EQ(strChoice, CString(u"电磁线圈 5"));
        }
        Host().Reset();
    }
    // The rotation page is the one that goes when its pointer is null, and the other four remain.
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPSWindingAttr", Coil(nullptr)), (Captions{u"", u"", u"类型转换", u"自定义"}));
}

TEST_F(GPAttribExportsTest, AVernierOfTwentyDivisionsOpensOnItsChoiceAndFiftyWritesFifty)
{
    LOGFONTW font{};
    COLORREF crLabel = 0;
    int nValue = 12345, nMajor = 60, nMinor = 30, nDivisions = 20;
    KRVDLG_GP_VERNIERCALIPER_ATTR caliper{nullptr,  &m_lines[0], &m_lines[1], &m_lines[2], &m_fills[0], &m_fills[1], &font,
                                          &crLabel, &nValue,     &nMajor,     &nMinor,     &nDivisions,  0};
    UINT arrChecked[3] = {};
    CString strValue;
    // The three states are read before the click, because they must show how the sheet opened.
    // Twenty divisions select the middle choice; the click then takes the third, which OK writes
    // as 50.
    Host().QueueStep([&] {
        for (int n = 0; n < 3; ++n)
            arrChecked[n] = static_cast<UINT>(::SendMessageW(ControlOnPage(u"自定义类型", kFirstRadio + n), BM_GETCHECK, 0, 0));
        ::SendMessageW(FindControl(ActiveSheet()->m_hWnd, kFirstRadio + 2), BM_CLICK, 0, 0);
        strValue = ControlText(ControlOnPage(u"自定义", 44050));
    });
    QueueButton(IDOK);
    EXPECT_EQ(Call("KRVDLGGetGPVernierCaliperAttr", &caliper), 1);
    EXPECT_EQ(arrChecked[0], static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(arrChecked[1], static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(nDivisions, 50);
    // 12345 is shown with three decimals as 1.234, so the last digit does not appear, and a space
    // follows.
    EXPECT_EQ(strValue, CString(u"1.234 "));
}

TEST_F(GPAttribExportsTest, TheKindBytesOfFieldBellDialAndUtubeChooseTheirPages)
{
    MagneticFieldRecord field;
    KRVDLG_GP_MAGNETICFIELD_ATTR fieldAttr{&field, &m_lines[0], &m_arrows[0], &m_nRotation, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPMagneticFieldAttr", fieldAttr), (Captions{u"类型转换", u"轮廓", u"旋转"}));
    // The record's initial kind has no arrow page although an arrow is passed; this kind brings it
    // in before the rotation.
    field.byKind = kFieldUp;
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPMagneticFieldAttr", fieldAttr), (Captions{u"类型转换", u"轮廓", u"箭头", u"旋转"}));

    SBoxSymbolBlock bell;
    KRVDLG_GP_ELEBELL_ATTR bellAttr{&bell, &m_lines[0], &m_lines[1], &m_fills[0], &m_nRotation, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPEleBellAttr", bellAttr), (Captions{u"类型转换", u"轮廓", u"填充", u"旋转"}));
    // This variant replaces the fill page with one for the inner line and drops the rotation, even
    // though both pointers are still passed.
    bell.byVariant = 4;
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPEleBellAttr", bellAttr), (Captions{u"类型转换", u"轮廓", u"内部线"}));

    DialPlateRecord dial;
    dial.byKind = kDialKindWave;
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPDialPlateAttr", KRVDLG_GP_DIALPLATE_ATTR{&dial, &m_lines[0], &m_lines[1], &m_fills[0], 0}),
              (Captions{u"轮廓", u"自定义大小"}));

    UTUBEPARAM utube;
    int nRadius = 100, nLength = 1000;
    KRVDLG_GP_UTUBE_ATTR utubeAttr{&utube, &m_lines[0], &m_lines[1], m_fills, &m_fills[4], &nRadius, &nLength, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPUtubeAttr", utubeAttr), (Captions{u"填充", u"轮廓", u"背景", u"立体线"}));
    // The second variant adds a fifth page to the four above.
    utube.variant = 2;
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPUtubeAttr", utubeAttr).size(), 5u);
}

TEST_F(GPAttribExportsTest, TheTypePagesPutTheirRecordsBackOnCancel)
{
    SBoxSymbolBlock block;
    block.byVariant = 0;
    const SBoxSymbolBlock before = block;
    KRVDLG_GP_THREESWITCH_ATTR attr{&block, &m_lines[0], &m_nRotation, 0};
    BYTE byDuring = 0;
    Host().QueueStep([&] {
        HWND hUpper = ControlOnPage(u"类型转换", 1244);
        ASSERT_NE(hUpper, nullptr);
        ::SendMessageW(hUpper, BM_CLICK, 0, 0);
        // Read while the sheet is open, to show that the page writes its choice straight into the
        // record. Cancel thus has to restore the bytes, not merely skip a write.
        byDuring = block.byVariant;
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Call("KRVDLGGetGPThreeSwitchAttr", &attr), 0);
    EXPECT_NE(byDuring, before.byVariant);
    EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);
}

TEST_F(GPAttribExportsTest, TheTwoLensesAreOneFunction)
{
    // Both names lead to the same address, so the record of the one can be passed under the name
    // of the other, as the next call does.
    EXPECT_EQ(GetProcAddress(m_hOrvane, "KRVDLGGetGPConcaveAoAttr"), GetProcAddress(m_hOrvane, "KRVDLGGetGPConcaveTuAttr"));
    KRVDLG_GP_CONCAVEAO_ATTR lens{nullptr, &m_lines[0], &m_fills[0], &m_nRotation, 0};
    EXPECT_EQ(CaptionsOf("KRVDLGGetGPConcaveTuAttr", lens), (Captions{u"轮廓", u"透镜", u"旋转"}));
}

} // namespace gp_attrib_exports_test
