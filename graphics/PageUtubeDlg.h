#pragma once
// The fill page of the U-tube apparatus: up to four filled segments of the tube, each from a
// start to an end given as fractions of the tube's length, each with its own fill, and the
// kind of meniscus. Edits go into the attached records at once; Cancel puts back the bytes
// found when they were attached.

#include "graphics/FillStyle.h"
#include "platform/ui/PropertySheet.h"

class CDC;

constexpr UINT IDD_PAGE_UTUBE = 339;
constexpr UINT IDC_UTUBE_FILL_FIRST = 1173;     // four fill buttons
constexpr UINT IDC_UTUBE_END_FIRST = 1177;      // four end edits
constexpr UINT IDC_UTUBE_COUNT = 1182;
constexpr UINT IDC_UTUBE_START_FIRST = 1183;    // four start edits
constexpr UINT IDC_UTUBE_FLAT = 1187;
constexpr UINT IDC_UTUBE_CONVEX = 1188;
constexpr UINT IDC_UTUBE_CONCAVE = 1189;
constexpr UINT IDC_UTUBE_SWATCH_FIRST = 1400;   // four swatches
constexpr int kUtubeSegments = 4;

constexpr int kMeniscusFlat = 0;
constexpr int kMeniscusConvex = 1;
constexpr int kMeniscusConcave = -1;

// The fields of the U-tube record that the page edits, in their order within the record.
struct SUtubeFillFields {
    // Start and end of each segment, fractions 0..1 of the tube's length.
    double arrSegments[kUtubeSegments][2] = {};
    int nMeniscus = kMeniscusFlat;
    // At most 4 once the page has checked it.
    int nFilledSegments = 0;
};

// FIXME: the U-tube apparatus attaches its record's fields and its four segment fills here when
// the physics apparatus lands.
class CPageUtubeDlg : public CPropertyPage {
public:
    CPageUtubeDlg();

    // Remembers both targets and copies their bytes; call before the sheet opens.
    void Attach(SUtubeFillFields* pFields, SFillStyle* pFills);

    BOOL OnInitDialog() override;
    void OnCancel() override;

    void DrawSwatches(CDC* pDC) const;

protected:
    void ShowFields();
    void RepaintSwatches();
    CRect SwatchRect(int nSegment) const;
    double* FieldOf(UINT nID) const;

    void OnPaint();
    void OnValueChanged(UINT nID);
    void OnValueLeft(UINT nID);
    void OnCountChanged();
    void OnCountLeft();
    void OnMeniscus(UINT nID);
    void OnFillButton(UINT nID);

    SUtubeFillFields* m_pFields = nullptr;
    SFillStyle* m_pFills = nullptr;
    SUtubeFillFields m_fieldsCopy;
    SFillStyle m_fillsCopy[kUtubeSegments];
    // Set while the page writes its own fields, so that their change notices are ignored.
    BOOL m_bShowingFields = FALSE;

    DECLARE_MESSAGE_MAP()
};
