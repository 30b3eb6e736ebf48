#pragma once
// The choice among a character's readings: one line per candidate, the chosen line's number
// back on OK.

#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

struct PINYINNODE;

class CDlgSelectPinYIn : public CDialog {
public:
    static constexpr UINT IDD = 385;
    CDlgSelectPinYIn(PINYINNODE* pCandidates, int nCount, int nIndex)
        : CDialog(IDD), m_pCandidates(pCandidates), m_nCount(nCount), m_nIndex(nIndex)
    {
    }
    int GetIndex() const { return m_nIndex; }

protected:
    BOOL OnInitDialog() override;
    void OnSelectionChanged();
    DECLARE_MESSAGE_MAP()

private:
    PINYINNODE* m_pCandidates = nullptr; // a link: the caller owns the candidates
    int m_nCount = 0;
    int m_nIndex = 0;
    CFont m_font;
};
