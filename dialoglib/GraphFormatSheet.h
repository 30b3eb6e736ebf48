#pragma once
// The picture format sheet "设置对象排版格式" of a host engine's picture or drawing: how it sits
// in its text (the wrapping style), its distances to the wrapped text, the baseline distance
// of an object in a line, and whether it moves with the text. One page, "版式".

#include <cstddef>

#include "platform/ui/ImageList.h"
#include "platform/ui/PropertySheet.h"

// The host's record: the library owns the fields named here; every other byte is the host's.
// Lengths in thousandths of a millimetre, rotation in thousandths of a degree.
struct GRAPH_FORMAT {
    int moveWithText;      // 1: the object moves with the text
    BYTE hostBytes4[4];
    int baselineDistance;  // baseline to the object's lower edge, the one distance of mode 1
    int wrapLeft;
    int wrapRight;
    int wrapTop;
    int wrapBottom;
    int height;
    int width;
    int rotation;
    int outlineWidth;
    COLORREF outlineColor;
    COLORREF fillColor;
    BYTE hostBytes52[72];
    BYTE wrapStyle;        // 0..6, kGraphWrap*
    BYTE hostBytes125[7];
    int outlineDash;       // index into the twelve line styles
};
static_assert(sizeof(GRAPH_FORMAT) == 136);
static_assert(offsetof(GRAPH_FORMAT, baselineDistance) == 8);
static_assert(offsetof(GRAPH_FORMAT, wrapBottom) == 24);
static_assert(offsetof(GRAPH_FORMAT, fillColor) == 48);
static_assert(offsetof(GRAPH_FORMAT, wrapStyle) == 124);
static_assert(offsetof(GRAPH_FORMAT, outlineDash) == 132);

constexpr UINT IDD_GRAPH_FORMAT_LAYOUT = 296;
constexpr UINT IDC_GRAPH_LEFT = 1360;
constexpr UINT IDC_GRAPH_RIGHT = 1361;
constexpr UINT IDC_GRAPH_TOP = 1362;
constexpr UINT IDC_GRAPH_BOTTOM = 1359;
constexpr UINT IDC_GRAPH_BASELINE = 1250;
constexpr UINT IDC_GRAPH_MOVE_WITH_TEXT = 1253;
constexpr UINT IDC_GRAPH_WRAP_FIRST = 1370;
constexpr UINT IDC_GRAPH_WRAP_LAST = 1376;
// The seven wrapping pictures: bitmap 297, 34 x 34 each, image i the picture of style i.
constexpr UINT IDB_GRAPH_WRAP_STYLES = 297;
constexpr int kGraphWrapImageSize = 34;
constexpr int kGraphWrapStyles = 7;

// The mode that locks the wrapping choice: only the baseline distance can be edited.
constexpr int kGraphFormatLocked = 1;

UINT GraphWrapPictureId(int nStyle);
LPCWSTR GraphWrapCaption(int nStyle);
// The style of a picture control; -1 for any other id.
int GraphWrapStyleOf(UINT nId);

// Edits a working copy of the record's own fields; the export copies them in and out.
class CYGraphFormatCincturePage : public CPropertyPage {
public:
    CYGraphFormatCincturePage(GRAPH_FORMAT* pFormat, int nMode);

    BOOL OnInitDialog() override;
    // The distances are read once more when the page is confirmed and when it goes.
    void OnOK() override { ReadDistances(); }
    void OnDestroy();

protected:
    void ShowDistances();
    void ReadDistances();
    void OnDistanceLeft(UINT nId);
    void OnWrapClicked(UINT nId);
    void OnMoveWithTextClicked();
    void OnPaint();
    void PaintWrapPicture(CDC* pDC, int nStyle);
    int* FieldOf(UINT nId);

    GRAPH_FORMAT* m_pFormat;
    int m_nMode;
    CImageList m_images;
    // Distances are read into the record when the page goes, once.
    BOOL m_bRead = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CYGraphFormatSheet : public CPropertySheet {
public:
    CYGraphFormatSheet(GRAPH_FORMAT* pFormat, int nMode);

    CYGraphFormatCincturePage m_pageCincture;
};

const CDialogTemplate& GraphFormatTemplate();
