#pragma once
// The pages the curves of a board (Bezier curves, freehand lines) share on their sheets: the
// rotation page over a copy of the curve's rotation and the read-only page of its length.

#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"

class CAttribSheetDlg;
class CPgInterface;

class CPgCurveSheet {
public:
    // The length in 1/100 mm.
    CPgCurveSheet(int nRotation, int nLengthHiMetric);
    CPgCurveSheet(const CPgCurveSheet&) = delete;
    CPgCurveSheet& operator=(const CPgCurveSheet&) = delete;

    void AddRotationPage(CAttribSheetDlg* pSheet);
    void AddLengthPage(CAttribSheetDlg* pSheet);
    // After OK: the curve turned about its reference point to the edited rotation.
    void ApplyRotation(CPgInterface* pCurve) const;

private:
    int m_nRotation;
    int m_nLength;
    EDIT_ITEM m_item;
    CPageRotateDlg m_rotatePage;
    CPageCommonReadOnlyEditDlg m_lengthPage;
};
