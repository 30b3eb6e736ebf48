#pragma once
// The program's print preview: the docking frames' preview with a toolbar of its own (16961),
// from which the content, the handout arrangement and the page orientation are changed while
// previewing. Each change goes into the document's print settings or page set-up and redraws
// the pages shown.

#include <cstddef>
#include <vector>

#include "platform/ui/PreviewViewEx.h"

class CDocData;
struct PAGESETUPINFO;
struct PRINTOPTIONS;

constexpr UINT kIdrPreviewToolBar = 16961;
constexpr UINT kIddPreviewDialogBar = 16658;
constexpr UINT kIdPreviewSlides = 38005;
constexpr UINT kIdPreviewHandouts1 = 38006;
constexpr UINT kIdPreviewHandouts9 = 38011;
constexpr UINT kIdPreviewNotes = 38012;
constexpr UINT kIdPreviewLandscape = 17031;
constexpr UINT kIdPreviewPortrait = 17032;
constexpr UINT kIdPreviewOrderAcross = 17037;
constexpr UINT kIdPreviewOrderDown = 17038;
// The image of the two-page state of the one/two-page button.
constexpr UINT kIdPreviewTwoPageImage = 16959;

// Draws the toolbar's strip and registers the toolbar resource, once.
void RegisterPreviewToolBar();
// A 24-bit BMP file of the 16 x 16 images of the non-zero commands, in order, on grey 0xC0C0C0
// (PreviewToolBarBitmap.cpp).
std::vector<BYTE> DrawPreviewToolBarStrip(const UINT* pCommands, size_t nCount);

class CPreviewViewEx2 : public CPreviewViewEx {
    DECLARE_DYNCREATE(CPreviewViewEx2)
public:
    CPreviewViewEx2() = default;
    ~CPreviewViewEx2() override;

    // How many previews are open in the process.
    static int GetOpenPreviewCount() { return s_nOpenPreviews; }
    CMFCToolBar* GetPreviewToolBar() { return m_wndPreviewBar.m_hWnd != nullptr ? &m_wndPreviewBar : nullptr; }
    void OnPreviewEnded() override;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnDestroy();
    BOOL CreatePreviewToolBar();
    void RemovePreviewToolBar();

    // The document data of the page view being previewed; null when there is none.
    CDocData* GetPreviewDocData() const;
    PRINTOPTIONS* GetPrintOptions() const;
    // The page set-up that the print content takes its page from.
    PAGESETUPINFO* GetContentPageSetup() const;
    // The pages are drawn again for the new settings, their count taken afresh.
    void RedrawWithNewSettings();
    short GetPrinterOrientation() const;

    void OnPreviewSlides();
    void OnPreviewHandouts(UINT nID);
    void OnPreviewNotes() {}
    void OnPreviewLandscape();
    void OnPreviewPortrait();
    void OnPreviewOrderAcross();
    void OnPreviewOrderDown();
    void OnUpdatePreviewSlides(CCmdUI* pCmdUI);
    void OnUpdatePreviewHandouts(CCmdUI* pCmdUI);
    void OnUpdatePreviewNotes(CCmdUI* pCmdUI);
    void OnUpdatePreviewLandscape(CCmdUI* pCmdUI);
    void OnUpdatePreviewPortrait(CCmdUI* pCmdUI);
    void OnUpdatePreviewOrder(CCmdUI* pCmdUI);
    void OnUpdateNumPage(CCmdUI* pCmdUI);

    CMFCToolBar m_wndPreviewBar;
    int m_nOnePageImage = -1;
    int m_nTwoPageImage = -1;
    BOOL m_bCounted = FALSE;

    static int s_nOpenPreviews;

    DECLARE_MESSAGE_MAP()
};

class CQLView;
// The editing view's print preview (57609): the program's preview view and toolbar; the box
// "命令失败。" when the preview cannot be opened.
void RunProgramPrintPreview(CQLView* pView);
