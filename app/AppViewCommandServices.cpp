#include "app/AppViewCommandServices.h"

#include "app/PreviewViewEx2.h"

namespace {
CAppViewCommandServices g_appViewCommandServices;
} // namespace

void CAppViewCommandServices::RunPrintPreview(CQLView* pView) { RunProgramPrintPreview(pView); }

CDrawableObj* CAppViewCommandServices::InsertOleObject(CQLView* /*pView*/, BOOL* pbFailed)
{
    *pbFailed = TRUE;
    return nullptr;
}

void InstallAppViewCommandServices() { SetViewCommandServices(&g_appViewCommandServices); }

void RemoveAppViewCommandServices()
{
    if (GetViewCommandServices() == &g_appViewCommandServices)
        SetViewCommandServices(nullptr);
}
