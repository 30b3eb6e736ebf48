#pragma once
// What one document's load may ask for in all, beyond what each record's own checks bound: a
// deck of many valid but costly records (3-D surfaces each sampled at the largest grid) would
// otherwise open for minutes and gigabytes. While a document is read, readers charge what they
// will cost; a charge past the bound is damage, and the document is refused with its message.

#include "platform/base/WinTypes.h"

// The 3-D grid points a whole document may hold: sixteen surfaces at the largest grid, far more
// than any real lesson's.
constexpr ULONGLONG kMostDocumentGridPoints = 16ULL * 256 * 256;

// While it lives, a document is being read and its charges count; scopes nest, the outermost
// one counts.
class CDocLoadBudgetScope {
public:
    CDocLoadBudgetScope();
    ~CDocLoadBudgetScope();
    CDocLoadBudgetScope(const CDocLoadBudgetScope&) = delete;
    CDocLoadBudgetScope& operator=(const CDocLoadBudgetScope&) = delete;

private:
    BOOL m_bOuter;
};

// Counts the grid points against the document being read; past the bound the record is damage
// (CArchiveException), and so is the document, whatever a reader above makes of the record.
// Outside a document's read (a paste, an undo) it counts nothing.
void ChargeDocumentGridPoints(ULONGLONG nPoints);
// Makes the document being read damage, whatever a reader above makes of the record that found
// it (one that stands in for itself, say). Outside a document's read it does nothing.
void MarkDocumentLoadDamaged();
// Whether a charge of the document being read went past its bound, or a reader found damage
// that refuses the whole document.
BOOL IsDocumentLoadOverBudget();
