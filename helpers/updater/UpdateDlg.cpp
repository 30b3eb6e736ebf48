/*
 * Builds and runs the modal update window on the thread that calls RunUpdateDialog, while
 * CUpdate's worker thread fetches the list and the files. The worker's posts arrive in
 * UpdateDialogProc as WM_UPDATE_PROGRESS, and OnProgress answers them with a redraw, a question,
 * an install or the end of the window. Refresh and FillRow take fresh copies of the entries from
 * CUpdate instead of keeping their own. A DialogState on RunUpdateDialog's stack, reached through
 * the window's user data, carries the outcome until the window has closed and the worker has been
 * stopped.
 */
#include "helpers/updater/UpdateDlg.h"

#include <unistd.h>

#include <ctime>

#include "helpers/updater/UpdateMessages.h"
#include "platform/base/MessageBox.h"
#include "platform/base/ProcessStatus.h"
#include "platform/base/String.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace fenwold {

namespace {

// Must outlive the window, which holds only a pointer to it.
struct DialogState {
    CUpdate* pUpdate = nullptr;
    // Stays Cancelled unless another end is recorded, so leaving with "退出" assigns nothing.
    DialogOutcome outcome = DialogOutcome::Cancelled;
    std::u16string strRowText;  // the text handed to the list for its last request
};

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t(u"Tavrel 更新程序", 362, 267);
    t.AddLabel(u"正在下载：", IDC_STATIC, 10, 10, 50, 10).AddEdit(kIdcFile, 62, 8, 290, 12, ES_READONLY | ES_AUTOHSCROLL);
    t.AddLabel(u"服务器：", IDC_STATIC, 10, 26, 50, 10).AddEdit(kIdcServer, 62, 24, 290, 12, ES_READONLY | ES_AUTOHSCROLL);
    t.AddControl(PROGRESS_CLASS, u"", kIdcProgress, WS_BORDER, 10, 42, 342, 10);
    // Each row gives the corner of one figure; the loop puts the label 2 units lower and the edit
    // 52 to the right. With x = 10 the edit spans 62 to 174, clear of the second column at 186,
    // whose edits span 238 to 350.
    const struct {
        LPCWSTR pszLabel;
        UINT nId;
        int x, y;
    } figures[] = {{u"更新大小：", kIdcSize, 10, 58},         {u"转输量：", kIdcReceived, 10, 74},
                   {u"传输率：", kIdcRate, 10, 90},           {u"开始时间：", kIdcStartTime, 186, 58},
                   {u"持续时间：", kIdcElapsed, 186, 74},     {u"结束时间：", kIdcRemaining, 186, 90}};
    for (const auto& f : figures)
        t.AddLabel(f.pszLabel, IDC_STATIC, f.x, f.y + 2, 50, 10).AddEdit(f.nId, f.x + 52, f.y, 112, 12, ES_READONLY | ES_AUTOHSCROLL);
    // LVS_OWNERDATA makes the list virtual: it keeps a row count but no texts, and asks for cells
    // by LVN_GETDISPINFOW, which FillRow answers.
    t.AddControl(WC_LISTVIEW, u"", kIdcFiles, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                 10, 108, 342, 118);
    t.AddLabel(u"", kIdcHolders, 10, 230, 342, 10);
    t.AddPushButton(u"开始更新", kIdcStart, 182, 246, 54, 14);
    t.AddPushButton(u"停止更新", kIdcStop, 240, 246, 54, 14);
    t.AddPushButton(u"退出", IDCANCEL, 298, 246, 54, 14);
    return t;
}

template <typename T>
CString Formatted(LPCWSTR pszFormat, T value)
{
    CString str;
    str.Format(pszFormat, value);
    return str;
}

// A failed conversion gives an empty text, because the buffer has no defined contents then.
CString Kilobytes(LONGLONG nBytes)
{
    WCHAR szText[64];
    return StrFormatKBSizeW(nBytes, szText, 64) != nullptr ? CString(szText) : CString();
}

// Hours do not wrap at a day: 3725 seconds give 01:02:05 and 90000 give 25:00:00.
CString Clock(int64_t nSeconds)
{
    // A system clock set back during a download makes the elapsed time negative; it is shown as
    // 00:00:00.
    if (nSeconds < 0)
        nSeconds = 0;
    CString str;
    str.Format(u"%02d:%02d:%02d", static_cast<int>(nSeconds / 3600), static_cast<int>(nSeconds / 60 % 60),
               static_cast<int>(nSeconds % 60));
    return str;
}

CString LocalTime(int64_t nSeconds)
{
    const time_t t = static_cast<time_t>(nSeconds);
    tm local{};
    char szText[16] = {};
    // The eight characters and their terminator fit the 16 bytes. If the conversion fails, the
    // zeroed buffer gives an empty text.
    if (localtime_r(&t, &local) != nullptr)
        std::strftime(szText, sizeof szText, "%H:%M:%S", &local);
    return CString(szText);
}

void SetText(HWND hDlg, UINT nId, const CString& str) { ::SetDlgItemTextW(hDlg, static_cast<int>(nId), str); }

void Refresh(HWND hDlg, const CUpdate& update)
{
    // The index and the entries are copied by two separate calls, and the worker may move on in
    // between. The range test below keeps the index inside the copy that is used.
    const int nCurrent = update.CurrentIndex();
    const std::vector<UpdateEntry> arrEntries = update.Entries();
    HWND hProgress = ::GetDlgItem(hDlg, static_cast<int>(kIdcProgress));
    HWND hList = ::GetDlgItem(hDlg, static_cast<int>(kIdcFiles));
    if (nCurrent < 0 || static_cast<size_t>(nCurrent) >= arrEntries.size() || !update.IsWorkerRunning()) {
        // Relies on the ids from kIdcFile (44050) to kIdcRemaining (44057) being consecutive.
        // kIdcHolders (44058) lies just past them and keeps its text; a control given an id inside
        // the range would be cleared too.
        for (UINT nId = kIdcFile; nId <= kIdcRemaining; ++nId)
            SetText(hDlg, nId, CString());
        ::SendMessageW(hProgress, PBM_SETPOS, 0, 0);
        return;
    }
    const UpdateEntry& entry = arrEntries[static_cast<size_t>(nCurrent)];
    ::SendMessageW(hProgress, PBM_SETRANGE32, 0, entry.nDownloadSize);
    ::SendMessageW(hProgress, PBM_SETPOS, entry.nReceived, 0);
    ::SendMessageW(hList, LVM_REDRAWITEMS, nCurrent, nCurrent);
    // OnInitDialog sets the count to 0, so the rows first appear with a refresh that finds the
    // worker running on an entry.
    if (::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0) != static_cast<LRESULT>(arrEntries.size()))
        ::SendMessageW(hList, LVM_SETITEMCOUNT, arrEntries.size(), 0);
    ::SendMessageW(hList, LVM_ENSUREVISIBLE, nCurrent, FALSE);
    // stateMask names the bits the message may change. The list allows one selection, so selecting
    // this row takes it from the row before.
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(hList, LVM_SETITEMSTATE, nCurrent, reinterpret_cast<LPARAM>(&item));
    SetText(hDlg, kIdcFile, CString(entry.strLocalName.c_str()));
    SetText(hDlg, kIdcServer, Utf8ToUtf16(update.Host()));
    SetText(hDlg, kIdcSize, Kilobytes(entry.nDownloadSize));
    SetText(hDlg, kIdcReceived, Kilobytes(entry.nReceived));
    SetText(hDlg, kIdcRate, Kilobytes(entry.nRate));
    // While nStartTime is 0 there is no start to count from, and both fields are left as they are.
    if (entry.nStartTime != 0) {
        SetText(hDlg, kIdcStartTime, LocalTime(entry.nStartTime));
        SetText(hDlg, kIdcElapsed, Clock(static_cast<int64_t>(::time(nullptr)) - entry.nStartTime));
    }
    SetText(hDlg, kIdcRemaining, Clock(entry.nRemaining));
}

void InsertColumns(HWND hList)
{
    ::SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    const struct {
        LPCWSTR pszTitle;
        int cx;
    } columns[] = {{kStrFileName, 240}, {kStrFileSize, 110}, {kStrDownloaded, 110}};
    // The column index doubles as iSubItem, and FillRow's switch depends on this order: 0 is the
    // name, 1 the size, 2 the bytes received.
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = columns[i].cx;
        column.pszText = const_cast<LPWSTR>(columns[i].pszTitle);
        column.iSubItem = i;
        ::SendMessageW(hList, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

// Answers one cell request of the virtual list. It works on a copy of the entries, so the worker
// can go on changing its own meanwhile.
void FillRow(DialogState& state, NMLVDISPINFOW& info)
{
    if (!(info.item.mask & LVIF_TEXT) || info.item.pszText == nullptr || info.item.cchTextMax <= 0)
        return;
    const std::vector<UpdateEntry> arrEntries = state.pUpdate->Entries();
    // A row outside the copy leaves the cell's buffer untouched.
    if (info.item.iItem < 0 || static_cast<size_t>(info.item.iItem) >= arrEntries.size())
        return;
    const UpdateEntry& entry = arrEntries[static_cast<size_t>(info.item.iItem)];
    switch (info.item.iSubItem) {
    case 0:
        state.strRowText = entry.strLocalName;
        break;
    case 1:
        state.strRowText = std::u16string(static_cast<LPCWSTR>(Formatted(u"%d", entry.nDownloadSize)));
        break;
    default:
        state.strRowText = std::u16string(static_cast<LPCWSTR>(Formatted(u"%u", entry.nReceived)));
        break;
    }
    // One unit is kept back for the terminator: with cchTextMax 260 at most 259 units are copied,
    // and the zero goes to index 259 at the latest. Longer texts are cut.
    const size_t nCopy = std::min(state.strRowText.size(), static_cast<size_t>(info.item.cchTextMax - 1));
    std::copy_n(state.strRowText.data(), nCopy, info.item.pszText);
    info.item.pszText[nCopy] = 0;
}

// The programs that hold files to replace, named in the dialog; empty when none. The updater
// itself is no holder: a file it maps is replaced by a rename like any other, and its mapping
// keeps the old contents.
bool ShowHolders(HWND hDlg, const CUpdate& update)
{
    // Searched anew on each call, because programs may start or end between two ticks of the
    // timer.
    std::vector<lumora::ProcessUse> arrUsers = lumora::FindProcessesMapping(update.TargetFiles());
    const DWORD nSelf = static_cast<DWORD>(::getpid());
    std::erase_if(arrUsers, [nSelf](const lumora::ProcessUse& use) { return use.nProcessId == nSelf; });
    if (arrUsers.empty()) {
        SetText(hDlg, kIdcHolders, CString());
        return false;
    }
    CString strNames = kStrWaitingFor;
    // Two holders are listed after the prefix as "a（12）、b（34）", with the process id in the
    // brackets.
    for (size_t i = 0; i < arrUsers.size(); ++i) {
        if (i > 0)
            strNames += u"、";
        strNames += Utf8ToUtf16(arrUsers[i].strName);
        strNames += Formatted(u"（%u）", arrUsers[i].nProcessId);
    }
    SetText(hDlg, kIdcHolders, strNames);
    return true;
}

// The timer goes first because the message box below runs a message loop of its own. A tick
// delivered there could find no holders and start a second install.
void Install(HWND hDlg, DialogState& state)
{
    ::KillTimer(hDlg, kHolderTimer);
    SetText(hDlg, kIdcHolders, CString());
    // Runs on the dialog's thread, so the window handles no input until every file is placed or
    // the install has been given up.
    const InstallResult result = state.pUpdate->InstallUpdatedFiles();
    state.outcome = result.Ok() ? DialogOutcome::Installed : DialogOutcome::InstallFailed;
    ::MessageBoxW(result.Ok() ? nullptr : hDlg, result.Ok() ? kStrUpdateDone : kStrInstallRestored,
                  result.Ok() ? u"Info:" : u"Error:", MB_OK | (result.Ok() ? MB_ICONINFORMATION : MB_ICONERROR));
    ::EndDialog(hDlg, IDCANCEL);
}

// Every file is ready: install at once, or wait, naming the programs that hold any, until they
// let go or the user leaves.
void AllReady(HWND hDlg, DialogState& state)
{
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStart)), TRUE);
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStop)), FALSE);
    // ShowHolders both names the holders and decides the branch. WM_TIMER repeats the call every
    // 500 ms and installs on the first tick that finds none.
    if (ShowHolders(hDlg, *state.pUpdate))
        ::SetTimer(hDlg, kHolderTimer, kHolderTimerMs, nullptr);
    else
        Install(hDlg, state);
}

void StartFiles(HWND hDlg, CUpdate& update)
{
    if (!update.StartWorker(hDlg))
        return;
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStart)), FALSE);
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStop)), TRUE);
}

// The outcome travels in the state, since the value given to EndDialog is the same for each way of
// ending here.
void Finish(HWND hDlg, DialogState& state, DialogOutcome outcome)
{
    state.outcome = outcome;
    ::EndDialog(hDlg, IDCANCEL);
}

// The list is in: tell what it found, or ask and fetch the files.
void OnListFetched(HWND hDlg, DialogState& state, FetchOutcome outcome)
{
    SetText(hDlg, kIdcFile, CString());
    // Handled before the error box because FetchOutcomeText has no text for Stopped and would hand
    // the box a null.
    if (outcome == FetchOutcome::Stopped)
        return Finish(hDlg, state, DialogOutcome::Cancelled);
    if (outcome == FetchOutcome::UpToDate) {
        ::MessageBoxW(hDlg, kStrNothingToUpdate, u"Info:", MB_OK | MB_ICONINFORMATION);
        return Finish(hDlg, state, DialogOutcome::UpToDate);
    }
    // What remains besides NeedsUpdate is a failure, and each of those has its own text.
    if (outcome != FetchOutcome::NeedsUpdate) {
        ::MessageBoxW(hDlg, FetchOutcomeText(outcome), u"Error:", MB_OK | MB_ICONERROR);
        return Finish(hDlg, state, DialogOutcome::ListFailed);
    }
    if (::MessageBoxW(hDlg, kStrAskUpdate, u"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return Finish(hDlg, state, DialogOutcome::Declined);
    StartFiles(hDlg, *state.pUpdate);
}

void OnProgress(HWND hDlg, DialogState& state, WPARAM nCode, LPARAM nValue)
{
    switch (nCode) {
    case kListFetched:
        OnListFetched(hDlg, state, static_cast<FetchOutcome>(nValue));
        break;
    case kDownloadEnded:
        ::SendMessageW(::GetDlgItem(hDlg, static_cast<int>(kIdcProgress)), PBM_SETPOS, 0, 0);
        ::InvalidateRect(::GetDlgItem(hDlg, static_cast<int>(kIdcFiles)), nullptr, TRUE);
        Refresh(hDlg, *state.pUpdate);
        break;
    case kAllReady:
        AllReady(hDlg, state);
        break;
    case kFileFailed:
        state.outcome = DialogOutcome::Failed;
        ::MessageBoxW(hDlg, kStrNotCompleted, u"", MB_OK);
        ::EndDialog(hDlg, IDCANCEL);
        break;
    // Codes without a case, kBlockReceived among them, need only the figures redrawn.
    default:
        Refresh(hDlg, *state.pUpdate);
        break;
    }
}

BOOL OnInitDialog(HWND hDlg, DialogState& state)
{
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStart)), TRUE);
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStop)), FALSE);
    ::ShowWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStop)), SW_HIDE);
    HWND hList = ::GetDlgItem(hDlg, static_cast<int>(kIdcFiles));
    InsertColumns(hList);
    ::SendMessageW(hList, LVM_SETITEMCOUNT, 0, 0);
    // With the list already fetched, the window neither fetches it nor asks the user again; the
    // files start at once.
    if (state.pUpdate->HasFetchedList()) {
        StartFiles(hDlg, *state.pUpdate);
        return TRUE;
    }
    // The window is up, with "退出", before the server is asked anything.
    SetText(hDlg, kIdcFile, Utf8ToUtf16(kListName));
    SetText(hDlg, kIdcServer, Utf8ToUtf16(state.pUpdate->Host()));
    // Without a worker no kListFetched post would come, so the outcome is passed on directly.
    // OnListFetched then shows the text for Network and ends the dialog.
    if (!state.pUpdate->StartListWorker(hDlg)) {
        OnListFetched(hDlg, state, FetchOutcome::Network);
        return TRUE;
    }
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStart)), FALSE);
    ::EnableWindow(::GetDlgItem(hDlg, static_cast<int>(kIdcStop)), TRUE);
    return TRUE;
}

INT_PTR UpdateDialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the pointer. Messages can arrive before that, hence the null
    // tests below.
    auto* pState = reinterpret_cast<DialogState*>(::GetWindowLongPtrW(hDlg, GWLP_USERDATA));
    switch (nMsg) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, lParam);
        return OnInitDialog(hDlg, *reinterpret_cast<DialogState*>(lParam));
    case WM_NOTIFY: {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        if (pState != nullptr && pHeader->idFrom == kIdcFiles && pHeader->code == LVN_GETDISPINFOW) {
            FillRow(*pState, *reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return TRUE;
        }
        return FALSE;
    }
    case WM_TIMER:
        if (pState != nullptr && wParam == kHolderTimer && !ShowHolders(hDlg, *pState->pUpdate))
            Install(hDlg, *pState);
        return TRUE;
    case WM_COMMAND:
        // Leaves state.outcome alone, so ending a download or the wait for holders this way counts
        // as Cancelled. RunUpdateDialog stops the worker afterwards.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::KillTimer(hDlg, kHolderTimer);
            ::EndDialog(hDlg, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_UPDATE_PROGRESS:
        if (pState != nullptr)
            OnProgress(hDlg, *pState, wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

// The switch has no default label, so a compiler that checks switches over enums can point out a
// new outcome that lacks a text.
LPCWSTR FetchOutcomeText(FetchOutcome outcome)
{
    switch (outcome) {
    case FetchOutcome::UpToDate: return kStrNothingToUpdate;
    case FetchOutcome::Network: return kStrNoConnection;
    case FetchOutcome::Refused: return kStrAnswerRefused;
    case FetchOutcome::TooSlow: return kStrTooSlow;
    case FetchOutcome::Certificate: return kStrBadCertificate;
    case FetchOutcome::BadSignature: return kStrBadSignature;
    case FetchOutcome::BadList: return kStrBadList;
    case FetchOutcome::UnsafeList: return kStrUnsafeList;
    case FetchOutcome::NotWritable: return kStrNotWritable;
    case FetchOutcome::NoStaging: return kStrNoStaging;
    case FetchOutcome::NeedsUpdate:
    case FetchOutcome::Stopped: break;
    }
    return nullptr;
}

const CDialogTemplate& UpdateDialogTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const CDialogTemplate s_template = MakeTemplate();
    return s_template;
}

DialogOutcome RunUpdateDialog(CUpdate& update)
{
    DialogState state;
    state.pUpdate = &update;
    (void)::DialogBoxIndirectParamW(nullptr, &UpdateDialogTemplate(), ::GetDesktopWindow(), UpdateDialogProc,
                                    reinterpret_cast<LPARAM>(&state));
    // The window can close while the worker still runs. Waiting for it here means that no worker
    // is left using update when the caller gets the outcome.
    update.StopWorker();
    return state.outcome;
}

}  // namespace fenwold
