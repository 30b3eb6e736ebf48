#pragma once
// How the exports' picture tests save a dialog: opened by the export, saved headless as PNG
// into the test root ("orvane-<name>.png"), then cancelled.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace export_picture_script {

inline void SavePicture(CHeadlessHost& host, const std::string& strName, const std::function<int()>& show)
{
    SCOPED_TRACE(strName);
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/orvane-" + strName + ".png";
    std::filesystem::remove(strPath);
    BOOL bSaved = FALSE;
    host.QueueStep([&] {
        bSaved = LumoraSaveWindowPng(::GetActiveWindow(), strPath.c_str());
        ::SendMessageW(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(show(), 0);
    EXPECT_TRUE(bSaved);
    EXPECT_GT(std::filesystem::exists(strPath) ? std::filesystem::file_size(strPath) : 0, 1000u);
}

} // namespace export_picture_script
