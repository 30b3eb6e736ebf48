#pragma once
// "页码格式": the page number's format, and for a caller that allows it whether the numbering
// continues from the previous section or starts at a given number. OK writes the record it was
// given and marks it confirmed; Cancel leaves it.

#include "dialoglib/PageNumRecords.h"
#include "platform/ui/Dialog.h"

constexpr int kPageNumFormatCount = 13;
// The format list's texts; the stored value is the index.
extern const char16_t* const kPageNumFormatTexts[kPageNumFormatCount];

class CPageNumFormatDlg : public CDialog {
public:
    static constexpr UINT IDD = 480;

    explicit CPageNumFormatDlg(KRVDLG_PAGENUMFORMAT_PARAM& param, CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void EnableStartNumber();
    void OnRadio();

    KRVDLG_PAGENUMFORMAT_PARAM& m_param;

    DECLARE_MESSAGE_MAP()
};
