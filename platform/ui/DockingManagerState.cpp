// The docking state in the profile: one binary value per pane with an id, written field by
// field, under "<profile>\DockingManager-<id>". A value that is short, of another version or
// out of range is ignored and the pane keeps the place the program gave it.

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/ui/DockablePane.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/PaneFrameWnd.h"
#include "platform/ui/WinApp.h"

namespace {
// ReadRecord refuses other versions, so this has to change whenever the fields or their order do.
constexpr int kDockStateVersion = 1;

// -1 stands for no place in the rows, and a leader id of 0 for a pane that follows no leader. A
// pane that is not a CDockablePane keeps the zero size, which is valid to read and is not applied
// on loading.
struct PaneRecord {
    int nVersion = kDockStateVersion;
    int bVisible = 1;
    int bFloating = 0;
    int nSide = -1;
    int nRow = -1;
    int nIndex = -1;
    int bAutoHide = 0;
    CRect rectFloat;
    CSize sizeDocked;
    int nTabLeaderID = 0;
    int nActiveTab = 0;
};
// Seven integers up to bAutoHide, four for the rectangle, two for the size and two for the tabs
// make 15, or 60 bytes. It sizes the buffer in SaveState, so a new field must be counted here too.
constexpr size_t kRecordInts = 15;
// Saved sizes stay below this, and saved positions within this of the origin.
constexpr int kMaxSavedExtent = 0x10000;
constexpr int kMaxSavedPosition = 0x100000;

void PutInt(BYTE*& p, int n)
{
    // The unsigned copy makes the shifts well defined for negative numbers: -1 is written as four
    // bytes of FF. The lowest byte goes first whatever the machine's own order, and p ends four
    // bytes further on.
    const auto u = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        *p++ = static_cast<BYTE>(u >> (8 * i));
}
int GetInt(const BYTE*& p)
{
    // The reverse of PutInt. It does not check the length, so the caller must know that four more
    // bytes are there.
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(*p++) << (8 * i);
    return static_cast<int>(u);
}

CString SectionName(LPCWSTR pszProfileName, UINT uiID)
{
    CString str;
    // A null profile name with id 0 gives "UI\DockingManager-0".
    str.Format(u"%s\\DockingManager-%u", pszProfileName ? pszProfileName : u"UI", uiID);
    return str;
}
CString EntryName(UINT nID)
{
    CString str;
    // The control id is the key, so a pane must keep its id from run to run to find its state, and
    // two panes with one id would share an entry.
    str.Format(u"Pane-%u", nID);
    return str;
}

bool IsSavedSize(long long cx, long long cy)
{
    return cx >= 0 && cy >= 0 && cx < kMaxSavedExtent && cy < kMaxSavedExtent;
}

// A floating frame's rectangle: upright, of a size a screen can hold, not far off the screen.
bool IsSavedFloatingRect(const CRect& rect)
{
    // Widened before taking the absolute value and the differences, since either could overflow
    // for extreme stored numbers. An all-zero rectangle passes, as for a pane that has not
    // floated.
    const long long nLeft = rect.left, nTop = rect.top;
    if (std::llabs(nLeft) > kMaxSavedPosition || std::llabs(nTop) > kMaxSavedPosition)
        return false;
    return IsSavedSize(rect.right - nLeft, rect.bottom - nTop);
}

bool ReadRecord(const BYTE* pData, UINT nBytes, PaneRecord& rec)
{
    // Checked before the first read, as GetInt does not look at the length. A longer value is
    // accepted and its tail ignored.
    if (nBytes < kRecordInts * 4)
        return false;
    const BYTE* p = pData;
    // The fields must be read in the order in which SaveState lists them.
    rec.nVersion = GetInt(p);
    rec.bVisible = GetInt(p);
    rec.bFloating = GetInt(p);
    rec.nSide = GetInt(p);
    rec.nRow = GetInt(p);
    rec.nIndex = GetInt(p);
    rec.bAutoHide = GetInt(p);
    rec.rectFloat.left = GetInt(p);
    rec.rectFloat.top = GetInt(p);
    rec.rectFloat.right = GetInt(p);
    rec.rectFloat.bottom = GetInt(p);
    rec.sizeDocked.cx = GetInt(p);
    rec.sizeDocked.cy = GetInt(p);
    rec.nTabLeaderID = GetInt(p);
    rec.nActiveTab = GetInt(p);
    // The side indexes m_arrRows later, so it must be in range. The row and the active tab are not
    // tested here; LoadState clamps them when it uses them.
    if (rec.nVersion != kDockStateVersion || rec.nSide < -1 || rec.nSide > 3)
        return false;
    // With no side, no leader and no floating frame the record names no place to restore.
    if (!rec.bFloating && rec.nSide < 0 && !rec.nTabLeaderID)
        return false;
    return IsSavedSize(rec.sizeDocked.cx, rec.sizeDocked.cy) && IsSavedFloatingRect(rec.rectFloat);
}
} // namespace

BOOL CDockingManager::SaveState(LPCWSTR pszProfileName, UINT uiID)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    const CString strSection = SectionName(pszProfileName, uiID);
    BOOL bOk = TRUE;
    for (CBasePane* pBar : m_arrPanes) {
        const UINT nID = pBar->m_hWnd ? static_cast<UINT>(pBar->GetDlgCtrlID()) : 0;
        // A pane without a window or with id 0 has no key to be saved under; it is skipped without
        // counting as a failure.
        if (!nID)
            continue;
        PaneRecord rec;
        // What a print preview hid is still the user's to see.
        rec.bVisible = pBar->m_bPaneVisible ||
                       std::find(m_arrHiddenForPreview.begin(), m_arrHiddenForPreview.end(), pBar) != m_arrHiddenForPreview.end();
        rec.bFloating = pBar->m_pMiniFrame != nullptr;
        const Place place = Locate(pBar);
        // Auto-hidden panes and tabs that follow a leader are in no row, so their side comes from
        // the pane itself. One auto-hidden at the left is saved with side 2 and row -1.
        rec.nSide = place.nSide >= 0 ? place.nSide : LumoraDockSideIndex(pBar->m_dwDockSide);
        // A status bar is placed outside the rows, and without a side ReadRecord would refuse its
        // record and lose its visibility.
        if (pBar->GetPaneKind() == PaneKind::StatusBar)
            rec.nSide = 1;  // its edge: only whether it shows is the user's
        rec.nRow = place.nRow;
        rec.nIndex = place.nIndex;
        rec.bAutoHide = pBar->m_bAutoHide;
        if (auto* pPane = dynamic_cast<CPane*>(pBar))
            rec.rectFloat = pPane->m_recentDockInfo.m_rectRecentFloatingRect;
        if (auto* pDockable = dynamic_cast<CDockablePane*>(pBar)) {
            rec.sizeDocked = pDockable->m_sizeDocked;
            // The leader is saved by control id, as a pointer means nothing in the next run.
            if (pDockable->m_pTabLeader)
                rec.nTabLeaderID = pDockable->m_pTabLeader->GetDlgCtrlID();
            rec.nActiveTab = pDockable->m_nActiveTab;
        }
        BYTE buffer[kRecordInts * 4];
        BYTE* p = buffer;
        for (int n : {rec.nVersion, rec.bVisible, rec.bFloating, rec.nSide, rec.nRow, rec.nIndex, rec.bAutoHide,
                      static_cast<int>(rec.rectFloat.left), static_cast<int>(rec.rectFloat.top),
                      static_cast<int>(rec.rectFloat.right), static_cast<int>(rec.rectFloat.bottom),
                      static_cast<int>(rec.sizeDocked.cx), static_cast<int>(rec.sizeDocked.cy), rec.nTabLeaderID,
                      rec.nActiveTab})
            PutInt(p, n);
        // A failed write is reported in the result, but the remaining panes are still saved.
        if (!pApp->WriteProfileBinary(strSection, EntryName(nID), buffer, sizeof(buffer)))
            bOk = FALSE;
    }
    return bOk;
}

BOOL CDockingManager::LoadState(LPCWSTR pszProfileName, UINT uiID)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    const CString strSection = SectionName(pszProfileName, uiID);
    // Records are read before anything moves, so when none is usable the function returns FALSE
    // with the layout untouched.
    std::map<CBasePane*, PaneRecord> mapRecords;
    for (CBasePane* pBar : m_arrPanes) {
        const UINT nID = pBar->m_hWnd ? static_cast<UINT>(pBar->GetDlgCtrlID()) : 0;
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        if (!nID || !pApp->GetProfileBinary(strSection, EntryName(nID), &pData, &nBytes))
            continue;
        PaneRecord rec;
        if (ReadRecord(pData, nBytes, rec))
            mapRecords[pBar] = rec;
        // The buffer belongs to the caller once the read succeeds, and is freed whether or not the
        // record was accepted.
        delete[] pData;
    }
    if (mapRecords.empty())
        return FALSE;

    // Docked panes first, row by row in their saved order, then tabs, floating and auto-hide.
    std::vector<std::pair<CBasePane*, PaneRecord>> arrDocked;
    for (auto& [pBar, rec] : mapRecords) {
        // A zero width or height means no size was saved, and the pane keeps its present one.
        if (auto* pDockable = dynamic_cast<CDockablePane*>(pBar); pDockable && rec.sizeDocked.cx && rec.sizeDocked.cy)
            pDockable->m_sizeDocked = rec.sizeDocked;
        if (auto* pPane = dynamic_cast<CPane*>(pBar))
            pPane->m_recentDockInfo.m_rectRecentFloatingRect = rec.rectFloat;
        pBar->m_bPaneVisible = rec.bVisible;
        if (pBar->GetPaneKind() == PaneKind::StatusBar)
            continue;  // it keeps its edge
        if (!rec.bFloating && !rec.nTabLeaderID && rec.nSide >= 0)
            arrDocked.emplace_back(pBar, rec);
    }
    // The map is ordered by pointer, which says nothing about the layout, so the saved side, row
    // and index set the order here.
    std::sort(arrDocked.begin(), arrDocked.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second.nSide, a.second.nRow, a.second.nIndex) < std::tie(b.second.nSide, b.second.nRow, b.second.nIndex);
    });
    // All are taken out before the first is put back, so that saved rows do not mix with the
    // places these panes had until now. Panes without a record stay in their rows.
    for (auto& [pBar, rec] : arrDocked)
        Undock(pBar);
    std::map<std::pair<int, int>, size_t> mapRowAt;  // saved (side, row) -> row index now
    for (auto& [pBar, rec] : arrDocked) {
        auto& arrRows = m_arrRows[rec.nSide];
        const auto key = std::make_pair(rec.nSide, rec.nRow);
        auto it = mapRowAt.find(key);
        // The first pane of a saved row makes the row and the later ones join it. The second test
        // catches a noted row that has since been dropped, as happens when its only pane went to
        // auto-hide.
        if (it == mapRowAt.end() || it->second >= arrRows.size()) {
            // A saved row 5 with two rows present goes in at index 2, and a saved row of -1 at
            // index 0.
            const size_t nAt = std::min(static_cast<size_t>(std::max(0, rec.nRow)), arrRows.size());
            arrRows.insert(arrRows.begin() + static_cast<std::ptrdiff_t>(nAt), std::vector<CBasePane*>{});
            // Inserting pushes later rows of the same side back, so their noted indexes must
            // follow: after an insertion at 0, an entry of 0 becomes 1.
            for (auto& [k, n] : mapRowAt)
                if (k.first == rec.nSide && n >= nAt)
                    ++n;
            it = mapRowAt.insert_or_assign(key, nAt).first;
        }
        arrRows[it->second].push_back(pBar);
        pBar->m_dwDockSide = LumoraDockSideAlignment(rec.nSide);
        // Comes after the side is set, because SetAutoHideMode reads it from the pane and refuses
        // one without a side. If auto-hide is not allowed, the pane stays in the row just given.
        if (rec.bAutoHide)
            SetAutoHideMode(pBar, TRUE);
    }
    for (auto& [pBar, rec] : mapRecords) {
        auto* pDockable = dynamic_cast<CDockablePane*>(pBar);
        if (rec.nTabLeaderID && pDockable) {
            // If the leader is not found the pane stays where it is. Tabs are attached without
            // being made active, as the active one is set once the groups are complete.
            if (auto* pLeader = dynamic_cast<CDockablePane*>(FindPaneByID(static_cast<UINT>(rec.nTabLeaderID))))
                AttachToTab(pLeader, pDockable, FALSE);
        } else if (rec.bFloating) {
            FloatPane(pBar, rec.rectFloat);
            // Applies the saved visibility to the pane and its mini frame, which FloatPane does
            // not look at.
            OnPaneVisibilityChanged(pBar);
        }
    }
    for (auto& [pBar, rec] : mapRecords)
        if (auto* pDockable = dynamic_cast<CDockablePane*>(pBar); pDockable && !pDockable->m_arrTabs.empty())
            pDockable->m_nActiveTab = std::clamp(rec.nActiveTab, 0, static_cast<int>(pDockable->m_arrTabs.size()) - 1);
    RecalcLayout();
    return TRUE;
}
