// Writes the hostile decks: HostileDeckWriter FOLDER [NAME...], every case without names.
#include <iostream>
#include <string>
#include <vector>

#include "framework/TempFileList.h"
#include "program/ProgramGlobals.h"
#include "tests/e2e/hostile/HostileDecks.h"

// Returns 2 for a missing folder or an unknown name, 1 when the globals are not ready or a deck
// failed, and 0 otherwise. Names are resolved before anything is written, so a mistyped one leaves
// the folder untouched.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER [NAME...]\n";
        return 2;
    }
    std::vector<const HostileDeckCase*> arrCases;
    for (int i = 2; i < argc; ++i) {
        const HostileDeckCase* pCase = FindHostileDeckCase(argv[i]);
        if (pCase == nullptr) {
            std::cerr << argv[0] << ": no deck is named " << argv[i] << '\n';
            return 2;
        }
        arrCases.push_back(pCase);
    }
    if (arrCases.empty())
        for (const HostileDeckCase& deckCase : GetHostileDeckCases())
            arrCases.push_back(&deckCase);
    // Stays alive to the end of main, around each document made below and the removal of the
    // temporary files.
    CProgramGlobalsScope globals;
    if (!globals.IsReady())
        return 1;
    int nFailed = 0;
    // A failed deck is counted and the rest are still written.
    for (const HostileDeckCase* pCase : arrCases) {
        const std::string strPath = std::string(argv[1]) + "/" + pCase->pszName + ".lmd";
        if (WriteHostileDeck(*pCase, strPath)) {
            std::cout << strPath << '\n';
        } else {
            std::cerr << argv[0] << ": " << strPath << " could not be written\n";
            ++nFailed;
        }
    }
    DeleteClipboardTempFiles();
    return nFailed == 0 ? 0 : 1;
}
