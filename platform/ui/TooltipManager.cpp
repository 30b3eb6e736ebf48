/*
 * Keeps the look parameters per tooltip kind, makes and destroys tooltip windows, and builds the
 * text shown for a command. The parameter map belongs to one manager object, while the option
 * flags are static and work without one.
 */
#include "platform/ui/TooltipManager.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/ToolTipCtrl.h"

CTooltipManager* afxTooltipManager = nullptr;
BOOL CTooltipManager::m_bShowTooltips = TRUE;
BOOL CTooltipManager::m_bShowShortcutKeys = TRUE;

namespace {
constexpr int kTooltipMaxWidth = 512;
}

CTooltipManager::~CTooltipManager()
{
    // Destroying a manager that is not the published one leaves the global pointer alone.
    if (afxTooltipManager == this)
        afxTooltipManager = nullptr;
}

void CTooltipManager::SetTooltipParams(UINT nTypes, CRuntimeClass*, const CMFCToolTipInfo* pParams)
{
    // Stores one entry per set bit, so 0x0042 writes the entries 0x0002 and 0x0040. Null
    // parameters store the defaults.
    for (UINT nBit = 1; nBit && nBit <= AFX_TOOLTIP_TYPE_ALL; nBit <<= 1)
        if (nTypes & nBit)
            m_mapParams[nBit] = pParams ? *pParams : CMFCToolTipInfo();
}

const CMFCToolTipInfo& CTooltipManager::GetTooltipParams(UINT nType) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const CMFCToolTipInfo kDefault;
    auto it = m_mapParams.find(nType);
    return it == m_mapParams.end() ? kDefault : it->second;
}

BOOL CTooltipManager::CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pWndParent, UINT)
{
    pToolTip = nullptr;
    if (!pWndParent || !pWndParent->m_hWnd)
        return FALSE;
    auto* p = new CToolTipCtrl;
    if (!p->Create(pWndParent, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        delete p;
        return FALSE;
    }
    p->SetMaxTipWidth(kTooltipMaxWidth);
    pToolTip = p;
    return TRUE;
}

void CTooltipManager::DeleteToolTip(CToolTipCtrl*& pToolTip)
{
    if (pToolTip && pToolTip->m_hWnd)
        pToolTip->DestroyWindow();
    delete pToolTip;
    pToolTip = nullptr;
}

CString CTooltipManager::GetCommandTooltip(UINT nID, CFrameWnd* pFrame)
{
    CString str;
    if (!nID || !str.LoadString(nID))
        return CString();
    // "Open a file\nOpen" gives "Open"; a string without a line feed is used whole.
    const int nLineFeed = str.Find(u'\n');
    if (nLineFeed >= 0)
        str = str.Mid(nLineFeed + 1);
    CString strKey;
    if (m_bShowShortcutKeys && pFrame && CKeyboardManager::FindDefaultAccelerator(nID, strKey, pFrame))
        str += u" (" + strKey + u")";
    return str;
}
