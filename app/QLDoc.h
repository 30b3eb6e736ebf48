#pragma once
// The document: a window-layer document with views, the document data it owns (tables,
// page containers, stored fields), its load mode and the object ids it hands out, its typing
// defaults, the kind of file it came from, and the bookkeeping of its recovery copy. Its file
// road keeps a whole image in memory, accepts the packed forms on opening, leaves a ".bak"
// copy before saving when asked to, and proposes a file name from the first slide's title.

#include <memory>

#include "app/RecoverySite.h"
#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/shapes/PgDocUnits.h"
#include "framework/DocumentSite.h"
#include "platform/base/FileIdentity.h"
#include "platform/base/WinTypes.h"
#include "view/OleDocumentEx.h"

class CAutoSave;
class CDocData;
class CDocPageContainer;
class CDrawableObj;
class CObjectEx;
class CFontInfo;
class CQLDocUndoSite;
class CQLView;
class CUndoRedo;
struct DrawingDefaults;

constexpr int kDocKindDocument = 4;
constexpr int kDocKindTemplate = 5;
constexpr int kDocKindUnknown = -1;
constexpr int kDefaultFontCount = 4;

constexpr UINT kIdSaveAs = 57604;
constexpr UINT kIdFileProperties = 33015;
constexpr UINT kIdDrawingDefaults = 35230;
constexpr UINT kIdsSaveDialogTitle = 33955;

class CQLDoc : public COleDocumentEx, public CDocumentSite, public CRecoveryDocument, public CApparatusDefaultsSite,
               public CPgDocUnitStore {
    DECLARE_DYNCREATE(CQLDoc)

public:
    CQLDoc();
    ~CQLDoc() override;
    CQLDoc(const CQLDoc&) = delete;
    CQLDoc& operator=(const CQLDoc&) = delete;

    // Painting is allowed once a new or opened document is set up.
    virtual BOOL IsReady() const { return m_bReady; }
    virtual void SetReady(BOOL bReady) { m_bReady = bReady; }
    int IsDocumentReady() const override { return m_bReady; }
    void SetDocumentReady(int nReady) override { m_bReady = nReady; }
    // -1 while loading; otherwise the document data's next id, which moves on by one.
    virtual LONG GetNewObjectId() { return NewObjectId(); }
    // Set while a file is read or written.
    virtual BOOL IsLoading() const { return m_bLoading; }
    virtual void SetLoading(BOOL bLoading) { m_bLoading = bLoading; }

    // CDocumentSite
    CDocData* GetDocData() const override { return m_pDocData.get(); }
    // The data whose tables the texts being built or read refer to: that of a file being
    // read or a new document being set up, else the document's own.
    CDocData* GetDocDataInUse() const { return m_pDataBeingSetUp != nullptr ? m_pDataBeingSetUp : m_pDocData.get(); }
    int GetLoadMode() const override { return m_nLoadMode; }
    void SetLoadMode(int nMode) override { m_nLoadMode = nMode; }
    LONG NewObjectId() override;
    void UpdateViews(CView* pSender, LPARAM lHint, CObject* pHint) override { UpdateAllViews(pSender, lHint, pHint); }

    // Puts data read or built elsewhere in place and hands the previous data back, so that a
    // failed load can leave the open document untouched. A null pData keeps the current data;
    // new data comes with an empty journal.
    std::unique_ptr<CDocData> ReplaceDocData(std::unique_ptr<CDocData> pData);

    LONG GetNextObjectId() const;
    void SetNextObjectId(LONG nId);

    // ---- Page containers: 1 slides, 2 slide masters, 3 notes masters, 4 handout masters,
    // 5 notes pages; any kind outside 2..5 gives the slides.
    int GetCurrentKind() const;
    CDocPageContainer* GetPageContainer(int nKind) const;
    CObjectEx* GetCurrentPageContainer() const;
    // Makes the kind current (outside 2..5 the slides): the first view leaves the old
    // container (object message 6 with 0) and takes the new one (6 with 1).
    void SetCurrentKind(int nKind);
    // The first editing view, or null while the document has none.
    CQLView* GetFirstView() const;
    // Every editing view drops its selection and takes the current container of the data in
    // place.
    void ShowCurrentContainerInViews();
    // The containers in the order 1..5: a container whose own id matches, else an object of it.
    CDrawableObj* FindObjectById(LONG nId) const;

    // ---- The undo journal (QLDocUndo.cpp): made empty whenever the document takes new data,
    // so that its entries always name objects of the data in place.
    CUndoRedo* GetUndoJournal() const { return m_pUndoRedo.get(); }
    void ResetUndoJournal();

    // ---- Typing defaults (QLDocFonts.cpp)
    // Outside 0..3 gives record 0.
    CFontInfo* GetDefaultFont(int nIndex) const;
    CFontInfo* GetCurrentTextFont() const { return GetDefaultFont(m_nTypingFont); }
    int GetTypingFontIndex() const { return m_nTypingFont; }
    void SetDefaultFontFace(LPCWSTR pszFace, int nIndex);
    // Records 0, 1 and 2.
    void SetDefaultFontSize(int nHeight);
    void ApplyFontToDefaults(const CFontInfo& font, DWORD dwMask);
    void ApplyFontToAllDefaults(const CFontInfo& font);
    CString GetCurrentTextFontFace() const;
    int GetCurrentTextFontHeight() const;
    COLORREF GetFontColor() const { return m_crFont; }
    void SetFontColor(COLORREF crFont) { m_crFont = crFont; }
    BOOL IsInsertMode() const { return m_bForcedInsert || m_bInsertMode; }
    void ToggleInsertMode() { m_bInsertMode = !m_bInsertMode; }
    void SetForcedInsert(BOOL bForced) { m_bForcedInsert = bForced; }
    BOOL IsShowingParagraphMarks() const { return m_bParagraphMarks; }
    void ToggleParagraphMarks();
    // Set while the view creates an object at once from a command, so that its creation asks
    // the user nothing.
    BOOL IsInteractiveCreation() const { return m_bInteractiveCreation; }
    void SetInteractiveCreation(BOOL bOn) { m_bInteractiveCreation = bOn; }

    // ---- Drawing defaults (DrawingDefaults.h): the attributes new objects start with
    DrawingDefaults& GetDrawingDefaults() const { return *m_pDrawingDefaults; }
    // The built-in values, then the ones kept in the application's profile.
    void LoadDrawingDefaults();
    void SetBuiltInDrawingDefaults();
    // Writes every value to the application's profile; FALSE when that failed.
    BOOL SaveDrawingDefaults() const;
    void GetApparatusDefaults(ApparatusDefaults* pOut) const override;
    // The measure units of the open document (Pg/shapes/PgDocUnits.h).
    void GetMeasureUnitBytes(BYTE* pBytes) const override;
    void SetMeasureUnitBytes(const BYTE* pBytes) override;

    // ---- Kind of file
    // ".lmd" 4, ".lmt" 5, anything else -1, without regard to case.
    static int GetKindFromExtension(LPCWSTR pszPath);
    int GetKind() const { return m_nKind; }
    const CString& GetExtension() const { return m_strExtension; }
    const CString& GetSaveTarget() const { return m_strSaveTarget; }

    // ---- Class versions of the opened file
    // -1 without a version table, 1 when both stored versions were found, 0 otherwise.
    int GetStoredObjectVersion(WORD wTypeId, DWORD* pdwVersion, DWORD* pdwVersion2) const;
    // 1 may load, 0 the file's record is newer, -1 the class is unknown to the program.
    int CanLoadObjectVersion(WORD wTypeId) const;

    // ---- The file road (QLDocFile.cpp)
    void Serialize(CArchive& ar) override;
    void SetPathName(LPCWSTR pszPathName, BOOL bAddToMRU = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCWSTR pszPathName) override;
    BOOL OnSaveDocument(LPCWSTR pszPathName) override;
    void OnCloseDocument() override;
    BOOL DoSave(LPCWSTR pszPathName, BOOL bReplace = TRUE) override;
    // Save over the document's own file: a file the user may not write is not replaced (Save
    // As is offered), and one that changed since it was opened or saved is replaced only when
    // the user says so.
    BOOL DoFileSave() override;
    // The name a Save As offers: the first slide's title, else the path name, else (when
    // replacing) the title, with the template's extension.
    CString ProposeSaveName(BOOL bReplace) const;
    // A proposed name without a folder, put in the folder of the document's file (when it has one).
    CString InDocumentFolder(const CString& strName) const;
    // The text of the title placeholder of the current container's first page.
    virtual CString GetFirstSlideTitleText() const;

    // ---- CRecoveryDocument
    CString GetPathName() const override { return m_strPathName; }
    CString GetTitle() const override { return m_strTitle; }
    BOOL IsModified() override { return CDocument::IsModified(); }
    void SetModifiedFlag(BOOL bModified) override { CDocument::SetModifiedFlag(bModified); }
    BOOL IsRecovered() const override { return m_bRecovered; }
    void SetRecovered(BOOL bRecovered, LPCWSTR pszPreviousPath) override;
    CString GetPreviousPathName() const override { return m_strPreviousPath; }
    CString GetRecoveryCopyPath() const override { return m_strRecoveryCopy; }
    void SetRecoveryCopyPath(LPCWSTR pszCopyPath) override { m_strRecoveryCopy = pszCopyPath ? pszCopyPath : u""; }
    void SetRecoveredPathName(LPCWSTR pszPathName) override;
    void WriteDocumentImage(CMemFile& file, BOOL bWithHeader) override;

protected:
    // The image a save writes; throws a CException when it cannot be built.
    virtual void WriteImage(CMemFile& file);
    // A design template being saved names its design after the file it is saved to.
    void NameTemplateDesign();
    void ReadImage(CArchive& ar);
    void CloseUntouchedBlankDocuments();
    void WriteBackup() const;

    void OnSaveAs();
    void OnFileProperties();
    void OnDrawingDefaults();
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);

private:
    void BuildDefaultFonts();

    std::unique_ptr<CDocData> m_pDocData;
    // A new document's data while it creates its containers (their ids come from its counter),
    // or a file's data while it is read.
    CDocData* m_pDataBeingSetUp = nullptr;
    // The journal calls the site; it goes first.
    std::unique_ptr<CQLDocUndoSite> m_pUndoSite;
    std::unique_ptr<CUndoRedo> m_pUndoRedo;
    int m_nLoadMode = kLoadModeNormal;
    std::unique_ptr<CFontInfo> m_arrDefaultFonts[kDefaultFontCount];
    std::unique_ptr<DrawingDefaults> m_pDrawingDefaults;
    int m_nTypingFont = 0;
    // Numbers, angles, lengths and areas with two decimals, in degrees, cm and cm².
    BYTE m_arrMeasureUnits[kPgMeasureUnitBytes] = {0x20, 0x20, 0x20, 0x20};
    COLORREF m_crFont = 0;
    BOOL m_bInsertMode = TRUE;
    BOOL m_bForcedInsert = FALSE;
    BOOL m_bParagraphMarks = TRUE;
    BOOL m_bInteractiveCreation = FALSE;
    BOOL m_bReady = FALSE;
    BOOL m_bLoading = FALSE;
    int m_nKind = kDocKindDocument;
    CString m_strExtension = u".lmd";
    CString m_strSaveTarget;
    BOOL m_bSaveReplaces = FALSE;
    BOOL m_bRecovered = FALSE;
    CString m_strRecoveryCopy;
    CString m_strPreviousPath;
    // The file at m_strFilePath as it was opened or last saved.
    CString m_strFilePath;
    lumora::FileIdentity m_fileIdentity;

    DECLARE_MESSAGE_MAP()
};

// The application's auto-save, or null when the running application is not this program's.
CAutoSave* GetDocumentAutoSave();
// Strips a proposed title down to a file name: leading line breaks skipped, the first line
// only, control characters, U+0080..U+00FF and the characters "\/?*><,.: =+ removed.
CString CleanTitleForFileName(const CString& strTitle);
