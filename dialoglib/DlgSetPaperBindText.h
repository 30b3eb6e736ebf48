#pragma once
// "设置文本区内容": one entry of the binding area's list, edited on a copy: its description,
// the length of the blank after it in whole millimetres, or a line break in its place.

#include "dialoglib/PaperBindRecords.h"
#include "platform/ui/Dialog.h"

class CDlgSetPaperBindText : public CDialog {
public:
    static constexpr UINT IDD = 381;
    // The text field holds at most this many characters.
    static constexpr int kMostTextChars = 254;
    // Whole millimetres that still fit the 16-bit length once multiplied by 100.
    static constexpr int kMostBlankMm = 655;

    explicit CDlgSetPaperBindText(const PAPERBIND_ITEM& item, CWnd* pParent = nullptr);

    // After OK: the edited entry, its length in 1/100 mm again.
    PAPERBIND_ITEM m_item;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void EnableEdits();
    void OnLineBreak();
    void OnTextLeft();
    void OnLengthLeft();

    // The blank length in whole millimetres while the dialog is open.
    int m_nBlankMm = 0;

    DECLARE_MESSAGE_MAP()
};
