#pragma once
// The move, rotate and scale dialogs: each edits its own fields of one TRANSFORMPARAM record
// and carries the others through. A quantity is fixed (typed here) or marked (taken later from
// the host's marks on the page); a move may also be given by marks alone.

#include "legacydialogs/VarnetRecords.h"
#include "platform/ui/Dialog.h"

constexpr UINT kTransformMoveTemplate = 221;
constexpr UINT kTransformRotateTemplate = 222;
constexpr UINT kTransformScaleTemplate = 223;

// The record a transform dialog edits, copied in before it opens and out after OK.
class CTransformDlg : public CDialog {
public:
    CTransformDlg(UINT nIDTemplate, CWnd* pParent);

    // False, with nothing copied, for a null record.
    bool CopyIn(const TRANSFORMPARAM* pRecord);
    bool CopyOut(TRANSFORMPARAM* pRecord) const;
    const TRANSFORMPARAM& GetRecord() const { return m_record; }

protected:
    void Check(UINT nID, BOOL bChecked);
    void Enable(UINT nID, BOOL bEnable);
    void ShowNumber(UINT nID, double d);
    // The edit's number, 0 for a negative one or none.
    double ReadNotNegative(UINT nID);
    void SetSpinRanges(UINT nFirst, UINT nLast);

    TRANSFORMPARAM m_record{};
};

class CTransformMoveDlg : public CTransformDlg {
public:
    explicit CTransformMoveDlg(CWnd* pParent = nullptr) : CTransformDlg(kTransformMoveTemplate, pParent) {}
    BOOL OnInitDialog() override;

protected:
    void OnCoordinatesClicked(UINT nID);
    void OnDistanceClicked(UINT nID);
    void OnVerticalClicked(UINT nID);
    void OnAngleClicked(UINT nID);
    void OnDistanceLeft();
    void OnVerticalLeft();
    void OnAngleLeft();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyCoordinateMode();
};

class CTransformRotateDlg : public CTransformDlg {
public:
    explicit CTransformRotateDlg(CWnd* pParent = nullptr) : CTransformDlg(kTransformRotateTemplate, pParent) {}
    BOOL OnInitDialog() override;

protected:
    void OnModeClicked(UINT nID);
    void OnAngleLeft();
    DECLARE_MESSAGE_MAP()
};

class CTransformScaleDlg : public CTransformDlg {
public:
    explicit CTransformScaleDlg(CWnd* pParent = nullptr) : CTransformDlg(kTransformScaleTemplate, pParent) {}
    BOOL OnInitDialog() override;

protected:
    void OnModeClicked(UINT nID);
    void OnFirstLeft();
    void OnSecondLeft();
    DECLARE_MESSAGE_MAP()
};
