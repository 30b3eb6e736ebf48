#pragma once
// The settings page of the table property sheet (template 425, "表格设置"): the default cell
// margins and the cell spacing, in hundredths of a millimetre. It edits its own copy of the
// record; the caller fills it before the sheet shows and reads it after OK.

#include "platform/ui/PropertySheet.h"

struct TABLENORMALRECORD {
    int nLeftMargin = 0;
    int nTopMargin = 0;
    int nRightMargin = 0;
    int nBottomMargin = 0;
    int bSpacingAllowed = 0;
    int nSpacing = 0;
};
static_assert(sizeof(TABLENORMALRECORD) == 24, "the settings record is six int32");

constexpr UINT kIddTableNormalPage = 425;
constexpr UINT kIdcNormalTop = 44050;
constexpr UINT kIdcNormalBottom = 44051;
constexpr UINT kIdcNormalLeft = 44052;
constexpr UINT kIdcNormalRight = 44053;
constexpr UINT kIdcNormalSpacing = 44054;
constexpr UINT kIdcNormalSpacingAllowed = 44150;

class CTableAttribNormalPage : public CPropertyPage {
public:
    CTableAttribNormalPage();

    void SetNormalRecord(const TABLENORMALRECORD& record) { m_record = record; }
    void GetNormalRecord(TABLENORMALRECORD* pRecord) const { *pRecord = m_record; }

    BOOL OnInitDialog() override;

protected:
    int* FieldOf(UINT nID);
    void ShowLength(UINT nID);
    void OnLengthLeft(UINT nID);
    void OnSpacingAllowedClicked();

    TABLENORMALRECORD m_record;

    DECLARE_MESSAGE_MAP()
};
