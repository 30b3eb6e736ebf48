#pragma once
// Helpers the standard controls share: notifying the parent, the colours the parent asks
// for, and the registration of the standard control classes.

#include "platform/ui/WinUser.h"

namespace lumora::controls {

// WM_COMMAND with the control's id and a notification code, sent to the parent.
void NotifyParent(HWND hWnd, UINT nCode);
// Fills the client area with the brush the parent answers to nCtlColorMsg and leaves the
// DC's text and background colours as the parent set them.
HBRUSH PrepareColors(HWND hWnd, HDC hDC, UINT nCtlColorMsg);
void FillBackground(HWND hWnd, HDC hDC, UINT nCtlColorMsg);

void RegisterButtonClass();
void RegisterEditClass();
void RegisterComboBoxClass();
void RegisterSpinButtonClass();

} // namespace lumora::controls

// Registers "BUTTON", "EDIT", "COMBOBOX" and "msctls_updown32" once, and the other standard
// controls; window creation runs it when a class is not found.
void LumoraRegisterCoreControls();
