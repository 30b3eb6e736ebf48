#pragma once
// Update dialog 129 "Tavrel 更新程序": the file being fetched, the server, the figures of the
// download and the list of files, fed by the worker's WM_UPDATE_PROGRESS posts. Over an update
// whose list is not fetched yet it shows first and fetches the list, then tells the outcome or
// asks before it fetches the files. When every file is ready it installs them, first waiting,
// with the programs named, while any other program holds one; "退出" ends it at any time, and
// then nothing is installed.

#include "helpers/updater/Update.h"
#include "platform/ui/DialogTemplate.h"

namespace fenwold {

enum UpdateDlgIds : UINT {
    kIddUpdate = 129,
    kIdcStart = 44100,
    kIdcStop = 44101,
    kIdcFile = 44050,
    kIdcServer = 44051,
    kIdcSize = 44052,
    kIdcReceived = 44053,
    kIdcRate = 44054,
    kIdcStartTime = 44055,
    kIdcElapsed = 44056,
    kIdcRemaining = 44057,
    kIdcHolders = 44058,  // the programs that hold files to replace, while the update waits
    kIdcProgress = 44450,
    kIdcFiles = 44300,
};

inline constexpr UINT kHolderTimer = 1;
inline constexpr UINT kHolderTimerMs = 500;

// How the dialog ended.
enum class DialogOutcome { Installed, Failed, InstallFailed, Cancelled, UpToDate, Declined, ListFailed };

// What a fetch that found nothing to do, or failed, is told as; null for a list that needs
// updating or a fetch the user stopped.
LPCWSTR FetchOutcomeText(FetchOutcome outcome);

const CDialogTemplate& UpdateDialogTemplate();

// Runs the dialog modally over update, which holds the entries to fetch.
DialogOutcome RunUpdateDialog(CUpdate& update);

}  // namespace fenwold
