#pragma once
// The bullets-and-numbering sheet "项目符号和编号": the symbol, number and multi-level pages
// over working copies of a level and a list, which reach the document only when the caller
// reads them after OK. Inside the sheet a format names the levels' numbers "%1".."%9"; the
// document's bullets use the code units U+0001..U+0009, and the setters and getters convert.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/ListStyleRecords.h"

class CBulletSymbolPage;
class CBulletNumberPage;
class CBulletMultiSymbolPage;
class CBulletListStylePage;
class CDocTextTables;
struct BULLETFORMAT;

// Pages (the active page index) and kinds of the sheet.
constexpr int kBulletSheetSymbol = 0;
constexpr int kBulletSheetNumber = 1;
constexpr int kBulletSheetMultiLevel = 2;
constexpr int kBulletSheetListStyle = 3;
constexpr int kBulletSheetNone = -1;

class CBulletsAndNumSheet : public CPropertySheet {
public:
    // The layout names the ids of the list-style and multi-level dialogs (the program's, or
    // those of a module that carries them under its own).
    CBulletsAndNumSheet(CWnd* pParentWnd, int nActivePage, const BulletDialogLayout& layout = kProgramBulletLayout);
    ~CBulletsAndNumSheet() override;

    // Kind 0 fills the symbol level, 1 the number level; any other kind copies nothing and
    // leaves no current kind. 0 for a null record, else 1.
    int SetSingleLevel(int nKind, const LISTLEVEL* pLevel);
    // Fills the multi-level list; the current kind becomes nKind when it is 2 or 3.
    int SetListStyle(int nKind, const LISTSTYLE* pList);
    // The active page's level (pages 0 and 1) or list (pages 2 and 3); nothing otherwise.
    int GetSingleLevel(LISTLEVEL* pLevel);
    int GetListStyle(LISTSTYLE* pList);

    int GetActivePageIndex() const { return m_nActivePage; }
    void SetActivePageIndex(int nPage) { m_nActivePage = nPage; }
    int GetCurrentKind() const { return m_nCurrentKind; }

    LISTLEVEL& GetSymbolLevel() { return m_symbolLevel; }
    LISTLEVEL& GetNumberLevel() { return m_numberLevel; }
    LISTSTYLE& GetMultiLevelList() { return m_multiLevelList; }
    LISTSTYLE& GetListStyleList() { return m_listStyleList; }

    BOOL OnInitDialog() override;

private:
    void PlaceButtons();

    int m_nActivePage = 0;
    int m_nCurrentKind = kBulletSheetNone;
    LISTLEVEL m_symbolLevel;
    LISTLEVEL m_numberLevel;
    LISTSTYLE m_multiLevelList;
    LISTSTYLE m_listStyleList;
    std::unique_ptr<CBulletSymbolPage> m_pSymbolPage;
    std::unique_ptr<CBulletNumberPage> m_pNumberPage;
    std::unique_ptr<CBulletMultiSymbolPage> m_pMultiLevelPage;
    // Built with the sheet and never added to it.
    std::unique_ptr<CBulletListStylePage> m_pListStylePage;
    CButton m_reset;
};

// The level into the bullet format whose kind the caller set; its font is found or added in
// the tables and its index written to *pnFont. 1.
int ListLevelToBulletFormat(CDocTextTables* pTables, int* pnFont, BULLETFORMAT* pFormat, const LISTLEVEL* pLevel);
// The bullet format and the font at *pnFont into the level. 1.
int BulletFormatToListLevel(CDocTextTables* pTables, LISTLEVEL* pLevel, const int* pnFont, const BULLETFORMAT* pFormat);

// Fills a sheet with the paragraph's level and list as the bullets command does, runs it and
// on OK gives the active page's level and list back: the active page index, or -1 on Cancel.
int RunBulletsAndNumSheet(LISTLEVEL* pLevel, LISTSTYLE* pList, BOOL bMultiLevel, int nSingleKind);
