#pragma once
// The record a find or replace request hands to the page view's search: the two texts, the
// search's own position state and the flags. Its layout is fixed at 1084 bytes; the position
// state holds plain values only, so the record keeps its size on every platform.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Texts hold at most this many units before their terminator.
constexpr int kFindTextMaxChars = 255;
constexpr int kFindTextBufferUnits = kFindTextMaxChars + 1;

// Flags.
constexpr int kFindMatchCase = 0x1;
// Set: full-width and half-width forms of a character are different characters. Clear: "ＡＢ"
// and "AB" are the same text (the check box reads "distinguish full-width and half-width").
constexpr int kFindDistinguishWidth = 0x2;
constexpr int kFindWholeWord = 0x4;
constexpr int kFindIncludeFormulas = 0x8;
// Set: find; clear: replace.
constexpr int kFindFind = 0x10000;
// Set: forward; clear: backward.
constexpr int kFindForward = 0x100000;
constexpr int kFindReplaceAll = 0x1000000;
// The flags of a newly constructed record: find forward.
constexpr int kFindDefaultFlags = kFindFind | kFindForward;

// A place in the text of a page container: the page, the text object (by object id) and a
// range of its characters. bValid is 0 for "no place".
struct FINDREPLACEPOSITION {
    LONG bValid = 0;
    LONG nPageIndex = 0;
    LONG nObjectId = 0;
    // Which text of the object; 0 for objects that hold one text.
    LONG nTextIndex = 0;
    LONG nStart = 0;
    LONG nEnd = 0;
};
static_assert(sizeof(FINDREPLACEPOSITION) == 24);

// Where the search began and where its last match lies, and what the request did. A valid
// match position is where a search continues when the same record is handed in again; a
// record cleared to zero starts from the caret.
struct FINDREPLACESTATE {
    FINDREPLACEPOSITION posFrom;
    FINDREPLACEPOSITION posMatch;
    LONG nFound = 0;
    LONG nReplaced = 0;
};
static_assert(sizeof(FINDREPLACESTATE) == 56);

struct FINDREPLACEREQUEST {
    WCHAR szFind[kFindTextBufferUnits] = {};
    WCHAR szReplace[kFindTextBufferUnits] = {};
    FINDREPLACESTATE state;
    int nFlags = kFindDefaultFlags;
};
static_assert(sizeof(FINDREPLACEREQUEST) == 1084);
static_assert(offsetof(FINDREPLACEREQUEST, szFind) == 0);
static_assert(offsetof(FINDREPLACEREQUEST, szReplace) == 512);
static_assert(offsetof(FINDREPLACEREQUEST, state) == 1024);
static_assert(offsetof(FINDREPLACEREQUEST, nFlags) == 1080);
