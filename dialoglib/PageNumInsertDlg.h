#pragma once
// "页码": where the page number stands and how it is aligned, with a preview of one or two
// facing pages, and the format behind its button. Works on a copy of the host's record: a
// format confirmed in the format dialog stays in the copy, and only this dialog's OK hands
// the copy back.

#include "dialoglib/PageNumRecords.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"

class CPageNumInsertDlg : public CDialog {
public:
    static constexpr UINT IDD = 481;

    explicit CPageNumInsertDlg(const KRVDLG_PAGENUMINSERT_PARAM& param, CWnd* pParent = nullptr);

    KRVDLG_PAGENUMINSERT_PARAM m_param;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnPaint();
    void OnPlaceChanged();
    void OnFormat();

    CImageList m_pages;

    DECLARE_MESSAGE_MAP()
};
