#pragma once
// The application's side of one instance per user: a second start hands its command over to
// the first and ends; at exit only an instance that did not forward its start removes the
// recovery copies. CQLApp's start-up and exit call these.

#include "platform/base/WinTypes.h"
#include "platform/ui/SingleInstance.h"

class CAutoSave;

enum class StartCommand { FileNew, FileOpen, Other };

// TRUE when this start goes on (the first instance, or no service to hand over to); FALSE when
// it handed its command over (raising the start counter), and the process ends with exit code
// 0 without a window. pResult tells how the hand-over went.
BOOL ForwardSecondStart(lumora::CSingleInstance& instance, StartCommand command, LPCWSTR pszFileName,
                        lumora::HandOverResult* pResult = nullptr);

// Exit: a forwarding start sets the start counter back to 1; any other deletes every listed
// recovery copy and empties the list.
void EndInstance(lumora::CSingleInstance& instance, CAutoSave& autoSave);
