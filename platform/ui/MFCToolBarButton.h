#pragma once
// CMFCToolBarButton: one item of a toolbar, a menu bar or a popup menu: a command with an
// image from the shared toolbar images and a text. Richer buttons (menu, combo box, edit box,
// colour) derive from it; a toolbar clones them by run-time class when it replaces buttons.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/ui/UiForward.h"

class CArchive;
class CDC;

class CMFCToolBar;

constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKED = 0x0100;
constexpr UINT TBBS_PRESSED = 0x0200;
constexpr UINT TBBS_DISABLED = 0x0400;
constexpr UINT TBBS_INDETERMINATE = 0x0800;
constexpr UINT TBBS_HIDDEN = 0x1000;

class CMFCToolBarButton : public CObject {
    DECLARE_SERIAL(CMFCToolBarButton)
public:
    CMFCToolBarButton() = default;
    CMFCToolBarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE, BOOL bLocked = FALSE);
    ~CMFCToolBarButton() override;

    virtual void CopyFrom(const CMFCToolBarButton& src);
    // The button's data in a saved toolbar; derived buttons add theirs after it.
    void Serialize(CArchive& ar) override;
    // A new button of the same run-time class with the same data.
    CMFCToolBarButton* Clone() const;

    virtual CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    virtual void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed);
    // A click on the button; TRUE when the button handled it, FALSE to let the toolbar send
    // the button's command.
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE);
    // The button was put on a toolbar, menu bar or popup (null: taken off).
    virtual void OnChangeParentWnd(CWnd* pWndParent);
    virtual void OnMove() {}
    virtual void OnShow(BOOL) {}
    virtual BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    virtual BOOL IsDropDown() const { return FALSE; }
    // Adds the button to a menu handle as the item (or submenu) that stands for it.
    virtual void AppendToMenu(HMENU hMenu) const;
    // A command chosen in a popup that holds this button: TRUE when it is one of this button's
    // own items (a colour cell), with the command to send in nCommand.
    virtual BOOL TranslateMenuChoice(UINT nChosen, UINT& nCommand) { (void)nChosen; (void)nCommand; return FALSE; }

    int GetImage() const { return m_iImage; }
    void SetImage(int iImage) { m_iImage = iImage; }
    BOOL IsHidden() const { return (m_nStyle & TBBS_HIDDEN) != 0; }
    void SetVisible(BOOL bShow) { m_bVisible = bShow; }
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsEnabled() const { return (m_nStyle & TBBS_DISABLED) == 0; }
    CWnd* GetParentWnd() const { return m_pWndParent; }
    // The text without its '&' marks.
    CString GetDisplayText() const;

    UINT m_nID = 0;
    UINT m_nStyle = TBBS_BUTTON;
    CString m_strText;
    BOOL m_bText = FALSE;    // the text is shown
    BOOL m_bImage = TRUE;    // the image is shown
    BOOL m_bUserButton = FALSE;
    BOOL m_bLocked = FALSE;
    CRect m_rect;            // in the parent's client coordinates, set by its layout

protected:
    void DrawImage(CDC* pDC, const CRect& rect, BOOL bDisabled) const;
    int m_iImage = -1;
    BOOL m_bVisible = TRUE;
    CWnd* m_pWndParent = nullptr;
};

// Reads the class name and data of one button written by WriteButton; null (with an archive
// error thrown) for a class that is no button.
CMFCToolBarButton* LumoraReadToolBarButton(CArchive& ar);
void LumoraWriteToolBarButton(CArchive& ar, CMFCToolBarButton& button);

// A toolbar separator.
class CMFCToolBarSeparator : public CMFCToolBarButton {
    DECLARE_SERIAL(CMFCToolBarSeparator)
public:
    CMFCToolBarSeparator() { m_nStyle = TBBS_SEPARATOR; }
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
};
