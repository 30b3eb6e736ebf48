#pragma once
// The paragraph sheet "段落" and its page "段落和缩进": alignment, indents and spacing of a
// PARAGRAPH_FORMAT, checked while they are typed against the room the paragraph has, with a
// preview. The page writes the record while the user works and reports the touched fields in
// the caller's mask.

#include "platform/ui/PropertySheet.h"
#include "textdialogs/FormatDialogRecords.h"

class CYParagraphFormatNormalPage : public CPropertyPage {
public:
    CYParagraphFormatNormalPage();

    void Bind(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask);
    BOOL OnInitDialog() override;

    // Room the indents always leave for the text, micrometres.
    static constexpr int kLeastTextWidth = 13000;
    // Whether a record's values fit together.
    static BOOL IsRecordValid(const PARAGRAPH_FORMAT& record);
    // Millimetres as text to micrometres, to the nearest.
    static int ReadMicrometres(const CString& str);
    static CString FormatLength(int nMicrometres);

    void DrawPreview(CDC* pDC, const CRect& rcFrame);

    // The line-spacing choices.
    enum LineChoice {
        kLineSingle = 0,
        kLineOneAndHalf,
        kLineDouble,
        kLineAtLeast,
        kLineExactly,
        kLineMultiple,
        kLineGap,
    };

protected:
    void ShowRecord();
    void ShowLength(UINT nID, int nValue);
    void ShowLineValue();
    int* FieldOf(UINT nID);
    void RepaintPreview();

    void OnPaint();
    void OnAlignmentChosen();
    void OnCharAlignmentChosen();
    void OnLengthChanged(UINT nID);
    void OnLengthLeft(UINT nID);
    void OnLineChoice();
    void OnLineValueChanged();
    void OnLineValueLeft();

    PARAGRAPH_FORMAT* m_pRecord = nullptr;
    DWORD* m_pdwMask = nullptr;
    // Set while the page writes its own fields, so that their change notices are ignored.
    BOOL m_bShowing = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CYParagraphFormatSheet : public CPropertySheet {
public:
    CYParagraphFormatSheet(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask);

    CYParagraphFormatNormalPage& GetNormalPage() { return m_pageNormal; }

protected:
    CYParagraphFormatNormalPage m_pageNormal;
};
