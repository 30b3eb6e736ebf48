#pragma once
// What the application shell's tests share: a fresh headless host with its recorded boxes,
// and a scratch folder of the test's own under the test root.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "framework/TypeRegistration.h"
#include "platform/base/Registry.h"
#include "platform/base/Time.h"
#include "platform/base/WinAppProfile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"

namespace apptest {

inline CHeadlessHost& Host() { return CHeadlessHost::Get(); }

// A new empty folder below the test root.
inline std::string MakeScratchFolder(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strFolder = std::string(pszRoot != nullptr && *pszRoot != 0 ? pszRoot : "/tmp") + "/" + pszName +
                            "-XXXXXX";
    if (::mkdtemp(strFolder.data()) == nullptr)
        return {};
    return strFolder;
}

// The program's registry key and profile name, as start-up sets them.
inline void SetUpLumoraProfile(CWinAppProfile& profile)
{
    profile.SetRegistryKey(kLumoraRegistryKey);
    std::free(const_cast<WCHAR*>(profile.m_pszProfileName));
    const size_t nBytes = (std::char_traits<WCHAR>::length(kLumoraProfileName) + 1) * sizeof(WCHAR);
    auto* pszProfile = static_cast<WCHAR*>(std::malloc(nBytes));
    std::memcpy(pszProfile, kLumoraProfileName, nBytes);
    profile.m_pszProfileName = pszProfile;
}

// Points the program's settings at a new empty folder of that name, starts the registry store
// afresh there and sets the profile up as start-up does.
inline void UseFreshSettings(const char* pszName, CWinAppProfile& profile)
{
    const std::string strConfig = MakeScratchFolder(pszName);
    ::setenv("XDG_CONFIG_HOME", strConfig.c_str(), 1);
    ResetRegistryStore();
    SetUpLumoraProfile(profile);
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
    }
    void TearDown() override
    {
        LumoraResetInputState();
        Host().Reset();
        lumora::SetRealClock();
    }
};

// Documents in a folder of the test's own, which also holds the settings; the object types
// registered.
class DocumentFolderTest : public AppTest {
protected:
    explicit DocumentFolderTest(const char* pszName) : m_pszName(pszName) {}
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterObjectTypes();
        m_strFolder = MakeScratchFolder(m_pszName);
        ASSERT_FALSE(m_strFolder.empty());
        ::setenv("XDG_CONFIG_HOME", m_strFolder.c_str(), 1);
        ResetRegistryStore();
    }
    void TearDown() override
    {
        ResetRegistryStore();
        AppTest::TearDown();
    }
    const char* m_pszName;
    std::string m_strFolder;
};

} // namespace apptest
