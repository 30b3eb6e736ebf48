#pragma once
// What the end-to-end scenarios share: scratch user folders of their own (inherited by the
// program when it runs as a child), the program started as a child with its output caught,
// pictures read back from PNG files, and documents patched on disk.

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <filesystem>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/host/HeadlessHost.h"
#include "samples/SampleDeck.h"

extern char** environ;

namespace e2e {

constexpr auto kChildTimeout = std::chrono::seconds(120);

inline std::vector<BYTE> ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool WriteBytes(const std::string& strPath, const std::vector<BYTE>& arrBytes)
{
    std::ofstream out(strPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(arrBytes.data()), static_cast<std::streamsize>(arrBytes.size()));
    return static_cast<bool>(out);
}

// The whole sample deck written to the path: built and saved by the first call of the process,
// its bytes copied by every later one (building the deck takes most of a short scenario's time,
// and a copy opens as the deck it was written from).
inline bool WriteSampleDeckCopy(const std::string& strPath)
{
    static std::vector<BYTE> s_arrDeck;
    if (!s_arrDeck.empty())
        return WriteBytes(strPath, s_arrDeck);
    if (!WriteSampleDeck(strPath))
        return false;
    s_arrDeck = ReadBytes(strPath);
    return !s_arrDeck.empty();
}

inline bool FileExists(const std::string& strPath)
{
    struct stat info {};
    return ::stat(strPath.c_str(), &info) == 0;
}

// The names in a folder, without "." and "..".
inline std::vector<std::string> FolderEntries(const std::string& strFolder);

// A picture read back from a PNG file; empty when it cannot be read.
inline CImageData ReadPicture(const std::string& strPath)
{
    const std::vector<BYTE> arrBytes = ReadBytes(strPath);
    CImageData image;
    if (arrBytes.empty() || ReadPng(arrBytes.data(), arrBytes.size(), image) != ImageError::None)
        return CImageData();
    return image;
}

struct ChildResult {
    int nExitCode = -1;   // -1: killed after the time-out, or ended by a signal
    std::string strOut;
    std::string strErr;
    double dProcessorSeconds = 0;   // user and system time of the child and its threads
    long nMostResidentKb = 0;       // the child's largest resident set
};

// Runs the program file with the arguments, this process's environment and the extra variables
// ("NAME=value"); waits at most kChildTimeout.
inline ChildResult RunProgramFile(const std::string& strProgram, const std::vector<std::string>& arrArguments,
                                  const std::vector<std::string>& arrExtraEnvironment = {})
{
    ChildResult result;
    int fdOut[2] = {-1, -1};
    int fdErr[2] = {-1, -1};
    if (::pipe(fdOut) != 0 || ::pipe(fdErr) != 0)
        return result;
    std::vector<std::string> arrArgs = {strProgram};
    arrArgs.insert(arrArgs.end(), arrArguments.begin(), arrArguments.end());
    std::vector<char*> arrArgv;
    for (std::string& str : arrArgs)
        arrArgv.push_back(str.data());
    arrArgv.push_back(nullptr);
    std::vector<std::string> arrEnvironment;
    for (char** pp = environ; *pp != nullptr; ++pp)
        arrEnvironment.emplace_back(*pp);
    arrEnvironment.insert(arrEnvironment.end(), arrExtraEnvironment.begin(), arrExtraEnvironment.end());
    std::vector<char*> arrEnvp;
    for (std::string& str : arrEnvironment)
        arrEnvp.push_back(str.data());
    arrEnvp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fdOut[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fdErr[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fdOut[0]);
    posix_spawn_file_actions_addclose(&actions, fdErr[0]);
    pid_t pid = -1;
    const int nError = posix_spawn(&pid, arrArgv[0], &actions, nullptr, arrArgv.data(), arrEnvp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fdOut[1]);
    ::close(fdErr[1]);
    if (nError != 0) {
        ::close(fdOut[0]);
        ::close(fdErr[0]);
        return result;
    }
    const auto tEnd = std::chrono::steady_clock::now() + kChildTimeout;
    pollfd entries[2] = {{fdOut[0], POLLIN, 0}, {fdErr[0], POLLIN, 0}};
    std::string* arrTargets[2] = {&result.strOut, &result.strErr};
    int nOpen = 2;
    while (nOpen > 0 && std::chrono::steady_clock::now() < tEnd) {
        if (::poll(entries, 2, 100) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (entries[i].fd < 0 || (entries[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            char buffer[4096];
            const ssize_t nRead = ::read(entries[i].fd, buffer, sizeof(buffer));
            if (nRead > 0) {
                arrTargets[i]->append(buffer, static_cast<size_t>(nRead));
            } else {
                ::close(entries[i].fd);
                entries[i].fd = -1;
                --nOpen;
            }
        }
    }
    for (pollfd& entry : entries)
        if (entry.fd >= 0)
            ::close(entry.fd);
    int nStatus = 0;
    rusage usage{};
    while (::wait4(pid, &nStatus, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > tEnd) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &nStatus, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    const auto Seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    result.dProcessorSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.nMostResidentKb = usage.ru_maxrss;
    return result;
}

// Runs the program (Lumora) as RunProgramFile does.
inline ChildResult RunProgram(const std::vector<std::string>& arrArguments,
                              const std::vector<std::string>& arrExtraEnvironment = {})
{
    return RunProgramFile(LUMORA_PROGRAM, arrArguments, arrExtraEnvironment);
}

// Each scenario has its own user folders (registry, data, temporary files) and a folder for
// its documents and pictures.
class E2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        m_strRoot = std::string(pszRoot != nullptr && *pszRoot != 0 ? pszRoot : "/tmp") + "/e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(m_strRoot.data()), nullptr);
        for (const char* pszName : {"config", "data", "run", "temp", "docs", "out"})
            ASSERT_EQ(::mkdir((m_strRoot + "/" + pszName).c_str(), 0700), 0);
        ::setenv("XDG_CONFIG_HOME", (m_strRoot + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_strRoot + "/data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_strRoot + "/run").c_str(), 1);
        ::setenv("TMPDIR", (m_strRoot + "/temp").c_str(), 1);
        CHeadlessHost::Get().Reset();
    }
    void TearDown() override
    {
        CHeadlessHost::Get().Reset();
        // A failing scenario leaves its folder for a look at what it wrote.
        if (!HasFailure()) {
            std::error_code error;
            std::filesystem::remove_all(m_strRoot, error);
        }
    }

    std::string DocPath(const char* pszName) const { return m_strRoot + "/docs/" + pszName; }
    std::string OutFolder() const { return m_strRoot + "/out"; }

    std::string m_strRoot;
};

inline std::vector<std::string> FolderEntries(const std::string& strFolder)
{
    std::vector<std::string> arr;
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        while (dirent* pEntry = ::readdir(pDir))
            if (std::string(pEntry->d_name) != "." && std::string(pEntry->d_name) != "..")
                arr.emplace_back(pEntry->d_name);
        ::closedir(pDir);
    }
    return arr;
}

} // namespace e2e
