#pragma once
// The outline bar (toolbar 412): promote, demote and the outline level box. No part of the
// program shows it; it exists so that saved toolbar state and customisation can make it by name.

#include "platform/ui/MFCToolBar.h"

constexpr UINT kIdrOutLineBar = 412;

class COutLineBar : public CMFCToolBar {
    DECLARE_SERIAL(COutLineBar)
public:
    COutLineBar();
    // The outline level button becomes a list of the levels "1级" .. "9级" and "正文".
    void OnReset() override;
};

// Makes toolbar 412 and the level texts loadable. A second call does nothing.
void RegisterOutLineBarResources();
