#pragma once
// The fill effects dialog: five tabbed pages (solid, gradient, texture, pattern, picture)
// that edit one fill record, with a sample of it beside the tabs. It works on the record it
// is given: every control writes into it at once, OK lets the current page commit and Cancel
// puts back the bytes found at construction.

#include <memory>

#include "graphics/FillEffect.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TabCtrl.h"

class CSGDIFillPage;

constexpr int kFillPageCount = 5;
constexpr int kFillTabSolid = 0;
constexpr int kFillTabGradient = 1;
constexpr int kFillTabTexture = 2;
constexpr int kFillTabPattern = 3;
constexpr int kFillTabPicture = 4;

class CSGDIFillDlg : public CDialog {
public:
    CSGDIFillDlg(SFillEffect* pFill, CWnd* pParent);
    ~CSGDIFillDlg() override;
    CSGDIFillDlg(const CSGDIFillDlg&) = delete;
    CSGDIFillDlg& operator=(const CSGDIFillDlg&) = delete;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The tab a fill opens on.
    static int InitialTab(const SFillEffect& fill);
    void SelectTab(int nTab);
    int GetCurrentTab() const { return m_nCurrentTab; }
    CSGDIFillPage* GetPage(int nTab) const;
    CTabCtrl& GetTabs() { return m_tabs; }
    // The sample: the window colour in a black frame, the fill inside it.
    void DrawSample(CDC* pDC, const CRect& rcArea) const;
    CRect SampleRect() const;
    void RedrawSample();

protected:
    BOOL CreatePages();
    CRect PageArea() const;
    CSize LargestPageSize() const;
    void FitToPages();
    void MoveControl(UINT nID, int dx, int dy);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);

    SFillEffect* m_pFill;
    SFillEffect m_backup;
    std::unique_ptr<CSGDIFillPage> m_arrPages[kFillPageCount];
    CTabCtrl m_tabs;
    int m_nCurrentTab = -1;

    DECLARE_MESSAGE_MAP()
};

// Runs the dialog on a copy of the fill; on OK the copy goes back into it and the result is 1,
// otherwise the fill stays as it was and the result is 0.
int EditFillEffect(SFillEffect* pFill);
