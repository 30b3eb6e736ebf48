/*
 * Sends command ids and update requests to the view through its command routing and checks the
 * answer, the current tool, the switches and the document's modified flag. Recording helpers stand
 * at the far end of that path: one notes how an update handler set its item, another is a drawable
 * that keeps the formats and objects it receives. The fixture starts with one page, the selection
 * tool and an unmodified document. Family handlers are reached through global bindings, so a test
 * that replaces one must put the old one back.
 */
#include "graphics/Picture.h"
#include "view/QLViewCommandMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/PageSetupDlg.h"
#include "framework/FormatRecord.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/ObjectNesting.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ComboBox.h"
#include "text/MulTextObj.h"
#include "text/ObjectEmbedding.h"
#include "view/ObjCreateTool.h"
#include "view/SelectTool.h"
#include "view/tests/ObjCreateToolTestObjects.h"
#include "view/tests/QLViewFixture.h"

namespace qlview_command_test {

// An update request that writes down what its handler did.
class CRecordingCmdUI : public CCmdUI {
public:
    explicit CRecordingCmdUI(UINT nID) { m_nID = nID; }
    // Besides noting the value, this sets the changed flag, which DoUpdate consults before
    // disabling an item that no handler has touched.
    void Enable(BOOL bOn = TRUE) override
    {
        CCmdUI::Enable(bOn);
        m_bEnableChanged = TRUE;
        nEnabled = bOn ? 1 : 0;
    }
    void SetCheck(int nCheck = 1) override { nChecked = nCheck; }
    // Three states: a handler that answers without touching the item leaves -1, which differs from
    // an explicit 0.
    int nEnabled = -1;   // -1 while untouched
    int nChecked = -1;
};

// A drawable that keeps the formats applied to it and the objects inserted at its caret.
class CTargetObj : public CDrawableObj {
    DECLARE_DYNCREATE(CTargetObj)
public:
    // The inserted objects passed to this one when it accepted the message, so it destroys them.
    ~CTargetObj() override
    {
        for (CDrawableObj* pObject : arrInserted)
            DestroyDrawableObject(pObject);
    }
    // The LPARAM carries a pointer to the record. The record itself is copied, so the list stays
    // valid after the call.
    void ApplyFormat(LPARAM lFormat) override { arrFormats.push_back(*reinterpret_cast<const FORMATRECORD*>(lFormat)); }
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        // Answering 1 accepts the object, and ownership comes with it. Every other message goes on
        // to the base class.
        if (nMessage == kObjMsgInsertAtCaret) {
            arrInserted.push_back(reinterpret_cast<CDrawableObj*>(lParam));
            return 1;
        }
        return CDrawableObj::OnObjectMessage(nMessage, wParam, lParam);
    }
    void Lock() { m_nStateFlags |= kObjStateLocked; }

    std::vector<FORMATRECORD> arrFormats;
    std::vector<CDrawableObj*> arrInserted;   // owned
};
IMPLEMENT_DYNCREATE(CTargetObj, CDrawableObj)

// The formula types the template tests create; each counts its constructions.
#define QLVIEW_PROBE(name)                 \
    class name : public CDrawableObj {     \
        DECLARE_DYNCREATE(name)            \
    public:                                \
        name() { ++s_nCreated; }           \
        static int s_nCreated;             \
    };                                     \
    int name::s_nCreated = 0;              \
    IMPLEMENT_DYNCREATE(name, CDrawableObj)
QLVIEW_PROBE(CProbe31301)
QLVIEW_PROBE(CProbe31710)
#undef QLVIEW_PROBE

class QLViewCommandMapTest : public qlview_test::QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        Slides()->InsertEmptyPage(-1);
        Slides()->SetCurPageIndex(0);
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        // Done last, since the steps above change the document. A test that finds the flag set
        // then knows that its own command did it.
        m_pDoc->SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        // A test may have bound a local object as the families, so the binding is dropped before
        // the view is torn down.
        SetViewCommandFamilies(nullptr);
        QLViewTest::TearDown();
    }
    // Puts a target on page 0 and selects it. The page holds the object afterwards, and the
    // returned pointer is only for looking at what it recorded.
    CTargetObj* AddSelectedTarget()
    {
        auto* pObject = new CTargetObj;
        pObject->SetDocument(m_pDoc);
        pObject->SetObjectIdDirect(m_pDoc->NewObjectId());
        pObject->SetPageIndex(0);
        pObject->SetBounds(100, 100, 600, 400);
        EXPECT_TRUE(Slides()->InsertObject(pObject));
        m_pView->GetSelectTool()->Select(pObject);
        return pObject;
    }
    // The result tells whether some handler took the command, not whether anything changed.
    BOOL Command(UINT nID, int nCode = CN_COMMAND) { return m_pView->OnCmdMsg(nID, nCode, nullptr, nullptr); }
    BOOL Update(CRecordingCmdUI& ui) { return m_pView->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr); }

    CTypeRegistryScope m_types;
};

TEST_F(QLViewCommandMapTest, EveryIgnoredCommandIsTakenAndLeavesTheDocumentUnmodified)
{
    for (int i = 0; i < kViewIgnoredCommandCount; ++i) {
        SCOPED_TRACE(kViewIgnoredCommands[i]);
        EXPECT_TRUE(CQLViewCommandMap::IsIgnoredCommand(kViewIgnoredCommands[i]));
        EXPECT_TRUE(Command(kViewIgnoredCommands[i]));
        EXPECT_FALSE(m_pDoc->IsModified());
    }
    // This id also sends combo box notifications; opening its list is taken just as quietly as a
    // command.
    EXPECT_TRUE(Command(33422, CBN_DROPDOWN));
    EXPECT_FALSE(m_pDoc->IsModified());
    // The text frame command does real work, so it must not count as ignored.
    EXPECT_FALSE(CQLViewCommandMap::IsIgnoredCommand(33211));
}

TEST_F(QLViewCommandMapTest, SaveSaveAsAndTheAlwaysEnabledIdsAreEnabled)
{
    for (int i = 0; i < kViewAlwaysEnabledUpdateCount; ++i) {
        SCOPED_TRACE(kViewAlwaysEnabledUpdates[i]);
        CRecordingCmdUI ui(kViewAlwaysEnabledUpdates[i]);
        // With this argument an item without a handler would be disabled, so a 1 shows that a
        // handler answered and enabled it.
        ui.DoUpdate(m_pView, /*bDisableIfNoHandler=*/TRUE);
        EXPECT_EQ(ui.nEnabled, 1);
    }
}

TEST_F(QLViewCommandMapTest, UpdatesThatLeaveTheStateAnswerWithoutTouchingTheItem)
{
    for (UINT nID : {33212u, 35499u, 35504u, 42040u, 42059u}) {
        SCOPED_TRACE(nID);
        CRecordingCmdUI ui(nID);
        // The request is taken, yet both fields keep their starting -1.
        EXPECT_TRUE(Update(ui));
        EXPECT_EQ(ui.nEnabled, -1);
        EXPECT_EQ(ui.nChecked, -1);
    }
}

TEST_F(QLViewCommandMapTest, FamilyCommandsReachTheirBindingElseGoOnThroughTheRouting)
{
    // The binding is global, so the current one is kept and put back once the unbound case has
    // been checked.
    CViewCommandFamilyHandler* pLibrary = GetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary);
    SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, nullptr);
    EXPECT_FALSE(Command(34036));   // a graphic library command, with no library commands bound
    SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, pLibrary);
    class CRecordingFamilies : public CViewCommandFamilies {
    public:
        // HasCommand answers look-ups, while OnCommand runs the command. OnCommand records before
        // it decides, so a declined command is listed too.
        BOOL HasCommand(ViewCommandFamily family, UINT) override { return family == ViewCommandFamily::GraphicLibrary; }
        BOOL OnCommand(ViewCommandFamily family, CQLView*, UINT nID) override
        {
            arrCommands.push_back({family, nID});
            return family == ViewCommandFamily::GraphicLibrary;
        }
        std::vector<std::pair<ViewCommandFamily, UINT>> arrCommands;
    } families;
    SetViewCommandFamilies(&families);
    EXPECT_TRUE(Command(34036));
    EXPECT_FALSE(Command(35600));   // page copy: the slides decline here
    // Both commands were offered to the families: the one accepted for the graphic library and the
    // one the slides declined.
    ASSERT_EQ(families.arrCommands.size(), 2u);
    EXPECT_EQ(families.arrCommands[0].first, ViewCommandFamily::GraphicLibrary);
    EXPECT_EQ(families.arrCommands[1].first, ViewCommandFamily::Slides);
    AFX_CMDHANDLERINFO info;
    // Passing a handler info turns the call into a question: the view reports itself as the target
    // and the handler is not run, so the list still holds two commands.
    EXPECT_TRUE(m_pView->OnCmdMsg(34036, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, m_pView);
    EXPECT_EQ(families.arrCommands.size(), 2u);   // a look-up runs nothing
}

TEST_F(QLViewCommandMapTest, TheDispatcherGivesEachFamilyToItsOwnHandler)
{
    class CFamilyHandler : public CViewCommandFamilyHandler {
    public:
        BOOL HasCommand(UINT) override { return TRUE; }
        BOOL OnCommand(CQLView*, UINT nID) override
        {
            arrCommands.push_back(nID);
            return TRUE;
        }
        BOOL OnUpdate(CQLView*, CCmdUI* pCmdUI) override
        {
            pCmdUI->Enable(FALSE);
            return TRUE;
        }
        // Two instances of one class, each with its own list, so a command sent to the wrong
        // family would appear in the other list.
        std::vector<UINT> arrCommands;
    } library, objects;
    CViewCommandFamilyHandler* pBoundLibrary = GetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary);
    SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, &library);
    SetViewCommandFamilyHandler(ViewCommandFamily::ObjectCommands, &objects);
    EXPECT_TRUE(Command(34036));
    EXPECT_TRUE(Command(35545));
    // HasCommand of the bound handlers is always TRUE, so this FALSE shows that a command is not
    // passed to another family's handler.
    EXPECT_FALSE(Command(35600));   // the slides have no handler
    CRecordingCmdUI ui(35545);
    EXPECT_TRUE(Update(ui));
    EXPECT_EQ(ui.nEnabled, 0);
    EXPECT_EQ(library.arrCommands, std::vector<UINT>{34036});
    EXPECT_EQ(objects.arrCommands, std::vector<UINT>{35545});
    // Both handlers are local objects, so they are unbound before they go out of scope. The
    // library binding found at the start is restored last.
    SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, nullptr);
    SetViewCommandFamilyHandler(ViewCommandFamily::ObjectCommands, nullptr);
    EXPECT_FALSE(Command(34036));
    SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, pBoundLibrary);
}

TEST_F(QLViewCommandMapTest, ACreationCommandWithARegisteredTypeArmsTheCreationTool)
{
    create_test::RegisterTestTypes(m_types);
    // Ties the command id to a registered type. The command then makes the creation tool current
    // and arms it with that type, without creating an object yet.
    m_types.RegisterCommand(ID_CREATE_LINE, create_test::kBoxTypeId);
    EXPECT_TRUE(Command(ID_CREATE_LINE));
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetCreateTool());
    EXPECT_EQ(m_pView->GetCreateTool()->GetArmedType(), create_test::kBoxTypeId);
    constexpr UINT kUnregistered = 40449;
    WORD wType = 0;
    // Makes sure first that the id has no type, so that the refusal below can only come from the
    // missing registration.
    ASSERT_FALSE(g_commandTypeMap.Lookup(kUnregistered, wType));
    EXPECT_FALSE(Command(kUnregistered));
}

// Checks the ends of the runs, where an offset error would show. Inside a run the type grows with
// the id: 40500 gives 31101, so 40531, which is 31 further on, gives 31132, and 40532 starts again
// at 31201. The id 40537 has no type but still uses up a place: 40538 gives 31207 and not 31206.
TEST_F(QLViewCommandMapTest, FormulaTemplateRunsGiveTheirTypes)
{
    static const struct {
        UINT nID;
        WORD wType;
    } kCases[] = {{40500, 31101}, {40531, 31132}, {40532, 31201}, {40536, 31205}, {40537, 0},
                  {40538, 31207}, {40546, 31215}, {40547, 31301}, {40561, 31315}, {40588, 31601},
                  {40641, 32001}, {40661, 32021}, {40662, 31710}, {40664, 31712}, {40665, 0}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        EXPECT_EQ(CQLView::FormulaTemplateType(test.nID), test.wType);
    }
}

TEST_F(QLViewCommandMapTest, FormulaTemplatesCreateTheirTypeIntoTheSelectedObject)
{
    m_types.RegisterObject(RUNTIME_CLASS(CProbe31301), 31301);
    m_types.RegisterObject(RUNTIME_CLASS(CProbe31710), 31710);
    // The counters are static and other tests use them too, so they start from zero here.
    CProbe31301::s_nCreated = 0;
    CProbe31710::s_nCreated = 0;
    CTargetObj* pTarget = AddSelectedTarget();

    EXPECT_TRUE(Command(40537));   // "无": no type
    EXPECT_EQ(CProbe31301::s_nCreated + CProbe31710::s_nCreated, 0);
    EXPECT_FALSE(m_pDoc->IsModified());

    // 40547 is the first id of its run and maps to 31301, so only the first probe is constructed.
    EXPECT_TRUE(Command(40547));
    EXPECT_EQ(CProbe31301::s_nCreated, 1);
    EXPECT_EQ(CProbe31710::s_nCreated, 0);
    ASSERT_EQ(pTarget->arrInserted.size(), 1u);
    EXPECT_TRUE(m_pDoc->IsModified());
    // The object went straight into the selected target, so no creation tool was armed on the way.
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());

    EXPECT_TRUE(Command(40662));
    EXPECT_EQ(CProbe31710::s_nCreated, 1);
    EXPECT_EQ(pTarget->arrInserted.size(), 2u);
}

TEST_F(QLViewCommandMapTest, CreationByTypeOnALockedTargetAnswersMinusOneAndCreatesNothing)
{
    m_types.RegisterObject(RUNTIME_CLASS(CProbe31301), 31301);
    CProbe31301::s_nCreated = 0;
    CTargetObj* pTarget = AddSelectedTarget();
    pTarget->Lock();
    // The answer is -1 where a success gives the type id. The counter shows that the lock is
    // checked before anything is constructed.
    EXPECT_EQ(m_pView->SendMessage(kMsgCreateObjectByType, 31301, 0), -1);
    EXPECT_EQ(CProbe31301::s_nCreated, 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

// A text nested as deep as a document may hold takes no further formula; one level up it does.
TEST_F(QLViewCommandMapTest, CreationByTypeIntoAnObjectNestedAsDeepAsADocumentHoldsAnswersMinusOne)
{
    m_types.RegisterObject(RUNTIME_CLASS(CProbe31301), 31301);
    CProbe31301::s_nCreated = 0;
    CTargetObj* pTarget = AddSelectedTarget();
    // Kept so that the target can be handed back to its page at the end.
    CDocObject* pPage = pTarget->GetParent();
    // Texts each held by an object held by the text before: the target in the last one sits
    // kMostObjectNesting deep.
    std::vector<std::unique_ptr<CDrawableObj>> arrChain;
    // Only points at the texts; arrChain owns them together with the objects between them.
    std::vector<CDrawableObj*> arrTexts;
    // The first round adds a text alone, each later one a holder and a text inside it. Three
    // rounds would give text, holder, text, holder, text: five objects in arrChain and three in
    // arrTexts.
    for (int i = 0; i < kMostObjectNesting; ++i) {
        if (i > 0) {
            arrChain.emplace_back(new CTargetObj);
            arrChain.back()->SetParent(arrTexts.back());
        }
        arrChain.emplace_back(CreateMulTextObj(m_pDoc));
        ASSERT_NE(arrChain.back(), nullptr);
        // The text just added is the last entry, so the one before it is the holder added in the
        // same round.
        if (i > 0)
            arrChain.back()->SetParent(arrChain[arrChain.size() - 2].get());
        arrTexts.push_back(arrChain.back().get());
    }
    pTarget->SetParent(arrTexts.back());
    ASSERT_EQ(EmbeddingLevelOf(pTarget), kMostObjectNesting);
    EXPECT_EQ(m_pView->SendMessage(kMsgCreateObjectByType, 31301, 0), -1);
    EXPECT_EQ(CProbe31301::s_nCreated, 0);
    EXPECT_TRUE(pTarget->arrInserted.empty());
    // The last text but one is a level higher, which leaves room for one more. The same message
    // now answers with the type id.
    pTarget->SetParent(arrTexts[arrTexts.size() - 2]);
    EXPECT_EQ(m_pView->SendMessage(kMsgCreateObjectByType, 31301, 0), 31301);
    EXPECT_EQ(pTarget->arrInserted.size(), 1u);
    // The chain is destroyed when the test ends, while the page still holds the target, so the
    // target must not keep a parent from the chain.
    pTarget->SetParent(pPage);
}

// Each command must reach the selected object as exactly one format record. The line widths travel
// in the second value, 25 and 250, with the first at 0. The dash runs from 1 at 42000 to 11 at
// 42010, while 42011 gives 0. The arrow commands use both values.
TEST_F(QLViewCommandMapTest, LineAndArrowCommandsApplyTheirRecordToTheSelection)
{
    CTargetObj* pTarget = AddSelectedTarget();
    static const struct {
        UINT nID;
        LONG nKind;
        LONG nValue;
        LONG nValue2;
    } kCases[] = {{42020, kFormatLineWidth, 0, 25}, {42029, kFormatLineWidth, 0, 250},
                  {42000, kFormatLineDash, 1, 0},   {42010, kFormatLineDash, 11, 0},
                  {42011, kFormatLineDash, 0, 0},   {35264, kFormatArrows, 0, 0},
                  {35265, kFormatArrows, 3, 0},     {35275, kFormatArrows, 1, 8},
                  {35277, kFormatArrows, 8, 8}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        // Emptied in each round, so that the count of one belongs to this command alone.
        pTarget->arrFormats.clear();
        EXPECT_TRUE(Command(test.nID));
        ASSERT_EQ(pTarget->arrFormats.size(), 1u);
        EXPECT_EQ(pTarget->arrFormats[0].nKind, test.nKind);
        EXPECT_EQ(pTarget->arrFormats[0].nValue, test.nValue);
        EXPECT_EQ(pTarget->arrFormats[0].nValue2, test.nValue2);
    }
}

TEST_F(QLViewCommandMapTest, TheRotateSwitchFollowsTheSelectionToolsState)
{
    // No rotate state disables the switch; the other two enable it, and only the rotating one is
    // checked. The order matters: the last row leaves the tool in the resize state, from which the
    // commands after the loop start.
    static const struct {
        int nState;
        int nEnabled;
        int nChecked;
    } kCases[] = {{kRotateStateNone, 0, 0}, {kRotateStateRotate, 1, 1}, {kRotateStateResize, 1, 0}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nState);
        m_pView->GetSelectTool()->SetRotateState(test.nState);
        CRecordingCmdUI ui(32775);
        EXPECT_TRUE(Update(ui));
        EXPECT_EQ(ui.nEnabled, test.nEnabled);
        EXPECT_EQ(ui.nChecked, test.nChecked);
    }
    // The command flips between the two states: from resize to rotate, and the second time back to
    // resize.
    EXPECT_TRUE(Command(32775));
    EXPECT_EQ(m_pView->GetSelectTool()->GetRotateState(), kRotateStateRotate);
    EXPECT_TRUE(Command(32775));
    EXPECT_EQ(m_pView->GetSelectTool()->GetRotateState(), kRotateStateResize);
}

TEST_F(QLViewCommandMapTest, SelectionCountsDecideTheTemplateAndDeleteUpdates)
{
    CRecordingCmdUI templateUi(40547);
    CRecordingCmdUI deleteUi(57632);
    // The same two requests are sent before and after an object is selected, and both change from
    // disabled to enabled.
    Update(templateUi);
    Update(deleteUi);
    EXPECT_EQ(templateUi.nEnabled, 0);
    EXPECT_EQ(deleteUi.nEnabled, 0);   // one page, nothing selected
    AddSelectedTarget();
    Update(templateUi);
    Update(deleteUi);
    EXPECT_EQ(templateUi.nEnabled, 1);
    EXPECT_EQ(deleteUi.nEnabled, 1);
    // This one stays disabled even though an object is selected.
    CRecordingCmdUI nothingUi(33210);
    Update(nothingUi);
    EXPECT_EQ(nothingUi.nEnabled, 0);
}

TEST_F(QLViewCommandMapTest, TheTextFrameCommandArmsAndDisarmsWithItsCheck)
{
    CRecordingCmdUI ui(33211);
    // The first command arms the creation tool with the text frame type. The second finds it armed
    // and goes back to the selection tool, and the check mark follows both.
    EXPECT_TRUE(Command(33211));
    Update(ui);
    EXPECT_EQ(ui.nChecked, 1);
    EXPECT_EQ(m_pView->GetCreateTool()->GetArmedType(), kTypeIdTextFrame);
    EXPECT_TRUE(Command(33211));
    Update(ui);
    EXPECT_EQ(ui.nChecked, 0);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

TEST_F(QLViewCommandMapTest, SwitchCommandsToggleAndTheirUpdatesShowTheState)
{
    CQLView* pView = m_pView;
    static const struct {
        UINT nID;
        // Lambdas without captures turn into plain function pointers, so each row brings its own
        // way of reading the state.
        BOOL (*pfnState)(CQLView*);
    } kCases[] = {
        {33180, [](CQLView* p) { return p->GetSelectTool()->ArePicturesShown(); }},
        {33199, [](CQLView* p) { return p->GetSelectTool()->AreHiddenPointsShown(); }},
        {33401, [](CQLView* p) { return p->GetSelectTool()->IsContinuousOperation(); }},
        {35448, [](CQLView* p) { return p->IsSmartItalic(); }},
        {33423, [](CQLView* p) { return p->GetDocData()->GetAutoFormulaStyle() != 0 ? TRUE : FALSE; }},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nID);
        const BOOL bBefore = test.pfnState(pView);
        EXPECT_TRUE(Command(test.nID));
        // Compares with !bBefore, which is 0 or 1, so each reader has to return exactly TRUE or
        // FALSE. That is why the formula style, a number, is turned into one of the two.
        EXPECT_EQ(test.pfnState(pView), !bBefore);
        CRecordingCmdUI ui(test.nID);
        Update(ui);
        EXPECT_EQ(ui.nChecked, bBefore ? 0 : 1);
        // A second run must restore the state, which also keeps one row from affecting the next.
        EXPECT_TRUE(Command(test.nID));
        EXPECT_EQ(test.pfnState(pView), bBefore);
    }
}

// The switch is read without a view, so it is shared beyond this one. The second command turns it
// on again, as the test found it.
TEST_F(QLViewCommandMapTest, ShowPicturesReachesThePicturesSwitch)
{
    ASSERT_TRUE(IsPictureDisplayOn());
    EXPECT_TRUE(Command(33180));
    EXPECT_FALSE(IsPictureDisplayOn());
    EXPECT_TRUE(Command(33180));
    EXPECT_TRUE(IsPictureDisplayOn());
}

TEST_F(QLViewCommandMapTest, PageSetUpRunsTheDialogAndOkResizesTheSlides)
{
    PAGESETUPINFO* pSlides = m_pDoc->GetDocData()->GetPageLayout(kContainerSlides);
    const int nOldHeight = pSlides->nHeight;
    // The step is queued first, because the command runs the dialog and does not return until it
    // is closed.
    CHeadlessHost::Get().QueueStep([] {
        HWND hDlg = GetActiveWindow();
        HWND hList = GetDlgItem(hDlg, kIdcSlideSizeList);
        SendMessageW(hList, CB_SETCURSEL, 1, 0); // 16:9
        // Setting the selection by message does not notify the dialog, so the change notice is
        // sent by hand.
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(kIdcSlideSizeList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        // Posted, not sent, so that the dialog handles the button after this step has returned.
        PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(Command(kIdPageSetupCommand));
    // Cancel drops the size chosen in the list: the layout and the modified flag are untouched.
    EXPECT_EQ(pSlides->nHeight, nOldHeight);
    EXPECT_FALSE(m_pDoc->IsModified());

    CHeadlessHost::Get().QueueStep([] {
        HWND hDlg = GetActiveWindow();
        HWND hList = GetDlgItem(hDlg, kIdcSlideSizeList);
        SendMessageW(hList, CB_SETCURSEL, 1, 0);
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(kIdcSlideSizeList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(Command(kIdPageSetupCommand));
    EXPECT_LT(pSlides->nHeight, nOldHeight);
    CUnitMapper mapper;
    mapper.SetUnit(kUnitTenthMm);
    // In tenths of a millimetre: a 16:9 slide 2540 wide is 2540 x 9 / 16 = 1428.75 high, rounded
    // to 1429.
    EXPECT_EQ(mapper.LogicalToUnit(pSlides->nHeight), 1429);
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(QLViewCommandMapTest, UnicodeTextOnTheClipboardIsTypedAndEnablesPaste)
{
    // The fixture's own tool is made current because it writes down what is typed into it.
    m_pView->SetCurrentTool(&m_tool, 0);
    ASSERT_TRUE(::OpenClipboard(m_pView->m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    CRecordingCmdUI ui(57637);
    // With the clipboard empty the item is disabled, and the paste reports failure without typing
    // anything.
    Update(ui);
    EXPECT_EQ(ui.nEnabled, 0);
    EXPECT_FALSE(m_pView->PasteUnicodeText());
    EXPECT_TRUE(m_tool.strTyped.empty());

    // Three characters with a Chinese one in the middle, which would not come through unchanged if
    // the text were narrowed to ASCII.
    ASSERT_TRUE(LumoraSetClipboardText(m_pView->m_hWnd, CString(u"a\u6570b")));
    Update(ui);
    EXPECT_EQ(ui.nEnabled, 1);
    EXPECT_TRUE(m_pView->PasteUnicodeText());
    EXPECT_EQ(m_tool.strTyped, u"a\u6570b");
}

} // namespace qlview_command_test
