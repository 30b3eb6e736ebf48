#pragma once
// The program-wide set of ready-made bullets: symbol bullets, numbered bullets and nine-level
// lists, read once from the three initialisation files of the BulletLib folder beside the
// program. Each list holds at least one entry: a list that no file fills gets its built-in
// entry. Nothing changes the library after loading and nothing writes its files.

#include <vector>

#include "textdialogs/DefaultBullets.h"

class CBulletInfo;
class CIniFile;

// The nine levels of one multi-level list, levels 1 to 9 in order.
struct BULLETMULLEVEL {
    BULLETNUMBER arrLevels[kBulletLevels];
};

constexpr BYTE kBulletLibSymbol = 0;
constexpr BYTE kBulletLibNumber = 1;
constexpr BYTE kBulletLibMultiLevel = 2;

class CBulletLibrary {
public:
    // Loads the files of the program folder's BulletLib when bLoad is set.
    explicit CBulletLibrary(BOOL bLoad);
    CBulletLibrary(const CBulletLibrary&) = delete;
    CBulletLibrary& operator=(const CBulletLibrary&) = delete;

    // Reads the three files of a folder (with or without a trailing separator) and adds the
    // built-in entry to every list left empty.
    void LoadFrom(LPCWSTR pszFolder);

    // Kind 0: symbol bullet nIndex; kind 1: numbered bullet nIndex (byLevel ignored); kind 2:
    // level byLevel (0 to 8) of multi-level list nIndex. Null for anything out of range.
    const BULLETNUMBER* GetBullet(BYTE byKind, BYTE byLevel, WORD nIndex) const;

    int GetSymbolCount() const { return static_cast<int>(m_arrSymbols.size()); }
    int GetNumberCount() const { return static_cast<int>(m_arrNumbers.size()); }
    int GetMultiLevelCount() const { return static_cast<int>(m_arrMultiLevels.size()); }

private:
    void AddBuiltInEntries();

    std::vector<BULLETNUMBER> m_arrSymbols;
    std::vector<BULLETNUMBER> m_arrNumbers;
    std::vector<BULLETMULLEVEL> m_arrMultiLevels;
};

// The library of the process, loaded on first request.
CBulletLibrary& GetBulletLibrary();

// One section of a library file into a bullet; a missing section gives the defaults.
BULLETNUMBER ReadLibraryBullet(const CIniFile& ini, LPCWSTR pszSection);
// "%1" .. "%9" become the code units U+0001 .. U+0009, in this order.
CString EncodeBulletNumberText(const CString& strFormat);

// Fills pBullet from multi-level list 0, its fonts found or added in the active document; 1.
int MakeDefaultMulLevelBulletInfo(CBulletInfo* pBullet);
