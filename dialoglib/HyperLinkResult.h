#pragma once
// What a page of the insert-hyperlink dialog hands back: the text shown for the link, where it
// leads and the kind of link, from which the export makes the HYPERLINK field code.

#include "platform/base/String.h"

// The link kinds the pages set; 2 and every kind above 6 make no link.
constexpr int kHyperLinkUnset = -1;
constexpr int kHyperLinkFileOrWeb = 0;
constexpr int kHyperLinkDocumentTop = 1;
constexpr int kHyperLinkBookmark = 3;
constexpr int kHyperLinkEmail = 4;
constexpr int kHyperLinkHomePage = 5;
constexpr int kHyperLinkFavourite = 6;

// The caller's buffers hold this many UTF-16 units each, the terminator included.
constexpr int kHyperLinkBufferUnits = 1024;
constexpr int kHyperLinkMaxUnits = kHyperLinkBufferUnits - 1;

struct HYPERLINK_RESULT {
    CString strDisplay;
    CString strTarget;
    int nLinkKind = kHyperLinkUnset;
    // The target as the field code carries it where that differs from what the user sees
    // (an e-mail link, escaped); empty: the target itself.
    CString strCodeTarget;
};

enum class HyperLinkCodeError {
    None,
    NoLink,        // a kind that makes no link
    FileQuoted,    // a file target holding '"' or '\', which the field code cannot carry
    TooLong,       // the code or the display text does not fit the caller's buffers
};

// The HYPERLINK field code of a result. A web target (one with a scheme) has its '"' and
// control characters percent-encoded; a file target is taken as it stands.
HyperLinkCodeError BuildHyperLinkFieldCode(const HYPERLINK_RESULT& result, CString& strCode);

// "mailto:" + address + "?subject=" + subject, as typed.
CString MakeEmailLink(const CString& strAddress, const CString& strSubject);
// The same with the address and subject percent-encoded as UTF-8 (the address keeps its '@').
CString MakeEscapedEmailLink(const CString& strAddress, const CString& strSubject);
// Splits an e-mail link at its first '?' after "mailto:"; the subject follows "?subject=".
void SplitEmailLink(const CString& strLink, CString& strAddress, CString& strSubject);
