#pragma once
// The program's structure element pages over the host's element records: each loads a copy
// of the record with its flags word cleared, edits the copy, and stores the copy with the
// flags of what the user changed. The bond page keeps its line width within 100 mm.

#include "chemistry/structures/CDBondPropertyDlg.h"
#include "chemistry/structures/CDEllipsePropertyDlg.h"
#include "chemistry/structures/CDPointPropertyDlg.h"
#include "chemistry/structures/CDTextPropertyDlg.h"
#include "dialoglib/ChemStructRecords.h"

class CChemBondRecordPage : public CCDBondPropertyDlg {
public:
    void LoadRecord(const BONDATTRIBDATA& record);
    void StoreRecord(BONDATTRIBDATA* pRecord) const;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BONDATTRIBDATA m_record{};
};

class CChemTextRecordPage : public CCDTextPropertyDlg {
public:
    void LoadRecord(const CDTEXTATTRIBDATA& record);
    void StoreRecord(CDTEXTATTRIBDATA* pRecord) const;

private:
    CDTEXTATTRIBDATA m_record{};
};

class CChemPointRecordPage : public CCDPointPropertyDlg {
public:
    void LoadRecord(const CDPOINTATTRIBDATA& record);
    void StoreRecord(CDPOINTATTRIBDATA* pRecord) const;
};

class CChemEllipseRecordPage : public CCDEllipsePropertyDlg {
public:
    void LoadRecord(const CDELLIPSEATTRIBDATA& record);
    void StoreRecord(CDELLIPSEATTRIBDATA* pRecord) const;
};
