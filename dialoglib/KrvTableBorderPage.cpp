/*
 * Works out which preset a border record amounts to by comparing its borders with the top border's
 * line. SetBorderRecordWithPreset hands the record to the base page first and then sets the preset
 * and current line, so the derived values are the ones that remain.
 */
#include "dialoglib/KrvTableBorderPage.h"

#include <cstring>

#include "platform/ui/DialogTemplate.h"

namespace krv_table_border_page {

bool IsOn(const TABLEBORDERENTRY& entry) { return entry.nState != kBorderOff && entry.nState != kBorderMissing; }

// On (state 1) with the same line as the top border.
bool IsOnWithLine(const TABLEBORDERENTRY& entry, const LineAttr& line)
{
    // The lines are compared byte for byte, so a difference in any field counts. A state that IsOn
    // accepts but that is not kBorderOn fails here.
    return entry.nState == kBorderOn && std::memcmp(&entry.line, &line, sizeof(LineAttr)) == 0;
}

const CDialogTemplate& KrvBorderPageTemplate()
{
    static const CDialogTemplate t = MakeTableBorderPageTemplate(kKrvBorderLineIds);
    return t;
}

} // namespace krv_table_border_page

CKrvTableBorderPage::CKrvTableBorderPage()
    : CTableAttribBorderPage(&krv_table_border_page::KrvBorderPageTemplate(), kKrvBorderLineIds)
{
    m_nIDTemplate = kKrvBorderPageTemplate;
}

int DerivedBorderPreset(const TABLEBORDERRECORD& record)
{
    using namespace krv_table_border_page;
    bool bAnyOn = false;
    for (int i = 0; i < kTableBorderButtonCount; ++i)
        bAnyOn = bAnyOn || IsOn(record.arrEntries[i]);
    if (!bAnyOn)
        return kPresetNone;
    const LineAttr& top = record.arrEntries[kBorderTop].line;
    // All four outer borders must be on with one line: a left border that is off, or thicker than
    // the top, makes the record custom.
    for (int nEntry : {kBorderTop, kBorderBottom, kBorderLeft, kBorderRight})
        if (!IsOnWithLine(record.arrEntries[nEntry], top))
            return kPresetCustom;
    for (int nEntry : {kBorderDiagonalUp, kBorderDiagonalDown})
        if (IsOn(record.arrEntries[nEntry]))
            return kPresetCustom;
    // Both inner borders must match the top line for the all preset; otherwise the matching outer
    // frame decides and the answer is box.
    const bool bInner = IsOnWithLine(record.arrEntries[kBorderInnerHorizontal], top) &&
                        IsOnWithLine(record.arrEntries[kBorderInnerVertical], top);
    return bInner ? kPresetAll : kPresetBox;
}

void CKrvTableBorderPage::SetBorderRecordWithPreset(const TABLEBORDERRECORD& record)
{
    SetBorderRecord(record);
    m_nPreset = DerivedBorderPreset(record);
    // With no border on, the top entry has no line worth taking over, so the current line stays as
    // it was.
    if (m_nPreset != kPresetNone)
        m_currentLine = record.arrEntries[kBorderTop].line;
}
