#pragma once
// The e-mail page of the insert-hyperlink dialog: an address and a subject make a "mailto:"
// link, and the links made before are offered again. The history is read when the page is
// made and written when it goes, but only after this run built a link.

#include <vector>

#include "dialoglib/HyperLinkDlg.h"

class CHyperLinkEmailDlg : public CHyperLinkDlgPage {
public:
    CHyperLinkEmailDlg();
    ~CHyperLinkEmailDlg() override;
    BOOL OnInitDialog() override;

    // The address and subject edits hold at most this much, so that the link as typed fits
    // the host's buffers.
    static constexpr int kMaxAddressUnits = 255;
    static constexpr int kMaxSubjectUnits = kHyperLinkMaxUnits - 16 - kMaxAddressUnits;

protected:
    // The link of the two edits, or FALSE when the address is empty.
    BOOL RebuildLink();
    void OnFieldChanged();
    void OnFieldLeft();
    void OnHistoryChosen();
    void SetLink(const CString& strLink, const CString& strAddress, const CString& strSubject);

    std::vector<CString> m_arrHistory;  // oldest first
    // The entries read; this run's link goes at this index.
    size_t m_nHistorySlot = 0;
    BOOL m_bLinkBuilt = FALSE;

    DECLARE_MESSAGE_MAP()
};
