#pragma once
// The line page of the object property sheet: colour, width, dash type, ends and compound kind
// of a line style and, when given, the kind, length, angle and ratio of the arrow heads at the
// line's start and end, with a live preview. Edits go into the targets at once; Cancel puts
// the bytes back that were found when the targets were attached.

#include "app/ColourPicker.h"
#include "graphics/LineAttr.h"
#include "graphics/LineStyleCombo.h"
#include "graphics/QLArrow.h"
#include "platform/ui/PropertySheet.h"

class CLineStylePage : public CPropertyPage {
public:
    CLineStylePage();

    // Any of the three may be null. Call before the sheet is shown.
    void Attach(LineAttr* pLine, QLArrow* pStart, QLArrow* pEnd);
    // Copies the kept bytes back over the targets that are present.
    void RestoreTargets();
    // The host a library shows the page for; the width and dash pickers get it too, so that
    // their samples are drawn as the preview's are.
    void SetHost(void* pHost);
    void* GetHost() const { return m_pHost; }

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { RestoreTargets(); }

    // The three choices of the end list.
    enum EndChoice { kEndRound = 0, kEndSquare = 1, kEndHeadless = 2 };

protected:
    void InitLineControls();
    void InitArrowControls();
    void ShowArrowFields(int nArrow);
    void ShowAllFields();
    void ApplyArrowEnabling(int nArrow);
    // Copies the line style over the outline of each present arrow.
    void SyncArrowOutlines();
    void RepaintPreview();
    void DrawPreview(CDC* pDC, const CRect& rcFrame);
    void DrawPreviewHead(CDC* pDC, const QLArrow& head, POINT ptTip, LONG nRotation);
    QLArrow* ArrowOf(int nArrow) const { return nArrow == 0 ? m_pStart : m_pEnd; }

    void OnPaint();
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);
    void OnWidthEdited();
    void OnWidthChosen();
    void OnDashChosen();
    void OnCompoundChosen();
    void OnEndChosen();
    void OnStartKindChosen();
    void OnEndKindChosen();
    void OnArrowFieldChanged(UINT nID);
    void OnFieldLeft(UINT nID);

    void* m_pHost = nullptr;
    LineAttr* m_pLine = nullptr;
    QLArrow* m_pStart = nullptr;
    QLArrow* m_pEnd = nullptr;
    LineAttr m_lineCopy;
    QLArrow m_startCopy;
    QLArrow m_endCopy;
    // Set while the page writes its own fields, so that their change notices are ignored.
    BOOL m_bUpdatingFields = FALSE;

    CColourPicker m_pickerColour;
    CLineWidthComboEx m_comboWidth;
    CLineStyleComboEx m_comboDash;
    CLineMultiComboEx m_comboCompound;
    CLineArrowStyleComboxEx m_comboStartKind;
    CLineArrowStyleComboxEx m_comboEndKind;

    DECLARE_MESSAGE_MAP()
};
