#pragma once
// The colours-and-lines page: dash type, width, square ends and colour of one line style. Used
// by the analytic curves and the polyline sheet. Edits go into the target at once; Cancel puts
// the bytes back that were found when the page was made.

#include "graphics/LineAttr.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"

// The dash-type combo of the page: items 25 pixels high, each a sample line or the text of the
// invisible line.
class CStyleBox : public CComboBox {
public:
    void AddValue(int nDashType);
    // The first item of that dash type; nothing changes when none matches.
    void SelectValue(int nDashType);
    // -1 without a selection.
    int GetSelectedValue() const;
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT pMeasureItem) override;

    static constexpr int kItemHeight = 25;
};

// The id under which the dialog library carries the page, made there only by class name.
constexpr UINT IDD_LINE_ATTR_BY_NAME = 186;

class CLineAttrDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CLineAttrDlg)
public:
    // Made by class name: no target; the page edits a line style of its own that starts at the
    // defaults (solid, 0.25 mm, black, square ends), and its "无填充色" check switches the fill
    // controls.
    CLineAttrDlg();
    CLineAttrDlg(LineAttr* pLine, UINT nCaptionId);

    // The line style the page edits: the target's, or its own.
    const LineAttr* GetLine() const { return m_pLine; }

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    void OnCancel() override;

    BOOL m_bSquareEnds = FALSE;

protected:
    void ShowWidth();
    void TakeSelectedDash();

    void OnPaint();
    void OnWidthEdited();
    void OnWidthLeft();
    void OnSquareClicked();
    void OnChangeColour();
    void OnNoFillClicked();
    void EnableFillControls();

    // The page's own line style when it has no target.
    LineAttr m_ownLine;
    BOOL m_bOwnLine = FALSE;
    BOOL m_bNoFill = TRUE;
    LineAttr* m_pLine;
    LineAttr m_lineCopy;
    CStyleBox m_styleBox;
    BOOL m_bUpdatingWidth = FALSE;

    DECLARE_MESSAGE_MAP()
};
