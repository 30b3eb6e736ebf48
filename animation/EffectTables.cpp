/*
 * Keeps the effect, option, speed and picker tables in global arrays and answers questions about
 * them by row number. A getter fills its table on the first call, and the searches and row readers
 * go through that getter, so callers need no set-up call. A search gives a row number or -1; the
 * readers take that number, return 0 for a row outside the filled part, and put the value in the
 * out parameter. Names are loaded once with the table, labels and headings at each request.
 */
#include "animation/EffectTables.h"

#include <algorithm>

#include "animation/EffectTableData.h"
#include "platform/base/String.h"

namespace effect_tables {

EffectTableRow g_effects[kEffectTableRows];
EffectOptionRow g_options[kEffectOptionRows];
EffectSpeedRow g_speeds[kEffectSpeedRows];
EffectPickerRow g_picker[kEffectPickerRows];
int g_nEffects = 0;
int g_nOptions = 0;
int g_nSpeeds = 0;
int g_nPicker = 0;
// Flags rather than counts, so a fill that writes no rows is not repeated.
bool g_bEffectsReady = false;
bool g_bOptionsReady = false;
bool g_bSpeedsReady = false;

// The text of a string id, cut to 31 units and terminated; id 0 leaves the buffer empty.
void FillName(WCHAR (&szName)[kEffectNameUnits], UINT nId)
{
    szName[0] = 0;
    if (nId == 0)
        return;
    CString str;
    str.LoadString(nId);
    const int nUnits = std::min(str.GetLength(), kEffectNameUnits - 1);
    for (int i = 0; i < nUnits; ++i)
        szName[i] = str[i];
    szName[nUnits] = 0;
}

CString LabelText(UINT nId)
{
    CString str;
    if (nId != 0)
        str.LoadString(nId);
    return str;
}

template <typename Row>
void FillNames(Row* pRows, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        FillName(pRows[i].szName, pRows[i].nNameId);
}

// Checks against the filled count, not the array size, so zeroed rows behind it stay out of reach.
// A -1 from a search becomes null here, which lets callers pass search results on unchecked. The
// three functions below work alike.
const EffectTableRow* EffectRow(int nRow)
{
    GetEffectTable(nullptr);
    return nRow >= 0 && nRow < g_nEffects ? &g_effects[nRow] : nullptr;
}

const EffectOptionRow* OptionRow(int nRow)
{
    GetEffectOptionTable(nullptr);
    return nRow >= 0 && nRow < g_nOptions ? &g_options[nRow] : nullptr;
}

const EffectSpeedRow* SpeedRow(int nRow)
{
    GetEffectSpeedTable(nullptr);
    return nRow >= 0 && nRow < g_nSpeeds ? &g_speeds[nRow] : nullptr;
}

const EffectPickerRow* PickerRow(int nRow)
{
    GetEffectPickerList(nullptr);
    return nRow >= 0 && nRow < g_nPicker ? &g_picker[nRow] : nullptr;
}

// Compares the class whole, without a mask: emphasis 3 is found as 0x1000 and 3, not by the code
// 0x1003. To walk several rows of one effect, start again one past the last hit: with hits at 4
// and 5, a start of 0 gives 4, 5 gives 5 and 6 gives -1. A negative start counts as 0.
template <typename Row>
int FindFrom(const Row* pRows, int nCount, int nStart, DWORD dwClass, int nIndex)
{
    for (int i = std::max(nStart, 0); i < nCount; ++i) {
        if (pRows[i].dwClass == dwClass && pRows[i].dwIndex == static_cast<DWORD>(nIndex))
            return i;
    }
    return -1;
}

// Field is a pointer to a member, so one body serves columns of different types. The result 1 says
// that the row exists, not that the value is set; without a row *pnOut keeps its old value.
template <typename Row, typename Field>
int ReadInt(const Row* pRow, Field field, int* pnOut)
{
    if (pRow == nullptr)
        return 0;
    *pnOut = static_cast<int>(pRow->*field);
    return 1;
}

template <typename Row>
int ReadName(const Row* pRow, CString* pstrOut)
{
    if (pRow == nullptr)
        return 0;
    *pstrOut = CString(pRow->szName);
    return 1;
}

} // namespace effect_tables


const EffectTableRow* GetEffectTable(int* pnCount)
{
    if (!effect_tables::g_bEffectsReady) {
        // Set before the fill, so a call that came back here during it would return the table as
        // it stands instead of starting over.
        effect_tables::g_bEffectsReady = true;
        effect_tables::g_nEffects = FillEffectTableRows(effect_tables::g_effects, kEffectTableRows);
        effect_tables::FillNames(effect_tables::g_effects, effect_tables::g_nEffects);
    }
    if (pnCount != nullptr)
        *pnCount = effect_tables::g_nEffects;
    return effect_tables::g_effects;
}

const EffectOptionRow* GetEffectOptionTable(int* pnCount)
{
    if (!effect_tables::g_bOptionsReady) {
        effect_tables::g_bOptionsReady = true;
        effect_tables::g_nOptions = FillEffectOptionRows(effect_tables::g_options, kEffectOptionRows);
        effect_tables::FillNames(effect_tables::g_options, effect_tables::g_nOptions);
    }
    if (pnCount != nullptr)
        *pnCount = effect_tables::g_nOptions;
    return effect_tables::g_options;
}

const EffectSpeedRow* GetEffectSpeedTable(int* pnCount)
{
    if (!effect_tables::g_bSpeedsReady) {
        effect_tables::g_bSpeedsReady = true;
        effect_tables::g_nSpeeds = FillEffectSpeedRows(effect_tables::g_speeds, kEffectSpeedRows);
        effect_tables::FillNames(effect_tables::g_speeds, effect_tables::g_nSpeeds);
    }
    if (pnCount != nullptr)
        *pnCount = effect_tables::g_nSpeeds;
    return effect_tables::g_speeds;
}

const EffectPickerRow* GetEffectPickerList(int* pnCount)
{
    // The count doubles as the flag. There are no names to load, as a picker row holds ids and
    // GetPickerEntryText looks the text up.
    if (effect_tables::g_nPicker == 0)
        effect_tables::g_nPicker = FillEffectPickerRows(effect_tables::g_picker, kEffectPickerRows);
    if (pnCount != nullptr)
        *pnCount = effect_tables::g_nPicker;
    return effect_tables::g_picker;
}

int FindEffect(DWORD dwClass, int nIndex)
{
    GetEffectTable(nullptr);
    return effect_tables::FindFrom(effect_tables::g_effects, effect_tables::g_nEffects, 0, dwClass, nIndex);
}

int FindEffectOption(int nStart, DWORD dwClass, int nIndex)
{
    GetEffectOptionTable(nullptr);
    return effect_tables::FindFrom(effect_tables::g_options, effect_tables::g_nOptions, nStart, dwClass, nIndex);
}

int FindEffectSpeed(int nStart, DWORD dwClass, int nIndex)
{
    GetEffectSpeedTable(nullptr);
    return effect_tables::FindFrom(effect_tables::g_speeds, effect_tables::g_nSpeeds, nStart, dwClass, nIndex);
}

// With the picker filled, 4 headings and 52 entrances come before the exits, so a search for
// kEffectExit from 0 gives row 56, the heading of its first group.
int FindPickerEntry(int nStart, DWORD dwClass)
{
    GetEffectPickerList(nullptr);
    for (int i = std::max(nStart, 0); i < effect_tables::g_nPicker; ++i) {
        if (effect_tables::g_picker[i].dwClass == dwClass)
            return i;
    }
    return -1;
}

int GetEffectOptionStyle(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::EffectRow(nRow), &EffectTableRow::nOptionStyle, pnOut); }
// The answer is in *pnOut, not in the result: for entrance 12, row 11, both are 1; for entrance 5,
// row 4, the result is 1 and *pnOut is 0.
int CanSmoothStart(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::EffectRow(nRow), &EffectTableRow::nSmoothStart, pnOut); }
int CanSmoothEnd(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::EffectRow(nRow), &EffectTableRow::nSmoothEnd, pnOut); }
int CanAutoReverse(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::EffectRow(nRow), &EffectTableRow::nAutoReverse, pnOut); }
int CanAfterEffect(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::EffectRow(nRow), &EffectTableRow::nAfterEffect, pnOut); }

// An effect without an option, such as entrance 2, has label id 0 and gives 1 with an empty
// string.
int GetEffectOptionLabel(int nRow, CString* pstrOut)
{
    const EffectTableRow* pRow = effect_tables::EffectRow(nRow);
    if (pRow == nullptr)
        return 0;
    *pstrOut = effect_tables::LabelText(pRow->nOptionLabel);
    return 1;
}

int GetEffectSpeedLabel(int nRow, CString* pstrOut)
{
    const EffectTableRow* pRow = effect_tables::EffectRow(nRow);
    if (pRow == nullptr)
        return 0;
    *pstrOut = effect_tables::LabelText(pRow->nSpeedLabel);
    return 1;
}

int GetEffectName(int nRow, CString* pstrOut) { return effect_tables::ReadName(effect_tables::EffectRow(nRow), pstrOut); }

int IsEffectOptionValue(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::OptionRow(nRow), &EffectOptionRow::bIsValue, pnOut); }
int GetEffectOptionValue(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::OptionRow(nRow), &EffectOptionRow::nValue, pnOut); }
int GetEffectOptionKind(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::OptionRow(nRow), &EffectOptionRow::nKind, pnOut); }
int GetEffectOptionName(int nRow, CString* pstrOut) { return effect_tables::ReadName(effect_tables::OptionRow(nRow), pstrOut); }

int GetEffectSpeedValue(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::SpeedRow(nRow), &EffectSpeedRow::nValue, pnOut); }
int GetEffectSpeedName(int nRow, CString* pstrOut) { return effect_tables::ReadName(effect_tables::SpeedRow(nRow), pstrOut); }

int GetPickerClass(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::PickerRow(nRow), &EffectPickerRow::dwClass, pnOut); }
int GetPickerSecond(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::PickerRow(nRow), &EffectPickerRow::dwSecond, pnOut); }
int IsPickerHeading(int nRow, int* pnOut) { return effect_tables::ReadInt(effect_tables::PickerRow(nRow), &EffectPickerRow::nHeading, pnOut); }

int GetPickerEntryText(int nRow, CString* pstrOut)
{
    const EffectPickerRow* pRow = effect_tables::PickerRow(nRow);
    if (pRow == nullptr)
        return 0;
    if (pRow->nHeading) {
        *pstrOut = effect_tables::LabelText(pRow->dwSecond);
        return 1;
    }
    // Picker row 21 holds entrance 20, which is effect row 19. For an effect without a row,
    // FindEffect's -1 makes GetEffectName return 0.
    return GetEffectName(FindEffect(pRow->dwClass, static_cast<int>(pRow->dwSecond)), pstrOut);
}
