#pragma once
// The main frame's progress bar: the counters and the percentage that status-bar pane 0 shows
// while a long read runs. It answers the four progress messages of the main window; the bar
// itself is drawn by the frame's status bar.

#include "framework/MainWindowSink.h"

class CMainFrameProgress : public CMainWindowSink {
public:
    LRESULT OnMainWindowMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override;

    LRESULT OnProgressBegin(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressStep(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressSetPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressEnd(WPARAM wParam, LPARAM lParam);

    BOOL IsBarVisible() const { return m_bBarVisible; }
    DWORD GetTotal() const { return m_nTotal; }
    DWORD GetPosition() const { return m_nPosition; }
    // 0..100, the value the bar shows.
    int GetShownPercent() const { return m_nShownPercent; }

private:
    void UpdateShownPercent();

    BOOL m_bBarVisible = FALSE;
    DWORD m_nTotal = 0;
    DWORD m_nPosition = 0;
    int m_nShownPercent = 0;
};
