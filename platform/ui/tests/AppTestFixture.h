#pragma once
// A small application on the layer for the framework's tests: a document holding one text,
// a view that draws it, an MDI main frame and child, an application with a registry key in a
// fresh profile folder, and a folder for the documents the tests write.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWndEx.h"
#include "platform/ui/MDIFrameWndEx.h"
#include "platform/ui/WinAppEx.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace apptest {

constexpr UINT kIdrDocument = 9122;
constexpr UINT kIdrMainFrame = 9119;
constexpr UINT kCmdRouted = 9700;    // handled everywhere on the route
constexpr UINT kCmdDisabled = 9701;  // disabled by the view's update handler

// Who saw kCmdRouted, in order; each handler answers "handled" only when it is its turn.
std::vector<std::string>& Route();

class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    CString m_strText;
    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_strText.Empty(); }
    BOOL OnRouted(UINT);
    DECLARE_MESSAGE_MAP()
};

class CTextView : public CView {
    DECLARE_DYNCREATE(CTextView)
public:
    void OnDraw(CDC* pDC) override;
    BOOL OnRouted(UINT);
    void OnDisabled() { Route().push_back("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

class CTextChild : public CMDIChildWndEx {
    DECLARE_DYNCREATE(CTextChild)
public:
    BOOL OnRouted(UINT);
    DECLARE_MESSAGE_MAP()
};

class CTestMainFrame : public CMDIFrameWndEx {
    DECLARE_DYNCREATE(CTestMainFrame)
public:
    BOOL OnRouted(UINT);
    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinAppEx {
public:
    CTestApp();
    // The template, the recent-file list of four and the main frame, shown.
    BOOL InitInstance() override;
    BOOL OnRouted(UINT);
    CTestMainFrame* MainFrame() const { return static_cast<CTestMainFrame*>(m_pMainWnd); }
    DECLARE_MESSAGE_MAP()
};

// The layer's fresh state plus a profile folder of its own and the strings and menu above.
class AppTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new application run: InitInstance done, the main frame shown.
    CTestApp& StartApp();
    // The run's end: the main frame destroyed (documents closed unasked), then ExitInstance.
    void EndApp();
    CTestMainFrame* MainFrame() const { return m_pApp ? m_pApp->MainFrame() : nullptr; }
    // A path in the test's folder.
    CString PathOf(const char* pszName) const;
    // Writes a document file holding strText, as the document would.
    void WriteDocument(const CString& strPath, const CString& strText) const;
    std::string m_strFolder;
    std::unique_ptr<CTestApp> m_pApp;
};

} // namespace apptest
