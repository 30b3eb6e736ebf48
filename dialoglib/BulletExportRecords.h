#pragma once
// The record of the paragraph bullet export, shared with the host engine: the host's level and
// list (both host-owned) and the kind, in the engine's order with 8-byte pointers. In the
// host's number formats the number of level n is the single code unit n (1 to 9).

#include <cstddef>

#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/ListStyleRecords.h"

// Kinds of the record, in and out.
constexpr int kParaBulletSymbol = 0;
constexpr int kParaBulletNumber = 1;
constexpr int kParaBulletMultiLevel = 2;

struct KRVDLG_GETPARABULLETATTR {
    int nUnused;
    LISTLEVEL* pLevel;
    LISTSTYLE* pList;
    int nKind;
};
static_assert(offsetof(KRVDLG_GETPARABULLETATTR, pLevel) == 8);
static_assert(offsetof(KRVDLG_GETPARABULLETATTR, pList) == 16);
static_assert(offsetof(KRVDLG_GETPARABULLETATTR, nKind) == 24);
static_assert(sizeof(KRVDLG_GETPARABULLETATTR) == 32);

// A host format as the sheet gave it back: the host's own text when the sheet's form of both
// is the same (an unchanged format keeps its exact code units, a literal "%1" included), else
// the sheet's. nLast is the highest level number the conversion touches.
CString KeepHostListFormat(const CString& strHost, const CString& strReturned, int nLast);
// The same over a whole level and a whole list.
void KeepHostLevelFormat(const LISTLEVEL& host, LISTLEVEL& returned);
void KeepHostListFormats(const LISTSTYLE& host, LISTSTYLE& returned);

// The library's list-style page and dialog (13010, 13011), multi-level page and customise
// dialog (13012, 13013): previews on 44000 and 44001, the no-list cell 44000 with the presets
// on 44001..44007, and a plain format button 44100.
constexpr BulletDialogLayout kOrvaneBulletLayout{13010, 13011, 13012, 13013, 44000, 44001, 44000, 44100};
