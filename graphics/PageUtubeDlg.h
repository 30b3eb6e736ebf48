#pragma once
// The fill page of the U-tube apparatus: up to four filled segments of the tube, each from a
// start to an end given as fractions of the tube's length, each with its own fill, and the
// kind of meniscus. Edits go into the attached records at once; Cancel puts back the bytes
// found when they were attached.

#include "graphics/FillStyle.h"
#include "graphics/UtubeParam.h"
#include "platform/ui/PropertySheet.h"

class CDC;

constexpr UINT IDD_PAGE_UTUBE = 339;
constexpr UINT IDC_UTUBE_FILL_FIRST = 1173;     // four fill buttons
constexpr UINT IDC_UTUBE_END_FIRST = 1177;      // four end edits
constexpr UINT IDC_UTUBE_COUNT = 1182;
constexpr UINT IDC_UTUBE_START_FIRST = 1183;    // four start edits
constexpr UINT IDC_UTUBE_FLAT = 44200;
constexpr UINT IDC_UTUBE_CONVEX = 44201;
constexpr UINT IDC_UTUBE_CONCAVE = 44202;
constexpr UINT IDC_UTUBE_SWATCH_FIRST = 1400;   // four swatches

// Works on the U-tube's own block and its four liquid fills.
class CPageUtubeDlg : public CPropertyPage {
public:
    CPageUtubeDlg();

    // Remembers both targets and copies the block and the fills in use; call before the sheet
    // opens.
    void Attach(UTUBEPARAM* pParam, SFillStyle* pFills);

    BOOL OnInitDialog() override;
    // The block comes back first; then the fills of the count it brings back.
    void OnCancel() override;

    void DrawSwatches(CDC* pDC) const;

protected:
    void UpdateControls();
    void InvalidateBetweenControls();
    CRect SwatchRect(int nSegment) const;
    double* FieldOf(UINT nID) const;

    void OnPaint();
    void OnValueChanged(UINT nID);
    void OnValueLeft(UINT nID);
    void OnCountChanged();
    void OnCountLeft();
    void OnMeniscus(UINT nID);
    void OnFillButton(UINT nID);

    UTUBEPARAM* m_pParam = nullptr;
    SFillStyle* m_pFills = nullptr;
    UTUBEPARAM m_paramCopy;
    SFillStyle m_fillsCopy[kUtubeSegments];
    // Set while the page writes its own fields, so that their change notices are ignored.
    BOOL m_bShowingFields = FALSE;

    DECLARE_MESSAGE_MAP()
};
