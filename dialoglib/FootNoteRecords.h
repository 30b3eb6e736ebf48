#pragma once
// The footnote settings and the note conversion choice a host engine hands the footnote
// dialogs, byte for byte as the host lays them out.

#include <cstddef>

#include "platform/base/WinTypes.h"

constexpr int kFootNoteMarkChars = 257;
// The custom mark the dialog stores: at most this many characters and a terminator.
constexpr int kFootNoteMarkStored = 254;

// Note types and positions.
enum : BYTE {
    kFootNoteAtPageBottom = 0,
    kFootNoteBelowText = 1,
    kEndNoteAtSectionEnd = 2,
    kEndNoteAtDocumentEnd = 3,
};

struct KRVDLG_FOOTNOTEATTR {
    DWORD dwHost;                        // the host's; neither read nor written
    BYTE byType;                         // a note type and position above
    BYTE byUnused;
    WCHAR szCustomMark[kFootNoteMarkChars];  // empty when the notes are numbered
    int nApplyTo;                        // 0 the whole document, 1 this section
    int nMode;                           // 0 inserting (Apply disabled), else applying (Insert disabled)
    BYTE byNumbering;                    // 0 continuous, 1 restart each page, 2 restart each section
    BYTE byNumberFormat;                 // index 0 .. 12 of the format list
    BYTE abUnused1[2];
    int nStartNumber;
    BYTE abUnused2[12];
};
static_assert(sizeof(KRVDLG_FOOTNOTEATTR) == 548);
static_assert(offsetof(KRVDLG_FOOTNOTEATTR, byType) == 4 && offsetof(KRVDLG_FOOTNOTEATTR, szCustomMark) == 6);
static_assert(offsetof(KRVDLG_FOOTNOTEATTR, nApplyTo) == 520 && offsetof(KRVDLG_FOOTNOTEATTR, nMode) == 524);
static_assert(offsetof(KRVDLG_FOOTNOTEATTR, byNumbering) == 528 && offsetof(KRVDLG_FOOTNOTEATTR, byNumberFormat) == 529);
static_assert(offsetof(KRVDLG_FOOTNOTEATTR, nStartNumber) == 532 && offsetof(KRVDLG_FOOTNOTEATTR, abUnused2) == 536);

struct KRVDLG_FOOTNOTECONVERTATTR {
    int nHost;               // the host's; neither read nor written
    int bFootToEnd;          // non-zero: footnotes to endnotes may be chosen
    int bEndToFoot;          // non-zero: endnotes to footnotes may be chosen
    int bSwap;               // non-zero: swapping both may be chosen
    int nChoice;             // 0 footnotes to endnotes, 1 endnotes to footnotes, 2 swap
};
static_assert(sizeof(KRVDLG_FOOTNOTECONVERTATTR) == 20 && offsetof(KRVDLG_FOOTNOTECONVERTATTR, nChoice) == 16);
