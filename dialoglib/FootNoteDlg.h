#pragma once
// The footnote dialogs of a host engine: the settings a note is inserted or renumbered with
// ("脚注和尾注"), and how existing notes are converted ("转换注释"). Each edits the record it is
// pointed at; the export hands it a copy and takes it back after OK.

#include "dialoglib/FootNoteRecords.h"
#include "platform/ui/Dialog.h"

class CFootNoteDlg : public CDialog {
public:
    static constexpr UINT IDD = 13003;

    CFootNoteDlg() : CDialog(IDD) {}

    KRVDLG_FOOTNOTEATTR* m_pAttr = nullptr;

protected:
    BOOL OnInitDialog() override;
    // Enter: the enabled one of Insert and Apply, else nothing.
    void OnOK() override;

private:
    void FillLists();
    void LoadRecord();
    void ShowPositionLists(BOOL bFootNote);
    void StoreAndClose();
    void OnFootNote() { ShowPositionLists(TRUE); }
    void OnEndNote() { ShowPositionLists(FALSE); }
    void OnCustomMarkChanged();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()
};

class CFootNoteConvertDlg : public CDialog {
public:
    static constexpr UINT IDD = 13004;

    CFootNoteConvertDlg() : CDialog(IDD) {}

    KRVDLG_FOOTNOTECONVERTATTR* m_pAttr = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
