#pragma once
// The font dialog as a window the user answers: the screen's font families, the styles and
// the sizes (each an edit over a list), the effects (strike-out, underline, colour) and a
// sample in the chosen font. It gives its result as the answer a script would give, so that
// the record is filled by one code path; a size it cannot take keeps it open.

#include <vector>

#include "platform/gdi/FontTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHost.h"

struct CHOOSEFONTW;

namespace lumora::fontdlg {

// The window's controls.
constexpr UINT kIdcFaceEdit = 1152;
constexpr UINT kIdcFaceList = 1136;
constexpr UINT kIdcStyleEdit = 1153;
constexpr UINT kIdcStyleList = 1137;
constexpr UINT kIdcSizeEdit = 1154;
constexpr UINT kIdcSizeList = 1138;
constexpr UINT kIdcEffects = 1072;
constexpr UINT kIdcStrikeOut = 1040;
constexpr UINT kIdcUnderline = 1041;
constexpr UINT kIdcColorLabel = 1091;
constexpr UINT kIdcColor = 1139;
constexpr UINT kIdcSampleGroup = 1073;
constexpr UINT kIdcSample = 1092;

// Shared with the scripted path.
int LogPixelsY(HDC hDC);
// The record's starting size in tenths of a point (12 points when it gives none).
int InitialPointSize(const CHOOSEFONTW& cf);
// False, with the box naming the range shown over hWndBox, when the size is outside the
// record's limits (CF_LIMITSIZE).
bool CheckPointSize(const CHOOSEFONTW& cf, int nPointSize, HWND hWndBox);

// The weight of a style list entry (常规, 倾斜, 粗体, 粗偏斜): the last two are bold; the odd
// ones slant.
constexpr int StyleWeight(int nStyle) { return nStyle >= 2 ? 700 : 400; }
constexpr BYTE StyleItalic(int nStyle) { return static_cast<BYTE>(nStyle & 1); }

// The largest size the window takes, in tenths of a point.
constexpr int kMaxPointSize = 16380;

// Sizes in tenths of a point as the user reads them: "12", "10.5".
CString FormatPointSize(int nPointSize);
// The size typed, in tenths of a point; -1 when the text is not a positive number.
int ParsePointSize(const CString& strText);
// The size in the size field, in tenths of a point: a number of points, or the name of a size
// table entry from nFirstEntry on (五号 is 10.5 points); -1 when it is neither.
int ParseSizeText(const CString& strText, int nFirstEntry);

// The sample: a line of text in the chosen font and colour.
class CFontSample : public CWnd {
public:
    CFontSample() = default;
    CFontSample(const CFontSample&) = delete;
    CFontSample& operator=(const CFontSample&) = delete;

    void SetSample(const LOGFONTW& lf, COLORREF clr);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    LOGFONTW m_lf{};
    COLORREF m_clr = 0;
};

class CFontDialogWindow : public CDialog {
public:
    CFontDialogWindow(const CHOOSEFONTW& cf, HWND hWndOwner);
    CFontDialogWindow(const CFontDialogWindow&) = delete;
    CFontDialogWindow& operator=(const CFontDialogWindow&) = delete;

    // Runs the window modally; IDCANCEL (and nothing else) when it is closed without OK.
    CommonDialogAnswer Run();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFaceSelected();
    void OnFaceEdited();
    void OnStyleSelected();
    void OnStyleEdited();
    void OnSizeSelected();
    void OnSizeEdited();
    void OnEffectChanged();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    struct Face {
        CString strName;
        BYTE nCharSet = DEFAULT_CHARSET;
    };
    // What the user chose; -1 (or an empty face) where a field was left empty.
    struct Choice {
        CString strFace;
        int nFaceItem = -1;
        int nStyle = -1;
        int nPointSize = -1;
    };

    void FillFaces();
    void FillStyles();
    void FillSizes();
    void FillColors();
    void SelectInitialFont();
    // Selects the list item that starts with the edit's text, leaving the text as typed.
    void FollowEdit(UINT nEditId, UINT nListId, bool bExact);
    void CopySelectionToEdit(UINT nListId, UINT nEditId);
    CString ItemText(UINT nEditId) const;
    int SelectedStyle() const;
    COLORREF SelectedColor() const;
    void UpdateSample();
    // A refusal: the box, then the field again with its text selected.
    void Refuse(LPCWSTR pszText, UINT nFocusId);
    bool ReadChoice(Choice& choice);
    void BuildAnswer(const Choice& choice);

    const CHOOSEFONTW& m_cf;
    // The first size table entry listed: the Chinese named sizes come first under the
    // Chinese user interface, else only the point sizes are listed.
    int m_nFirstSizeEntry = 0;
    LOGFONTW m_lfInitial{};
    int m_nInitialStyle = 0;
    CDialogTemplate m_template;
    CFontSample m_wndSample;
    std::vector<Face> m_arrFaces;
    // True while the window itself writes into an edit, whose change it then ignores.
    bool m_bSyncing = false;
    CommonDialogAnswer m_answer;
};

// Runs the font dialog's window for a record (owned by hWndOwner).
CommonDialogAnswer RunFontDialogWindow(HWND hWndOwner, const CHOOSEFONTW& cf);

} // namespace lumora::fontdlg
