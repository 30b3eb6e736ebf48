#pragma once
// A colour button: an owner-drawn push button showing its colour beside a drop-down arrow.
// A click opens the colour popup below it; the popup's results come back here and go on to
// the parent as messages 2025..2029 (wParam a colour, lParam the control id), and the parent
// gets a WM_COMMAND after an accepted colour. Property pages subclass dialog controls with it.

#include "platform/base/String.h"
#include "platform/ui/Button.h"

// Messages a picker sends its parent, and the popup its picker.
constexpr UINT CPN_SELCHANGE = WM_USER + 1001;
constexpr UINT CPN_DROPDOWN = WM_USER + 1002;
constexpr UINT CPN_CLOSEUP = WM_USER + 1003;
constexpr UINT CPN_SELENDOK = WM_USER + 1004;
constexpr UINT CPN_SELENDCANCEL = WM_USER + 1005;

// Selection mode 1: the chosen colour is the text colour; any other: the background colour.
constexpr int kPickerSelectsText = 1;
constexpr int kPickerSelectsBack = 2;

class CColourPicker : public CButton {
    DECLARE_DYNCREATE(CColourPicker)

public:
    CColourPicker();
    CColourPicker(const CColourPicker&) = delete;
    CColourPicker& operator=(const CColourPicker&) = delete;

    COLORREF GetBackColour() const { return m_crBackColour; }
    void SetBackColour(COLORREF crColour);
    COLORREF GetTextColour() const { return m_crTextColour; }
    void SetTextColour(COLORREF crColour);
    void SetSelectedColour(COLORREF crColour);
    COLORREF GetSelectedColour() const;
    // Null gives an empty text; an empty text means the popup has no default box.
    void SetDefaultText(LPCWSTR pszText);
    // An empty text means the popup has no custom box.
    void SetCustomText(LPCWSTR pszText) { m_strCustomText = pszText != nullptr ? pszText : u""; }
    const CString& GetDefaultText() const { return m_strDefaultText; }
    const CString& GetCustomText() const { return m_strCustomText; }
    void SetTrackSelection(BOOL bTrack) { m_bTrackSelection = bTrack; }
    void SetSelectionMode(int nMode) { m_nSelectionMode = nMode; }
    BOOL IsPopupOpen() const { return m_bActive; }
    const CRect& GetArrowRect() const { return m_rcArrow; }

    void DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT pCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnClicked();
    LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);

private:
    // Keeps the position, widens to fit the arrow, sets the height and the arrow rectangle.
    void SetWindowSize();
    void RedrawNow();
    void NotifyParent(UINT nMessage, COLORREF crColour);

    COLORREF m_crBackColour;
    COLORREF m_crTextColour;
    BOOL m_bActive = FALSE;  // the popup is open
    BOOL m_bTrackSelection = FALSE;
    CRect m_rcArrow;  // client coordinates
    int m_nSelectionMode = kPickerSelectsBack;
    CString m_strDefaultText = u"Automatic";
    CString m_strCustomText = u"More Colours...";
    BOOL m_bSizing = FALSE;

    DECLARE_MESSAGE_MAP()
};
