#pragma once
// The arrow page: one arrow head on its own (kind, length, angle, ratio) with its colour and,
// for the open kinds, the outline it is stroked with, and a preview. Edits go into the target
// at once; Cancel puts back the bytes found when the target was attached. Without a target
// the page shows its controls disabled and writes nothing.

#include "app/ColourPicker.h"
#include "graphics/LineStyleCombo.h"
#include "graphics/QLArrow.h"
#include "platform/ui/PropertySheet.h"

class CDC;

constexpr UINT IDD_PAGE_ARROW = 330;
constexpr UINT IDC_ARROW_KIND = 1293;
constexpr UINT IDC_ARROW_LENGTH = 1098;
constexpr UINT IDC_ARROW_ANGLE = 1096;
constexpr UINT IDC_ARROW_RATIO = 1097;
constexpr UINT IDC_ARROW_COLOUR = 1295;
constexpr UINT IDC_ARROW_OUTLINE_WIDTH = 1298;
constexpr UINT IDC_ARROW_OUTLINE_DASH = 1296;
constexpr UINT IDC_ARROW_OUTLINE_END = 1297;
constexpr UINT IDC_ARROW_OUTLINE_GROUP = 1300;
constexpr UINT IDC_ARROW_PREVIEW = 1292;

class CPageArrowDlg : public CPropertyPage {
public:
    CPageArrowDlg();

    // Remembers the head and copies it; call before the page is shown.
    void Attach(QLArrow* pHead);
    // Copies the kept bytes back over the target.
    void RestoreTarget();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { RestoreTarget(); }

    void DrawPreview(CDC* pDC, const CRect& rcFrame) const;

    // The two choices of the end list.
    enum EndChoice { kEndRound = 0, kEndSquare = 1 };

protected:
    void FillLists();
    void ShowTarget();
    void ShowFields();
    void ShowOutlineWidth();
    void ApplyKindEnabling();
    void SetSampleColours(COLORREF crColour);
    void RepaintPreview();

    void OnPaint();
    void OnKindChosen();
    void OnFieldChanged(UINT nID);
    void OnFieldLeft(UINT nID);
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);
    void OnWidthEdited();
    void OnWidthChosen();
    void OnDashChosen();
    void OnEndChosen();

    QLArrow* m_pHead = nullptr;
    QLArrow m_headCopy;
    // Set while the page writes its own fields, so that their change notices are ignored.
    BOOL m_bUpdatingFields = FALSE;

    CLineArrowStyleComboxEx m_comboKind;
    CLineWidthComboEx m_comboWidth;
    CLineStyleComboEx m_comboDash;
    CColourPicker m_pickerColour;

    DECLARE_MESSAGE_MAP()
};
