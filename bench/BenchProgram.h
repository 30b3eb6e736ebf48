#pragma once
// What the benches of the whole program share: scratch user folders (so that a bench never
// touches the user's own), the program's globals, the generator's deck of the slides asked for,
// and the render's application started as the program starts it; all of it undone at the end.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "program/ProgramGlobals.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"

namespace benchprogram {

class CBenchProgram {
public:
    CBenchProgram(const char* pszScratchPrefix, int nSlides, const RenderOptions& options)
        : m_strRoot(MakeScratchRoot(pszScratchPrefix))
    {
        m_globals.emplace();
        if (m_strRoot.empty() || !m_globals->IsReady()) {
            m_strError = "the bench's folders or the program's globals could not be set up";
            return;
        }
        m_strDeck = m_strRoot + "/Deck.lmd";
        if (!WriteSampleDeck(m_strDeck, nSlides)) {
            m_strError = "the generator could not write the deck";
            return;
        }
        static const char* s_arrArguments[] = {"Lumora"};
        LumoraSetCommandLineArguments(1, s_arrArguments);
        m_app.emplace(options, m_out, m_err);
        if (!m_app->StartForRender())
            m_strError = "the start-up failed: " + m_err.str();
    }
    ~CBenchProgram()
    {
        if (m_app) {
            m_app->CloseAllDocuments(TRUE);
            if (CWnd* pMain = m_app->m_pMainWnd; pMain != nullptr && pMain->m_hWnd != nullptr)
                pMain->DestroyWindow();
            (void)m_app->ExitInstance();
        }
        std::error_code error;
        if (!m_strRoot.empty())
            std::filesystem::remove_all(m_strRoot, error);
    }
    CBenchProgram(const CBenchProgram&) = delete;
    CBenchProgram& operator=(const CBenchProgram&) = delete;

    // Empty when everything was set up; else what failed.
    const std::string& Error() const { return m_strError; }
    CRenderApp& App() { return *m_app; }
    const std::string& Root() const { return m_strRoot; }
    const std::string& Deck() const { return m_strDeck; }

private:
    static std::string MakeScratchRoot(const char* pszPrefix)
    {
        std::string strRoot = std::string("/tmp/") + pszPrefix + "-XXXXXX";
        if (::mkdtemp(strRoot.data()) == nullptr)
            return {};
        for (const char* pszVariable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            ::setenv(pszVariable, strRoot.c_str(), 1);
        return strRoot;
    }

    std::string m_strRoot;
    std::string m_strDeck;
    std::string m_strError;
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::optional<CProgramGlobalsScope> m_globals;
    std::optional<CRenderApp> m_app;
};

} // namespace benchprogram
