#pragma once
// The lamp page of the library's circuit component sheet: the program's page, whose lamp radio
// takes the engine's code page (KRVGetOEMCP) where the program takes its UI language's; without
// the engine the code page is the platform's.

#include "physics/PageEleLightDlg.h"

class CKrvEleLightPage : public CPageEleLightDlg {
public:
    CKrvEleLightPage() = default;

    // The engine's code page, else the platform's OEM code page (936).
    static UINT EngineCodePage();

private:
    void OnLampChosen();

    DECLARE_MESSAGE_MAP()
};
