#pragma once
// The insert number dialog "数字": a number typed by the user, written in one of thirteen
// numbering styles (digits, letters, Roman numerals, stems and branches, Chinese numerals,
// enclosed numbers) for the editor to insert at the caret.

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

constexpr UINT IDD_INSERT_NUMBER = 123;
constexpr UINT IDC_INSERT_NUMBER_STYLES = 1329;
constexpr UINT IDC_INSERT_NUMBER_VALUE = 1163;
constexpr int kInsertNumberStyles = 13;

class CInsertNumberDlg : public CDialog {
public:
    explicit CInsertNumberDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The value in the style selected in the list.
    CString FormatInsertNumber(int nValue) const;
    // The value in a style of the list, by its index.
    static CString FormatInStyle(int nValue, int nStyle);
    // The Chinese numerals of one group of at most four digits (plain when nPlain is nonzero,
    // else financial); empty for 0 and for 10000 or more.
    static CString FormatChineseGroup(int nValue, int nPlain);
    // The number field's text as a signed 32-bit number; anything else, empty included, is 0.
    static int ParseNumberValue(const CString& strText);

    const CString& GetResult() const { return m_strResult; }

protected:
    void OnStyleDoubleClicked();
    int GetSelectedStyle() const;

    CString m_strResult;

    DECLARE_MESSAGE_MAP()
};

// Runs the dialog modally: the text of the number on OK, else an empty text.
CString RunInsertNumberDialog();
