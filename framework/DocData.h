#pragma once
// The content of one open document: the file header, the document tables (fonts, colours,
// fields, bullets, embedded files and names), the summary, the three page set-ups, the
// document-wide values, the class versions read from the file and the five page containers.
// The document class makes one per document, new or being opened.

#include <memory>
#include <utility>
#include <vector>

#include "framework/DocFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/PageSetupInfo.h"
#include "framework/UniqueFileReferences.h"
#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "text/DocTextTables.h"

class CArchive;
class CEasyFile;
class CDocumentSite;
class CDocPageContainer;
class CUniqueFileArray;
class CUniqueNameArray;

// An index into the embedded-file store.
using SUniqueIndex = int;

// The keys of the document tables.
constexpr WORD kDocTableFonts = 2000;
constexpr WORD kDocTableColors = 2010;
constexpr WORD kDocTableFields = 2020;
constexpr WORD kDocTableBullets = 2030;
constexpr int kDocTableCount = 4;

// The save flags, which choose the forms in which file references travel: the index form
// (on by default and while the document is saved), marking the referenced entries for the
// save (on while the document is saved) and the inline form (on, with the index form off,
// while objects are copied into another document).
constexpr int kSaveFlagMarkUsed = 0;
constexpr int kSaveFlagIndex = 1;
constexpr int kSaveFlagInline = 2;
constexpr int kSaveFlagCount = 3;

// What printing shows and how: the content (0 slides, 1 handouts, 2 notes pages, 3 outline
// view, which prints slides), the colour mode (0 colour, 1 greyscale, 2 pure black and white),
// the slides per handout page (1, 2, 3, 4, 6 or 9), the handout order (1 across, 0 down) and
// the option bits below.
struct PRINTOPTIONS {
    int nContent = 1;
    int nColorMode = 0;
    int nSlidesPerPage = 6;
    int nHandoutOrder = 1;
    int nOptions = 0x06;
};
static_assert(sizeof(PRINTOPTIONS) == 20);
constexpr int kPrintContentSlides = 0;
constexpr int kPrintContentHandouts = 1;
constexpr int kPrintContentNotes = 2;
constexpr int kPrintContentOutline = 3;
constexpr int kPrintOptionFitToPaper = 0x01;
constexpr int kPrintOptionFrameSlides = 0x02;
constexpr int kPrintOptionCommentsAndInk = 0x04;
constexpr int kPrintOptionHiddenSlides = 0x08;
constexpr int kPrintOptionHighQuality = 0x10;
constexpr int kPrintOptionAsBitmap = 0x20;

// The tables, also built on their own from clipboard data to translate pasted indexes.
class CDocTables : public CDocTextTables, private CUniqueFileReferences {
public:
    CDocTables();
    ~CDocTables() override;

    // Null for a key that is not one of the four tables.
    CObject* GetTable(WORD wKey) const;
    CUniqueFileArray* GetUniqueFiles() const { return m_pUniqueFiles.get(); }
    CUniqueNameArray* GetUniqueNames() const { return m_pUniqueNames.get(); }
    CDWordArray& GetColorTable() { return m_arrColors; }

    CFieldInfoEx* GetFieldInfo(int nIndex) const { return GetField(nIndex); }
    // (COLORREF)-1 outside the table.
    COLORREF GetColor(int nIndex) const;
    int FindOrAddColor(COLORREF color, BOOL bAdd);
    BOOL ImportColorIndex(int* pIndex, const CDocTables* pSource);

    // The table store: int32 count, then per table its key, int32 length and its bytes.
    void Write(CArchive& ar);
    // Framed for writer versions from 0x07010101 on, unframed below. Throws
    // CArchiveException for damage; the tables are then to be discarded.
    void Read(CArchive& ar, DWORD dwWriterVersion);
    void WriteUniqueData(CArchive& ar);
    void ReadUniqueData(CArchive& ar);

    // A picture reference is the index of the picture's entry in the embedded-file store. The
    // store is read after the tables, so a loaded reference gives its path only once the store
    // is there: ReadUniqueData fills in the paths of the picture bullets.
    void SavePictureRef(CArchive& ar, LPCWSTR pszPath) override;
    CString LoadPictureRef(CArchive& ar) override;

private:
    void ReadTable(CArchive& ar, WORD wKey, const BYTE* pData, UINT nSize);
    void WriteTable(CArchive& ar, WORD wKey);
    void ResolvePictureRefs();
    void AddReferencedFiles(CUniqueFileArray& files) override;
    int FindLoadedPicture(LPCWSTR pszPath) const;

    // The store indexes of the picture references read, in the order of the bullet table.
    std::vector<int> m_arrPendingPictures;
    // The copy path each loaded reference was given, with its index, so that saving it again
    // names the same entry.
    std::vector<std::pair<CString, int>> m_arrLoadedPictures;

    DWORD m_dwReserved = 0;
    CDWordArray m_arrColors;
    std::unique_ptr<CUniqueFileArray> m_pUniqueFiles;
    std::unique_ptr<CUniqueNameArray> m_pUniqueNames;
};

class CDocData : public CObject, public CDocTables {
    DECLARE_DYNCREATE(CDocData)

public:
    CDocData();
    explicit CDocData(CDocumentSite* pDoc);
    ~CDocData() override;
    CDocData(const CDocData&) = delete;
    CDocData& operator=(const CDocData&) = delete;

    // Page set-ups, the five containers and the summary of a new document; FALSE when a
    // container cannot be made.
    [[nodiscard]] BOOL InitNewDocument();

    int GetPageCount() const;
    // Kinds 3 and 5 the second record, 4 the third, every other value the first; -1 the
    // current kind.
    PAGESETUPINFO* GetPageLayout(int nKind);
    CDocPageContainer* GetContainer(int nKind) const;
    int GetCurrentKind() const { return m_nCurrentKind; }
    void SetCurrentKind(int nKind) { m_nCurrentKind = nKind; }
    CObjectEx* GetCurrentPageContainer() const override;
    CDocumentSite* GetDocument() const { return m_pDoc; }

    int SetAutoFormulaStyle(int nValue) { return m_nAutoFormulaStyle = nValue; }
    int GetAutoFormulaStyle() const { return m_nAutoFormulaStyle; }
    LONG GetNextObjectId() const { return m_nNextObjectId; }
    void SetNextObjectId(LONG nId) { m_nNextObjectId = nId; }
    LONGLONG GetCreationTime() const { return m_nCreationTime; }
    int GetProgressFlag() const { return m_nProgressFlag; }
    void SetProgressFlag(int nFlag) { m_nProgressFlag = nFlag; }

    // 0 while a batch change runs: nothing then redraws scroll bars or grids.
    int GetRedrawFlag() const { return m_nRedrawFlag; }
    void SetRedrawFlag(int nFlag) { m_nRedrawFlag = nFlag; }
    // The print settings of the session, not stored in the file. Only the print dialog and
    // the preview's toolbar change them; the getters below read single fields of them.
    PRINTOPTIONS* GetPrintOptions() { return &m_printOptions; }
    const PRINTOPTIONS& GetPrintOptions() const { return m_printOptions; }
    int GetPrintWhat() const { return m_printOptions.nContent; }
    void SetPrintWhat(int nWhat) { m_printOptions.nContent = nWhat; }
    int GetHandoutsPerPage() const { return m_printOptions.nSlidesPerPage; }
    void SetHandoutsPerPage(int nCount) { m_printOptions.nSlidesPerPage = nCount; }
    BOOL IsHandoutOrderAcross() const { return m_printOptions.nHandoutOrder != 0; }
    void SetHandoutOrderAcross(BOOL bAcross) { m_printOptions.nHandoutOrder = bAcross ? 1 : 0; }
    DWORD GetHandoutOptions() const { return static_cast<DWORD>(m_printOptions.nOptions); }
    void SetHandoutOptions(DWORD dwOptions) { m_printOptions.nOptions = static_cast<int>(dwOptions); }

    // Callers that change a flag keep the old value and put it back.
    int GetSaveFlag(int nFlag) const { return m_arrSaveFlags[nFlag]; }
    void SetSaveFlag(int nFlag, int nValue) { m_arrSaveFlags[nFlag] = nValue; }

    // The picture textures the fill dialog offers after its presets: entries of this
    // document's embedded-file store, in the order they were first chosen. Kept for the
    // session only.
    CArray<SUniqueIndex, SUniqueIndex>& GetCustomTextures() { return m_arrCustomTextures; }

    const DOCFILEHEADER& GetHeader() const { return m_header; }
    void SetHeader(const DOCFILEHEADER* pHeader);
    DOCSUMMARY& GetSummary() { return m_summary; }

    // -1 without a class-version table; 1 when the type id is in both maps; 0 otherwise.
    int LookupFileClassVersion(WORD wTypeId, DWORD* pdwVersion, DWORD* pdwVersion2) const;
    // Forgets the table: afterwards the data reads as a file without one.
    void ClearFileClassVersions();
    // The class-version table as a file stores it: a count, then type id and both versions.
    void ReadClassVersions(CEasyFile* pFile);
    // Whether records of the type in this data's file can be read: -1 the type is not
    // registered; 1 the file has no class-version table or the registered compatibility
    // version is not below the one the file stored (a type the file does not list counts as
    // stored version 0); 0 the file's form is newer.
    int CanLoadObjectVersion(WORD wTypeId) const;
    // Whether a record of the type that this program cannot read was written by a newer one: the
    // file stores the type in a form newer than this program reads, or lists a type this program
    // does not know. A record of a known type and form that fails to read is damage, and so is a
    // type missing from the file's table (every writer lists each type it stores). Without a
    // table (a stream with no file behind it) an unknown type cannot be told apart: newer.
    BOOL IsNewerObjectForm(WORD wTypeId) const;

    int WriteClipboardTables(CArchive& ar);
    // Null when the tables came from this very document; otherwise new tables the caller
    // deletes.
    CDocTables* ReadClipboardTables(CArchive& ar);

    // The document image (DocDataFile.cpp).
    int WriteDocument(CEasyFile* pFile);
    // Ends by CUserException after the user has been told what is wrong with the file.
    int ReadDocument(CEasyFile* pFile);
    void RewriteHeader(CEasyFile* pFile);
    int ProbeFile(CEasyFile* pFile, int* pnFlags);

private:
    void Construct();
    void ReadBody(CEasyFile* pFile);
    void ReadOldBody(CEasyFile* pFile);
    void ShowHeaderVerdict(UINT nFlags);
    void WriteClassVersions(CEasyFile* pFile);
    void ReadSummary(CArchive& ar);
    void ReadContainers(CEasyFile* pFile);
    void DestroyContainers();

    DOCFILEHEADER m_header;
    DOCSUMMARY m_summary;
    PAGESETUPINFO m_pageSetups[3];
    LONG m_arrReserved[4] = {0, 200, 0, 0};
    int m_nAutoFormulaStyle = 1;
    LONG m_nNextObjectId = 0;
    LONGLONG m_nCreationTime = 0;
    LONG m_nReservedValue = -1;
    CMapWORDToDWORD m_mapClassVersions;
    CMapWORDToDWORD m_mapClassVersions2;
    BOOL m_bHasClassVersions = FALSE;
    int m_nCurrentKind = 1;
    CDocPageContainer* m_arrContainers[5] = {};   // owned: destroyed through DestroyDrawableObject
    int m_nProgressFlag = 1;
    int m_nRedrawFlag = 1;
    PRINTOPTIONS m_printOptions;
    CDocumentSite* m_pDoc = nullptr;
    int m_arrSaveFlags[kSaveFlagCount] = {0, 1, 0};
    CArray<SUniqueIndex, SUniqueIndex> m_arrCustomTextures;
};
