#pragma once
// The font page of the font sheet: both faces, style, size, colour, underline kind, emphasis
// mark, over-decoration and strike-out of a FONTSTRUCT, with a live preview. Every change
// goes into the record at once and sets its bit in the record's change mask.

#include "app/ColourPicker.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/FormatDialogRecords.h"
#include "textdialogs/YFontCombo.h"
#include "textdialogs/YImageListComboEx.h"

class CYFontDlgEx : public CPropertyPage {
public:
    CYFontDlgEx();

    // The record the page edits; before the sheet opens.
    void SetFontStruct(FONTSTRUCT* pRecord) { m_pRecord = pRecord; }
    BOOL OnInitDialog() override;

    // The preview's sample: the Chinese part only under an East-Asian user interface.
    static CString GetAsianSample();
    // Another text for the preview's Chinese sample, by string id; 0 shows none.
    void SetAsianSampleId(UINT nStringId) { m_nAsianSampleId = static_cast<int>(nStringId); }
    CString GetPreviewAsianSample() const;
    // The character set the East-Asian face list is enumerated with, instead of the user
    // interface's; DEFAULT_CHARSET lists the faces of every set.
    void SetAsianCharSet(BYTE nCharSet) { m_nAsianCharSet = nCharSet; }
    // The underline-kind and over-decoration strips from bitmaps of other ids; before the page
    // is created.
    void SetStripBitmaps(UINT nUnderlineKinds, UINT nOverMarks)
    {
        m_comboUnderline.SetStrip(nUnderlineKinds);
        m_comboOverMark.SetStrip(nOverMarks);
    }
    static const WCHAR kWesternSample[];

    // Draws the preview into the frame (client coordinates of the page).
    void DrawPreview(CDC* pDC, const CRect& rcFrame);

protected:
    void InitLists();
    void ShowRecord();
    void Touch(DWORD dwMask, BOOL bRedraw = TRUE);
    void RepaintPreview();

    void OnPaint();
    void OnWesternFaceChosen();
    void OnAsianFaceChosen();
    void OnStyleChosen();
    void OnSizeChosen();
    void OnSizeLeft();
    void OnUnderlineChosen();
    void OnEmphasisChosen();
    void OnOverMarkChosen();
    void OnStrikeOutClicked();
    LRESULT OnColourPicked(WPARAM wParam, LPARAM lParam);

    FONTSTRUCT* m_pRecord = nullptr;
    // -1: the program's own sample.
    int m_nAsianSampleId = -1;
    // -1: the user interface's character set.
    int m_nAsianCharSet = -1;
    CYFontCombo m_comboWestern;
    CYFontCombo m_comboAsian;
    CColourPicker m_pickerColour;
    CYImageListComboEx m_comboUnderline;
    CYImageListComboEx m_comboOverMark;

    DECLARE_MESSAGE_MAP()
};
