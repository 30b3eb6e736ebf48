#pragma once
// The services the editing view uses to read the toolbar boxes of the main frame: each finds
// the box of its command on any toolbar (the first one found); none when no toolbar has it.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMFCToolBarComboBoxButton;

constexpr int kZoomBestFit = 0x4000;
constexpr int kZoomNothingChosen = 1000;
constexpr int kZoomMin = 100;
constexpr int kZoomMax = 8000;
constexpr int kBrowseZoomMin = 250;
constexpr int kBrowseZoomMax = 1000;
constexpr int kZoomBestFitItem = 9;
constexpr int kZoomPerMilleMask = 0x1FFF;
constexpr UINT kIdsBrowseZoomList = 1767;
constexpr UINT kIdsFontSizePattern = 1305;

CMFCToolBarComboBoxButton* FindFontNameCombo();
CMFCToolBarComboBoxButton* FindFontSizeCombo();
CMFCToolBarComboBoxButton* FindZoomCombo();
CMFCToolBarComboBoxButton* FindOutlineLevelCombo();

// The face of the chosen item; empty when none is chosen.
void GetChosenFontName(CString& strFace);
// The chosen size: a named size negated, or the item's data; nothing is written when no item
// is chosen.
void GetChosenFontSize(int& nRequest, int& nFlag);
int GetChosenOutlineLevel();
// The zoom in per mille picked in the zoom box (see the constants above).
int GetChosenZoom();
// The same rule on an item of the box: its index and text, and whether the page browser shows.
int ZoomOfChoice(int nItem, LPCWSTR pszText, BOOL bPageBrowse);
// The zoom the view shows, in the low word; pstrText (when given) gets " 125%" or " 125.5%".
int GetCurrentZoom(CString* pstrText);
// " 125%" or " 125.5%" for a zoom in per mille.
CString FormatZoomText(int nZoom);
// The name of a size (in document units) or its points with one decimal when needed; the text
// lives in one buffer that the next call overwrites.
LPCWSTR FormatFontSize(int nSize);

// The menus of the frame's toolbar buttons (the character scale menu); once per run.
void RegisterMainFrameCommandMenus();

// What the frame's commands reach in other subsystems: the insert-symbol window and the
// current table line with the table bar's line controls.
class CMainFrameCommandSites {
public:
    virtual ~CMainFrameCommandSites() = default;
    virtual void ShowInsertSymbol();
    // The colour becomes the current table line's.
    virtual void ApplyTableBorderColor(COLORREF clr);
    virtual void SyncTableLineCombos();
};
// Returns the previous sites; null restores the defaults.
CMainFrameCommandSites* SetMainFrameCommandSites(CMainFrameCommandSites* pSites);
CMainFrameCommandSites& GetMainFrameCommandSites();
