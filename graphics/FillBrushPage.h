#pragma once
// The fill page of the object property sheet: the brush fill of an area (type, style, colour,
// transparency) and, when given, the brush border around it with its thickness, and a
// preview of both. Edits go into the targets at once; Cancel puts back the bytes found when
// the targets were attached.

#include "app/ColourPicker.h"
#include "graphics/FillBrushStyleComboxEx.h"
#include "graphics/FillStyle.h"
#include "platform/ui/PropertySheet.h"

class CDC;

constexpr UINT IDD_FILL_BRUSH_PAGE = 315;
constexpr UINT IDC_FILL_TYPE = 1171;
constexpr UINT IDC_FILL_STYLE = 1172;
constexpr UINT IDC_FILL_COLOUR = 1181;
constexpr UINT IDC_FILL_BACK_COLOUR = 1170;
constexpr UINT IDC_FILL_TRANSPARENT = 1131;
constexpr UINT IDC_BORDER_TYPE = 1204;
constexpr UINT IDC_BORDER_STYLE = 1206;
constexpr UINT IDC_BORDER_COLOUR = 1209;
constexpr UINT IDC_BORDER_BACK_COLOUR = 1203;
constexpr UINT IDC_BORDER_WIDTH = 1207;
constexpr UINT IDC_BORDER_HEIGHT = 1205;
constexpr UINT IDC_BORDER_TRANSPARENT = 1132;
constexpr UINT IDC_FILL_PREVIEW = 1292;

constexpr UINT IDS_FILL_NONE = 33991;
constexpr UINT IDS_FILL_SOLID = 33992;
constexpr UINT IDS_FILL_HATCHED = 33993;

class CFillBrushPage : public CPropertyPage {
public:
    CFillBrushPage();

    // Either may be null. Call before the sheet is shown.
    void Attach(SFillStyle* pFill, SFillBorder* pBorder);

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    // The preview in the rectangle of the preview frame.
    void DrawPreview(CDC* pDC, const CRect& rcFrame) const;

protected:
    void InitFillControls();
    void InitBorderControls();
    void FillTypeList(UINT nID, DWORD nType);
    void ApplyFillTypeEnabling();
    void ApplyBorderTypeEnabling();
    void ShowBorderSize(UINT nID, DWORD nValue);
    void RepaintPreview();

    void OnPaint();
    void OnFillTypeChosen();
    void OnFillStyleChosen();
    void OnBorderTypeChosen();
    void OnBorderStyleChosen();
    void OnBorderSizeEdited(UINT nID);
    void OnBorderSizeLeft(UINT nID);
    void OnFillTransparentClicked();
    void OnBorderTransparentClicked();
    LRESULT OnColourAccepted(WPARAM wParam, LPARAM lParam);

    SFillStyle* m_pFill = nullptr;
    SFillBorder* m_pBorder = nullptr;
    SFillStyle m_fillCopy;
    SFillBorder m_borderCopy;
    // Set while the page writes its own fields, so that their change notices are ignored.
    BOOL m_bUpdatingFields = FALSE;

    CFillBrushStyleComboxEx m_comboFillStyle;
    CFillBrushStyleComboxEx m_comboBorderStyle;
    CColourPicker m_pickerFill;
    CColourPicker m_pickerFillBack;
    CColourPicker m_pickerBorder;
    CColourPicker m_pickerBorderBack;

    DECLARE_MESSAGE_MAP()
};
