#pragma once
// The static tables of the effects that animation items can use: names, the choices of their
// option and of their speed, and the order of the effect picker. Keyed by (class, index) as in
// the effect code. Each table fills its name buffers from the string table the first time it
// is asked for, and serves them from there afterwards.
//
// Every accessor that takes a row returns 0 and leaves its output alone for a row outside the
// table, 1 otherwise.

#include "platform/base/WinTypes.h"

class CString;

constexpr int kEffectNameUnits = 32;
constexpr int kEffectTableRows = 200;
constexpr int kEffectOptionRows = 370;
constexpr int kEffectSpeedRows = 989;
constexpr int kEffectPickerRows = 214;

// Option control styles.
constexpr int kOptionStyleChoices = 0;
constexpr int kOptionStyleColour = 1;
constexpr int kOptionStylePreferredColour = 2;
// Option kinds.
constexpr int kOptionKindPlain = 0;
constexpr int kOptionKindNone = 1;
constexpr int kOptionKindSize = 2;
constexpr int kOptionKindColour = 5;
constexpr int kOptionKindFont = 7;
constexpr int kOptionKindRotation = 8;
constexpr int kOptionKindAmount = 10;
// Speed labels.
constexpr UINT kSpeedLabelSpeed = 2102;
constexpr UINT kSpeedLabelDuration = 2108;

struct EffectTableRow {
    DWORD dwClass;
    DWORD dwIndex;
    UINT nNameId;
    WCHAR szName[kEffectNameUnits];
    UINT nOptionLabel;   // 0: no option
    UINT nSpeedLabel;    // 0: no speed
    int nDefaultOption;
    int nDefaultSpeed;
    int nOptionStyle;
    int nSmoothStart;
    int nSmoothEnd;
    int nAutoReverse;
    int nAfterEffect;
};

struct EffectOptionRow {
    DWORD dwClass;
    DWORD dwIndex;
    UINT nNameId;        // 0: the effect has no choices
    WCHAR szName[kEffectNameUnits];
    BYTE bIsValue;       // 1: a numeric amount (size, angle or percentage)
    int nValue;
    int nKind;
};

struct EffectSpeedRow {
    DWORD dwClass;
    DWORD dwIndex;
    UINT nNameId;
    WCHAR szName[kEffectNameUnits];
    int nValue;          // milliseconds, or a duration word
};

struct EffectPickerRow {
    DWORD dwClass;
    DWORD dwSecond;      // the effect index, or a heading's string id
    int nHeading;
};

const EffectTableRow* GetEffectTable(int* pnCount);
const EffectOptionRow* GetEffectOptionTable(int* pnCount);
const EffectSpeedRow* GetEffectSpeedTable(int* pnCount);
const EffectPickerRow* GetEffectPickerList(int* pnCount);

// Rows, -1 when none. A start below 0 counts as 0.
int FindEffect(DWORD dwClass, int nIndex);
int FindEffectOption(int nStart, DWORD dwClass, int nIndex);
int FindEffectSpeed(int nStart, DWORD dwClass, int nIndex);
int FindPickerEntry(int nStart, DWORD dwClass);

int GetEffectOptionStyle(int nRow, int* pnOut);
int CanSmoothStart(int nRow, int* pnOut);
int CanSmoothEnd(int nRow, int* pnOut);
int CanAutoReverse(int nRow, int* pnOut);
int CanAfterEffect(int nRow, int* pnOut);
int GetEffectOptionLabel(int nRow, CString* pstrOut);
int GetEffectSpeedLabel(int nRow, CString* pstrOut);
int GetEffectName(int nRow, CString* pstrOut);

int IsEffectOptionValue(int nRow, int* pnOut);
int GetEffectOptionValue(int nRow, int* pnOut);
int GetEffectOptionKind(int nRow, int* pnOut);
int GetEffectOptionName(int nRow, CString* pstrOut);

int GetEffectSpeedValue(int nRow, int* pnOut);
int GetEffectSpeedName(int nRow, CString* pstrOut);

int GetPickerClass(int nRow, int* pnOut);
int GetPickerSecond(int nRow, int* pnOut);
int IsPickerHeading(int nRow, int* pnOut);
// A heading's text, or the EffectTable name of the row's effect; 0 when that effect is missing.
int GetPickerEntryText(int nRow, CString* pstrOut);
