/*
 * Records the rectangle and parent but makes no window, so Create always succeeds and leaves the
 * control hidden.
 */
#include "graphics/ShockwaveFlash.h"

BOOL CShockwaveFlash::Create(LPCWSTR /*pszWindowText*/, DWORD /*dwStyle*/, const RECT& rc, HWND hWndParent, UINT /*nID*/)
{
    m_bCreated = true;
    m_bVisible = false;
    m_rc = rc;
    m_hWndParent = hWndParent;
    return TRUE;
}

void CShockwaveFlash::DestroyWindow()
{
    m_bCreated = false;
    m_bVisible = false;
    m_hWndParent = nullptr;
}
