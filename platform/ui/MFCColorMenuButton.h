#pragma once
// CMFCColorMenuButton: a toolbar button that shows the current colour under its image and
// drops a palette of colours (40 by default, in 8 columns), with an optional automatic entry
// above the grid and an "other colours" entry below it that opens the colour dialog. The
// colour a command last chose is kept for the whole run, so the program can read it when
// the command arrives.

#include <vector>

#include "platform/ui/MFCToolBarMenuButton.h"

class CPalette;
class CFrameWnd;
class CMFCToolBar;

class CMFCColorMenuButton : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CMFCColorMenuButton)
public:
    CMFCColorMenuButton();
    CMFCColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, CPalette* pPalette = nullptr);

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    HMENU CreateMenu() const override;
    void AppendToMenu(HMENU hMenu) const override;
    CMFCPopupMenu* CreatePopupMenu() override;
    BOOL TranslateMenuChoice(UINT nChosen, UINT& nCommand) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    const std::vector<COLORREF>& GetColors() const { return m_Colors; }
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns > 0 ? nColumns : 1; }
    int GetColumnsNumber() const { return m_nColumns; }
    void EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    // The palette can be torn off as a toolbar that docks with so many columns vertically and
    // rows horizontally.
    void EnableTearOff(UINT uiID, int nVertDockColumns = -1, int nHorzDockRows = -1);
    int GetVertDockColumns() const { return m_nVertDockColumns; }
    int GetHorzDockRows() const { return m_nHorzDockRows; }
    BOOL IsAutomaticButton() const { return !m_strAutomaticButtonLabel.IsEmpty(); }
    BOOL IsOtherButton() const { return !m_strOtherButtonLabel.IsEmpty(); }
    COLORREF GetAutomaticColor() const { return m_colorAutomatic; }

    // The palette pulled off as a floating toolbar of colour cells (id: the tear-off id), made
    // once; null without a tear-off id or a docking manager.
    CMFCToolBar* TearOff(CFrameWnd* pFrame, CPoint ptScreen);

    static void SetColorName(COLORREF color, const CString& strName);
    static CString GetColorName(COLORREF color);
    // The colour last chosen for a command (through any colour button of it); -1 when none.
    static COLORREF GetColorByCmdID(UINT uiCmdID);

    // The popup's own item ids: the automatic entry, the other entry and the cells from the first.
    static constexpr UINT kAutomaticItemID = 0xF6F0;
    static constexpr UINT kOtherItemID = 0xF6F1;
    static constexpr UINT kFirstColorItemID = 0xF700;
    static constexpr UINT kLastColorItemID = 0xF7FF;

    // Makes clr the colour of the command on every colour button of it.
    static void SetColorOfCommand(UINT uiCmdID, COLORREF clr);

protected:
    void LoadPalette(CPalette* pPalette);
    void ChooseColor(COLORREF clr);

    COLORREF m_Color = static_cast<COLORREF>(-1);
    std::vector<COLORREF> m_Colors;
    int m_nColumns = 8;
    CString m_strAutomaticButtonLabel;
    COLORREF m_colorAutomatic = 0;
    CString m_strOtherButtonLabel;
    BOOL m_bAltColorDlg = TRUE;
    int m_nVertDockColumns = -1;
    int m_nHorzDockRows = -1;
};

// One colour of a torn-off palette: a click makes it the colour of the palette's command and
// sends the command.
class CMFCColorCellButton : public CMFCToolBarButton {
    DECLARE_SERIAL(CMFCColorCellButton)
public:
    CMFCColorCellButton() = default;
    CMFCColorCellButton(UINT uiColorCmdID, COLORREF clr, LPCWSTR lpszName);
    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    COLORREF GetColor() const { return m_Color; }

protected:
    COLORREF m_Color = 0;
};
