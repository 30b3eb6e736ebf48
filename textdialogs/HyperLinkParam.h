#pragma once
// The record the hyperlink dialog edits: where a link leads, the text that shows it, its
// screen tip and the page it was made on. The caller owns it; the dialog works on a copy.

#include "platform/base/String.h"

// The link kinds: the page of the dialog, and for a file or web page the view it was made in.
constexpr int kLinkKindAddress = 16;
constexpr int kLinkKindBrowsedPages = 32;
constexpr int kLinkKindRecentFiles = 48;
constexpr int kLinkKindPlace = 64;
constexpr int kLinkKindNewDocument = 80;
constexpr int kLinkKindEmail = 96;

// When to edit a new document.
constexpr int kEditNewDocumentLater = 1;
constexpr int kEditNewDocumentNow = 2;

struct HYPERLINKPARAM {
    CString strDisplay;
    CString strTarget;
    CString strScreenTip;
    int nKind = kLinkKindAddress;
    CString strSpare;
    int nWhenToEdit = kEditNewDocumentNow;
    int nShowAndReturn = 0;
    int nRemove = 0;
    // Nonzero for a link of a whole object: its display text cannot be edited.
    int nDisplayLocked = 0;
};

// Runs the dialog modally over a copy of the record and copies it back whatever the outcome:
// 1 on OK (apply the link); 0 with nRemove set (remove it); 0 otherwise (change nothing).
int ShowHyperlinkDialog(HYPERLINKPARAM* pParam);
