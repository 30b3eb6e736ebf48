// The circuit insert commands in the editing view as a person uses them: the resistor command
// arms the symbol and a click makes a resistor of the UI's form; the connection piece command
// asks the terminal counts first, and a click makes the piece with them; Cancel makes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "app/UiLanguage.h"
#include "framework/DocPageContainer.h"
#include "physics/GPCircuitIF.h"
#include "physics/GPEBellIF.h"
#include "physics/GPESourceIF.h"
#include "physics/GPSlidingRheostatIF.h"
#include "physics/GPThreeSwitchIF.h"
#include "physics/GPWindingIF.h"
#include "physics/GPElectricLightIF.h"
#include "physics/LinkObjectDlg.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckCircuit.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/E2eViewInput.h"
#include "view/QLView.h"

namespace circuit_insert_command_test {

constexpr UINT kResistorCommand = 33227;
constexpr UINT kBridgePieceCommand = 33308;

// Each test opens its own copy of the sample deck on the circuit slide, sends a menu command to
// the view as WM_COMMAND, clicks where the symbol should go, and then searches the slide's boards
// for what was made. OpenCircuitSlide sets the document and view that the other steps use without
// a check, so it has to come first in each test.
class CircuitInsertCommand : public e2e::RenderAppTest {
protected:
    // The injected keys and the queued dialog steps live outside the fixture, so they are cleared
    // here; a leftover step or a held modifier would otherwise reach the next test.
    void TearDown() override
    {
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        RenderAppTest::TearDown();
    }
    // A failed ASSERT leaves just this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a null document or view.
    void OpenCircuitSlide()
    {
        const std::string strDeck = DocPath("Sample.lmd");
        ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
        m_pDoc = OpenRenderDocument(*m_pApp, strDeck);
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NO_FATAL_FAILURE(e2e::ShowViewOnSlide(*m_pApp, *m_pDoc, *m_pView, kCircuitSlide));
    }
    // Every element of the class on the boards of the circuit slide.
    template <class T>
    std::vector<T*> Find() const
    {
        // The result follows the page's object order and, within a board, its element order. Tests
        // that take back() as the newest element rely on new elements being placed last.
        std::vector<T*> arr;
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        for (CDrawableObj* pObject : pSlides->GetPage(kCircuitSlide)->GetObjects())
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                for (CPgBase* pElement : pBoard->GetObjects())
                    if (auto* p = dynamic_cast<T*>(pElement->GetImpl()))
                        arr.push_back(p);
        return arr;
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
};

TEST_F(CircuitInsertCommand, TheResistorCommandAndAClickMakeTheFormOfTheUi)
{
    ASSERT_NO_FATAL_FAILURE(OpenCircuitSlide());
    // The sample's board already holds symbols of this class, so the test compares the count
    // before and after instead of expecting exactly one.
    const size_t nBefore = Find<CGPElectricLightIF>().size();
    m_pView->SendMessage(WM_COMMAND, kResistorCommand, 0);
    EXPECT_TRUE(m_pView->IsCreating(CGPElectricLightIF::kTypeId));
    e2e::ClickInView(*m_pView, POINT{2500, 6500});
    const std::vector<CGPElectricLightIF*> arr = Find<CGPElectricLightIF>();
    ASSERT_EQ(arr.size(), nBefore + 1);
    const SEleLightRecord& r = *arr.back()->GetRecord();
    // Code page 936 is simplified Chinese; under it the command makes the plain resistor form,
    // under others the zigzag one.
    EXPECT_EQ(r.byKind, GetUICodePage() == 936 ? kEleResistor : kEleZigzagResistor);
    EXPECT_EQ(r.x2 - r.x1, 806);
    EXPECT_EQ(r.nWidth, 363);
}

TEST_F(CircuitInsertCommand, ThePieceCommandAsksTheCountsAndCancelMakesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenCircuitSlide());
    // Static, so that the lambda below can fill them without capturing anything.
    static CString s_strLeft, s_strRight;
    // The step has to be queued before the command is sent: the dialog runs inside SendMessage,
    // which returns once the step has closed it. That is why the strings can be checked straight
    // after.
    CHeadlessHost::Get().QueueStep([] {
        const HWND h = ::GetActiveWindow();
        // Zero-filled, so a failed read gives an empty string and the comparison below fails.
        WCHAR sz[32] = {};
        ::GetDlgItemTextW(h, IDC_LINK_LEFT_COUNT, sz, 32);
        s_strLeft = sz;
        ::GetDlgItemTextW(h, IDC_LINK_RIGHT_COUNT, sz, 32);
        s_strRight = sz;
        ::SendMessageW(h, WM_COMMAND, IDCANCEL, 0);
    });
    m_pView->SendMessage(WM_COMMAND, kBridgePieceCommand, 0);
    EXPECT_EQ(s_strLeft, CString(u"1 个"));
    EXPECT_EQ(s_strRight, CString(u"3 个"));
    EXPECT_FALSE(m_pView->IsCreating(CGPCircuitIF::kTypeId));

    const size_t nBefore = Find<CGPCircuitIF>().size();
    // Only the left count is typed, as a bare number without the counter word the dialog shows.
    // The right one keeps its initial 3, so the piece is expected with 4 left and 3 right.
    CHeadlessHost::Get().QueueStep([] {
        const HWND h = ::GetActiveWindow();
        ::SetDlgItemTextW(h, IDC_LINK_LEFT_COUNT, u"4");
        ::SendMessageW(h, WM_COMMAND, IDOK, 0);
    });
    m_pView->SendMessage(WM_COMMAND, kBridgePieceCommand, 0);
    EXPECT_TRUE(m_pView->IsCreating(CGPCircuitIF::kTypeId));
    e2e::ClickInView(*m_pView, POINT{2500, 6500});
    const std::vector<CGPCircuitIF*> arr = Find<CGPCircuitIF>();
    ASSERT_EQ(arr.size(), nBefore + 1);
    EXPECT_EQ(arr.back()->GetLayout().byVariant, kCircuitBridge);
    EXPECT_EQ(arr.back()->GetLayout().nLeft, 4);
    EXPECT_EQ(arr.back()->GetLayout().nRight, 3);
    // 4 on the left plus 3 on the right give 7 children.
    EXPECT_EQ(arr.back()->GetChildCount(), 7);
}

// The sample's connection piece, selected by a click on its left bus and deleted with the Delete
// key, comes back with Ctrl+Z with its 0.5 mm wires.
TEST_F(CircuitInsertCommand, ThePieceBroughtBackByUndoKeepsItsWireStyle)
{
    ASSERT_NO_FATAL_FAILURE(OpenCircuitSlide());
    ASSERT_EQ(Find<CGPCircuitIF>().size(), 1u);
    // This reference points into the piece itself, so it may be used only until the Delete key
    // below; the click point is worked out as a copy beforehand.
    const SCircuitLayout& l = Find<CGPCircuitIF>().front()->GetLayout();
    // On the bus's x, halfway in height between the first left terminal and the bus point: heights
    // of 4000 and 5000 would give 4500.
    const POINT ptBus = {l.bus1.x, (l.left[0].y + l.bus1.y) / 2};
    e2e::ClickInView(*m_pView, POINT{3300, 4900});
    e2e::ClickInView(*m_pView, ptBus);
    // The modifier goes down before the key and up after it, as on a real keyboard; 0 means no
    // modifier. The messages are pumped before returning, so the caller can check the result at
    // once.
    auto key = [](UINT nVirtKey, UINT nModifier) {
        if (nModifier != 0)
            LumoraInjectKey(nModifier, TRUE);
        LumoraInjectKey(nVirtKey, TRUE);
        LumoraInjectKey(nVirtKey, FALSE);
        if (nModifier != 0)
            LumoraInjectKey(nModifier, FALSE);
        e2e::PumpTranslated();
    };
    key(VK_DELETE, 0);
    ASSERT_TRUE(Find<CGPCircuitIF>().empty()) << "Delete takes the piece away";
    key('Z', VK_CONTROL);
    // Searched again, since pointers from before the deletion may no longer be valid.
    const std::vector<CGPCircuitIF*> arr = Find<CGPCircuitIF>();
    ASSERT_EQ(arr.size(), 1u) << "Ctrl+Z brings it back";
    EXPECT_EQ(arr.front()->GetWireStyle()->nWidth, kSamplePieceWireWidth);
    // The dialog starts with 1 on the left, so 2 shows that the piece's own layout came back and
    // not the initial one.
    EXPECT_EQ(arr.front()->GetLayout().nLeft, 2);
}

TEST_F(CircuitInsertCommand, TheRheostatSwitchBellSourceAndWindingCommandsMakeTheirSymbolsOnAClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenCircuitSlide());
    m_pView->SendMessage(WM_COMMAND, 33271, 0);
    EXPECT_TRUE(m_pView->IsCreating(CGPSlidingRheostatIF::kTypeId));
    e2e::ClickInView(*m_pView, POINT{6000, 6600});
    const std::vector<CGPSlidingRheostatIF*> arrRheostats = Find<CGPSlidingRheostatIF>();
    ASSERT_EQ(arrRheostats.size(), 1u);
    const RECT rc = *arrRheostats.front()->GetFrame();
    EXPECT_EQ(rc.right - rc.left, 968);
    EXPECT_EQ(rc.bottom - rc.top, 323);
    struct CommandCase {
        UINT nCommand;
        WORD wTypeId;
        int nVariant;
    };
    // The order matters: the checks after the loop use front() and back() to tell apart two
    // symbols of one class, such as the speaker, made first, and the ground, made second.
    static const CommandCase kCases[] = {
        {33263, CGPThreeSwitchIF::kTypeId, kSwitchUpper}, {33265, CGPThreeSwitchIF::kTypeId, kTriodeInner},
        {33356, CGPEBellIF::kTypeId, kBellSpeaker},       {33299, CGPEBellIF::kTypeId, kBellGround},
        {33302, CGPWindingIF::kTypeId, 0},                {33270, CGPESourceIF::kTypeId, -1},
    };
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        m_pView->SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_TRUE(m_pView->IsCreating(c.wTypeId));
        // Each click falls on the same point, so from the second case on the new symbol is placed
        // over earlier ones; the counts below show that an armed click still creates instead of
        // selecting.
        e2e::ClickInView(*m_pView, POINT{7000, 6000});
    }
    EXPECT_EQ(Find<CGPThreeSwitchIF>().size(), 2u);
    EXPECT_EQ(Find<CGPThreeSwitchIF>().back()->GetBlock()->byVariant, kTriodeInner);
    EXPECT_EQ(Find<CGPEBellIF>().front()->GetBlock()->byVariant, kBellSpeaker);
    EXPECT_EQ(Find<CGPEBellIF>().back()->GetChildCount(), 1);
    EXPECT_EQ(Find<CGPWindingIF>().front()->GetBlock()->nSide, 0);
    ASSERT_EQ(Find<CGPESourceIF>().size(), 2u);  // the sample's and the new one
}

} // namespace circuit_insert_command_test
