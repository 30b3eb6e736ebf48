#pragma once
// The seven dictionary functions that the dialog library edits the pinyin dictionary through,
// and the choice of a character's reading for the view's pinyin commands, which asks the
// dialog library to pick among several readings or to add a missing one.

#include "dialoglib/HostCallbacks.h"
#include "text/PinYinDictionary.h"

extern "C" {
int PinYinGetCount();
int PinYinIsLeadByte(int nCode);
int PinYinInsert(WCHAR wChar, const WCHAR* pszPinYin);
int PinYinModify(int nIndex, WCHAR wChar, const WCHAR* pszPinYin);
void PinYinDelete(int nIndex);
int PinYinFind(WCHAR wChar, int* pnCount);
int PinYinGetEntry(int nIndex, WCHAR* pwChar, WCHAR* pszPinYin, int nLength);
}

const PinYinInterface* GetPinYinInterface();

// The two dialogs of the dialog library that the choice uses.
using PFN_KRVDLGSelectPinYin_C = int (*)(PINYINNODE* pCandidates, int nCount, int* pnIndex);
using PFN_KRVDLGGetPinYinByManager_C = int (*)(WCHAR wChar, WCHAR* pszOut, int nLength);

// Resolves an export of the dialog library by name; null when it cannot be bound. The editing
// view's command handlers install the library manager as the resolver; until one is installed
// no dialog can be bound, so a character with several readings or none gets no reading, as
// when the export is missing.
using PinYinExportResolver = void* (*)(const char* pszExport);
void SetPinYinExportResolver(PinYinExportResolver pfnResolver);

// Whether the choice asks at all: the ranges of Korean, CJK and compatibility characters.
BOOL IsPinYinCandidateChar(WCHAR wChar);
// Sets pNode's pinyin for pNode->wChar; 1 when a reading was set, else 0 (the pinyin empty
// for a character that is not Chinese).
int GetPinYinOfChar(PINYINNODE* pNode);
