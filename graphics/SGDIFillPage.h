#pragma once
// The five pages of the fill effects dialog: child dialogs of it (not property pages) that
// all edit the dialog's working record. A page writes every change into the record at once
// and asks the dialog to redraw its sample; the dialog shows one page at a time, activates it
// when its tab is chosen and lets the current one commit on OK.

#include <memory>

#include "app/ColourPicker.h"
#include "framework/DocData.h"
#include "graphics/FillEffect.h"
#include "platform/base/Array.h"
#include "platform/ui/Dialog.h"

class CDC;

class CSGDIFillPage : public CDialog {
public:
    CSGDIFillPage(UINT nIDTemplate, SFillEffect* pFill);

    // Made from the page's template as a child of the dialog, without its frame.
    BOOL CreatePage(CWnd* pParent);
    // The caption the template gives, which is the tab's text.
    CString GetPageCaption() const;

    // The tab of this page was chosen.
    virtual void Activate() = 0;
    // OK was pressed while this page was current.
    virtual void Commit() {}
    // What the page draws over its button-face background (the controls draw themselves).
    virtual void DrawPage(CDC* /*pDC*/) {}

    SFillEffect* GetFill() const { return m_pFill; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    // Redraws the dialog's sample and this page.
    void RedrawSampleAndPage();
    void SetupColourButton(CColourPicker& picker, UINT nID);
    CRect AreaRect(UINT nID) const;
    // The areas the page draws itself keep only their place: their controls are hidden.
    void HideDrawingAreas(UINT nFirstID, int nCount);
    void SetKindKeepingLowBits(DWORD nKind);
    // A grid cell's or preview's inside: the window colour, then the fill clipped to it.
    static void DrawFillCell(CDC* pDC, const SFillEffect& fill, const CRect& rc);

    SFillEffect* m_pFill;

    DECLARE_MESSAGE_MAP()
};

// Tab 0: no fill or a solid colour.
class CSGDIFillPage0 : public CSGDIFillPage {
public:
    explicit CSGDIFillPage0(SFillEffect* pFill);
    BOOL OnInitDialog() override;
    void Activate() override;

protected:
    BOOL IsNoFillChosen() const;
    void OnNoFill();
    void OnSolid();
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);

    CColourPicker m_pickerColour;

    DECLARE_MESSAGE_MAP()
};

// Tab 1: one- and two-colour gradients with their style, variant, shade and transparency.
class CSGDIFillPage1 : public CSGDIFillPage {
public:
    explicit CSGDIFillPage1(SFillEffect* pFill);
    BOOL OnInitDialog() override;
    void Activate() override;
    void Commit() override;
    void DrawPage(CDC* pDC) override;

    int GetVariant() const { return m_nVariant; }
    // The variant sample a point of the page falls in; -1 outside every drawn one.
    int VariantAt(CPoint point) const;

protected:
    int SelectedStyle() const;
    int SelectedColourMode() const;
    int DrawnVariantCount() const;
    void ApplyOneColour();
    void ApplyTwoColours();
    void SetTransparency(UINT nSlider, int nPercent);
    void DrawVariantSample(CDC* pDC, int nVariant) const;

    void OnOneColour() { ApplyOneColour(); RedrawSampleAndPage(); }
    void OnTwoColours() { ApplyTwoColours(); RedrawSampleAndPage(); }
    void OnStyleChosen(UINT nID);
    void OnTransparencyLeft(UINT nID);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);

    int m_nVariant = 0;
    CColourPicker m_pickerColour1;
    CColourPicker m_pickerColour2;

    DECLARE_MESSAGE_MAP()
};

// Tab 2: the 24 preset textures, then the document's own picture textures, four to a row.
class CSGDIFillPage2 : public CSGDIFillPage {
public:
    explicit CSGDIFillPage2(SFillEffect* pFill);
    BOOL OnInitDialog() override;
    void Activate() override;
    void Commit() override;
    void DrawPage(CDC* pDC) override;

    int GetFirstRow() const { return m_nFirstRow; }
    int GetLastFirstRow() const;
    int GetItemCount() const;
    // The grid item a point of the page falls on, -1 when none.
    int ItemAt(CPoint point) const;
    // The grid item the record shows, -1 when it is not a texture.
    int SelectedItem() const;

protected:
    CArray<SUniqueIndex, SUniqueIndex>& Textures() const;
    int FindCustomTexture(int nFileIndex) const;
    SFillEffect ItemFill(int nItem) const;
    CRect CellRect(int nItem) const;
    void SetScrollRangeForItems();
    void ScrollTo(int nFirstRow);

    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnOtherTexture();

    int m_nFirstRow = 0;
    std::unique_ptr<CWnd> m_pScrollStrip;

    DECLARE_MESSAGE_MAP()
};

// Tab 3: the 48 two-colour patterns.
class CSGDIFillPage3 : public CSGDIFillPage {
public:
    explicit CSGDIFillPage3(SFillEffect* pFill);
    BOOL OnInitDialog() override;
    void Activate() override;
    void Commit() override;
    void DrawPage(CDC* pDC) override;

    int GetPattern() const { return m_nPattern; }
    int PatternAt(CPoint point) const;

protected:
    CRect CellRect(int nPattern) const;
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);

    int m_nPattern = 4;
    CColourPicker m_pickerFore;
    CColourPicker m_pickerBack;

    DECLARE_MESSAGE_MAP()
};

// Tab 4: one picture stretched over the area.
class CSGDIFillPage4 : public CSGDIFillPage {
public:
    explicit CSGDIFillPage4(SFillEffect* pFill);
    BOOL OnInitDialog() override;
    void Activate() override;
    void Commit() override;
    void DrawPage(CDC* pDC) override;

protected:
    void OnChoosePicture();

    DECLARE_MESSAGE_MAP()
};

// The document data whose store the dialog's pictures go into; null when none is open.
CDocData* GetFillDialogDocData();
// Adds a picture the user chose to the store (a cancelled choice or an unreadable file gives
// -1 and changes nothing).
int AddFillPictureFile(const CString& strTitle);
// The custom textures of the document (a list of its own while no document is open).
CArray<SUniqueIndex, SUniqueIndex>& GetCustomTextureList(CDocData* pDocData);
// The registered forms of the dialog and its pages; null for any other id.
const CDialogTemplate* FindSGDIFillTemplate(UINT nID);
