/*
 * Turns the progress messages of the main window into a percentage. Begin sets the total and marks
 * the bar visible, step and set-position move the position and recompute, and end clears the state
 * again.
 */
#include "app/MainFrameProgress.h"

LRESULT CMainFrameProgress::OnMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    switch (nMessage) {
    case kMsgProgressBegin:
        return OnProgressBegin(wParam, lParam);
    case kMsgProgressStep:
        return OnProgressStep(wParam, lParam);
    case kMsgProgressSetPos:
        return OnProgressSetPos(wParam, lParam);
    case kMsgProgressEnd:
        return OnProgressEnd(wParam, lParam);
    default:
        return 0;
    }
}

LRESULT CMainFrameProgress::OnProgressBegin(WPARAM wParam, LPARAM /*lParam*/)
{
    m_nTotal = static_cast<DWORD>(wParam);
    m_nPosition = 0;
    m_nShownPercent = 0;
    m_bBarVisible = TRUE;
    return 0;
}

LRESULT CMainFrameProgress::OnProgressStep(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    ++m_nPosition;
    UpdateShownPercent();
    return 0;
}

LRESULT CMainFrameProgress::OnProgressSetPos(WPARAM wParam, LPARAM /*lParam*/)
{
    m_nPosition = static_cast<DWORD>(wParam);
    UpdateShownPercent();
    return 0;
}

// The product is taken in 64 bits, as 50,000,000 * 100 would overflow a DWORD. The division rounds
// down: 1 of 3 gives 33. A position past the total leaves the last percentage standing.
void CMainFrameProgress::UpdateShownPercent()
{
    // A run over an empty file has nothing to show (and nothing to divide by).
    if (m_nTotal != 0 && m_nPosition <= m_nTotal)
        m_nShownPercent = static_cast<int>(static_cast<ULONGLONG>(m_nPosition) * 100 / m_nTotal);
}

LRESULT CMainFrameProgress::OnProgressEnd(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_nTotal = 0;
    m_nPosition = 0;
    m_nShownPercent = 0;
    m_bBarVisible = FALSE;
    return 0;
}
