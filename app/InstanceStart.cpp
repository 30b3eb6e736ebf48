/*
 * Passes a second start's command to the running instance and, at exit, clears the recovery
 * copies; both functions branch on the instance's role.
 */
#include "app/InstanceStart.h"

#include "app/AutoSave.h"

BOOL ForwardSecondStart(lumora::CSingleInstance& instance, StartCommand command, LPCWSTR pszFileName,
                        lumora::HandOverResult* pResult)
{
    if (instance.Acquire() != lumora::InstanceRole::Second)
        return TRUE;
    instance.RaiseStartCounter();
    // StartCommand::Other sends nothing, so its result stays Accepted although this start ends
    // too.
    lumora::HandOverResult result = lumora::HandOverResult::Accepted;
    if (command == StartCommand::FileNew)
        result = instance.HandOver({lumora::HandOverKind::New, CString()});
    else if (command == StartCommand::FileOpen)
        result = instance.HandOver({lumora::HandOverKind::Open, CString(pszFileName != nullptr ? pszFileName : u"")});
    if (pResult != nullptr)
        *pResult = result;
    return FALSE;
}

void EndInstance(lumora::CSingleInstance& instance, CAutoSave& autoSave)
{
    if (instance.GetRole() == lumora::InstanceRole::Second) {
        // Returns before the deletion, which would hit copies the running instance may need.
        instance.ResetStartCounter();
        return;
    }
    autoSave.GetRecoveryList().DeleteRecoveryCopies();
}
