/*
 * Runs a small MDI application inside a test, from a new profile folder to shutdown. The document,
 * view and frame handlers of the routed command write their names to one shared list and let the
 * command go on, and the application's handler ends the route. SetUp clears that list and points
 * the profile at a temporary folder before StartApp, because InitInstance loads saved settings.
 * EndApp takes the application down again and may run more than once in a test.
 */
#include "platform/ui/tests/AppTestFixture.h"

#include <cstdlib>
#include <iterator>
#include <sys/stat.h>

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/Registry.h"
#include "platform/base/Resource.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"

namespace apptest {

// The list lives for the whole process and is shared by the handlers and the tests, so it carries
// names over until SetUp or a test clears it.
std::vector<std::string>& Route()
{
    static std::vector<std::string> arr;
    return arr;
}

namespace {

// The document string is read by position, split at the line breaks. The leading break therefore
// matters: it keeps the window title's place empty and leaves .lmd as the fifth part.
const StringTableEntry kStrings[] = {
    {kIdrDocument, u"\n幻灯片\n幻灯片\nLumora 文件(*.lmd)\n.lmd\nLumora.Document\nLumora 文件"},
    {kIdrMainFrame, u"Lumora"},
};

// The items lie flat: MF_POPUP opens a submenu and MF_END marks its last item, so an item added at
// the end of a submenu must take that flag over.
const MenuTemplateItem kMainMenu[] = {
    {MF_POPUP, 0, u"文件(&F)"},
    {MF_STRING, ID_FILE_NEW, u"新建(&N)"},
    {MF_STRING, ID_FILE_OPEN, u"打开(&O)..."},
    {MF_STRING, ID_FILE_MRU_FILE1, u"最近的文件"},
    {MF_STRING | MF_END, ID_APP_EXIT, u"退出(&X)"},
    {MF_POPUP, 0, u"窗口(&W)"},
    {MF_STRING, ID_WINDOW_CASCADE, u"层叠(&C)"},
    {MF_STRING | MF_END, ID_WINDOW_TILE_HORZ, u"平铺(&T)"},
};

// A handler on the route takes the command only when the route asks for it by name.
BOOL Take(const char* pszWho)
{
    Route().push_back(pszWho);
    return FALSE;  // let it go on, so the whole route shows
}

} // namespace

IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
    ON_COMMAND_EX(kCmdRouted, OnRouted)
END_MESSAGE_MAP()

void CTextDoc::Serialize(CArchive& ar)
{
    // WriteDocument writes this same form by hand, so a field added here has to be added there in
    // the same order.
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

BOOL CTextDoc::OnRouted(UINT) { return Take("document"); }

// The disabled command has a real handler too, which writes "disabled ran" to the route; a test
// can so tell a command that was held back from one that had no handler.
IMPLEMENT_DYNCREATE(CTextView, CView)
BEGIN_MESSAGE_MAP(CTextView, CView)
    ON_COMMAND_EX(kCmdRouted, OnRouted)
    ON_COMMAND(kCmdDisabled, OnDisabled)
    ON_UPDATE_COMMAND_UI(kCmdDisabled, OnUpdateDisabled)
END_MESSAGE_MAP()

void CTextView::OnDraw(CDC* pDC)
{
    // The cast holds because InitInstance pairs this view with CTextDoc in the template. A view
    // without a document draws nothing.
    auto* pDoc = static_cast<CTextDoc*>(GetDocument());
    if (pDoc)
        pDC->TextOut(4, 4, pDoc->m_strText);
}

BOOL CTextView::OnRouted(UINT) { return Take("view"); }

IMPLEMENT_DYNCREATE(CTextChild, CMDIChildWndEx)
BEGIN_MESSAGE_MAP(CTextChild, CMDIChildWndEx)
    ON_COMMAND_EX(kCmdRouted, OnRouted)
END_MESSAGE_MAP()

BOOL CTextChild::OnRouted(UINT) { return Take("child frame"); }

IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWndEx)
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWndEx)
    ON_COMMAND_EX(kCmdRouted, OnRouted)
END_MESSAGE_MAP()

BOOL CTestMainFrame::OnRouted(UINT) { return Take("main frame"); }

BEGIN_MESSAGE_MAP(CTestApp, CWinAppEx)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND_EX(kCmdRouted, OnRouted)
END_MESSAGE_MAP()

CTestApp::CTestApp() : CWinAppEx(u"Lumora") {}

BOOL CTestApp::OnRouted(UINT)
{
    // TRUE ends the routing, so this is the last name a fully routed command leaves.
    Route().push_back("application");
    return TRUE;
}

BOOL CTestApp::InitInstance()
{
    // Key and base come before the settings and the window placement are loaded, since those are
    // looked up beneath them.
    SetRegistryKey(kLumoraRegistryKey);
    SetRegistryBase(u"UI");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(kIdrDocument, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CTextChild),
                                         RUNTIME_CLASS(CTextView)));
    auto* pFrame = new CTestMainFrame;
    if (!pFrame->LoadFrame(kIdrMainFrame))
        return FALSE;
    // Set once the frame has loaded; after a failed load m_pMainWnd is not set here.
    m_pMainWnd = pFrame;
    // A first run has no saved place: the tests' frame is 800 x 600 at the corner.
    CRect rcSaved;
    int nFlags = 0;
    int nShowCmd = 0;
    if (!LoadWindowPlacement(rcSaved, nFlags, nShowCmd))
        pFrame->MoveWindow(0, 0, 800, 600);
    pFrame->ShowWindow(SW_SHOW);
    return TRUE;
}

void AppTest::SetUp()
{
    UiTest::SetUp();
    Route().clear();
    // A variable that is unset or empty gives /tmp.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strBase = pszRoot && *pszRoot ? pszRoot : "/tmp";
    ::mkdir(strBase.c_str(), 0700);
    m_strFolder = strBase + "/apptest-XXXXXX";
    // mkdtemp overwrites the six X characters in the string's own buffer, so m_strFolder then
    // holds the real name.
    ASSERT_NE(::mkdtemp(m_strFolder.data()), nullptr);
    ::setenv("XDG_CONFIG_HOME", m_strFolder.c_str(), 1);
    ResetRegistryStore();
    // SetUp runs for each test, but the static's initialiser runs once per process, so strings and
    // menu are registered a single time.
    static const bool bRegistered = [] {
        LumoraRegisterStrings(kStrings, std::size(kStrings));
        LumoraRegisterMenuTemplate(kIdrMainFrame, kMainMenu, std::size(kMainMenu));
        return true;
    }();
    (void)bRegistered;
}

CTestApp& AppTest::StartApp()
{
    // A second call within a test acts as a restart: the old run ends first, and the new one
    // starts on the same profile folder.
    EndApp();
    m_pApp = std::make_unique<CTestApp>();
    EXPECT_TRUE(m_pApp->InitInstance());
    return *m_pApp;
}

void AppTest::EndApp()
{
    if (!m_pApp)
        return;
    // Documents close first, then the frame goes while the application object still exists, and
    // ExitInstance follows. Closing may already have destroyed the frame, hence the test of its
    // handle.
    m_pApp->CloseAllDocuments(TRUE);
    if (CWnd* pMain = m_pApp->m_pMainWnd; pMain && pMain->m_hWnd)
        pMain->DestroyWindow();
    m_pApp->ExitInstance();
    m_pApp.reset();
    LumoraResetMessageQueue();
}

void AppTest::TearDown()
{
    EndApp();
    UiTest::TearDown();
    ResetRegistryStore();
}

CString AppTest::PathOf(const char* pszName) const { return Utf8ToUtf16(m_strFolder + "/" + pszName); }

void AppTest::WriteDocument(const CString& strPath, const CString& strText) const
{
    CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << strText;
    // The archive buffers its data and writes the rest on Close, so it has to be closed before the
    // file.
    ar.Close();
    file.Close();
}

} // namespace apptest
