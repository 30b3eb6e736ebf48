#pragma once
// The creation record and the one road by which every document object is born and dies: a
// record names the document and the type id, the type registry makes the instance, the
// instance may refuse, then it hears message 1 with the record and message 1300 for its id.
// Around it: activation, giving an object to a container or a text, the clipboard writers
// and readers of one object inside an archive, and the shortcuts for common objects.

#include "platform/base/WinTypes.h"

class CArchive;
class CDocObject;
class CDrawableObj;
class CDocumentSite;

// The creation record, built zero-filled on the stack by the creator. The document and the
// creation parameter are pointer-sized here, so the record is larger than its 32-bit form of
// 72 bytes; cbSize holds the size this platform has.
struct OBJCREATE {
    WORD cbSize = 0;
    WORD wReserved = 0;
    // Must be the document passed to CreateDrawableObject.
    CDocumentSite* pDoc = nullptr;
    LONG nReserved = 0;
    WORD wTypeId = 0;
    WORD wKindData = 0;
    // Kind-specific: texts read a scale in percent for their default fonts (0 means 100),
    // tables their initial data, 3-D graphs whether to build their coordinate system.
    LPARAM lCreateParam = 0;
    LONG nReserved2 = 0;
    // For page containers: which of the five containers.
    LONG nContainerKind = 0;
    // Kind-specific up to the end of the record.
    BYTE abKindData[44] = {};
};
constexpr WORD kObjCreateSize = static_cast<WORD>(sizeof(OBJCREATE));
static_assert(sizeof(OBJCREATE) == (sizeof(void*) == 8 ? 88 : 72), "the creation record keeps its layout");

// Type ids the framework knows by number.
constexpr WORD kTypeIdPageContainer = 4000;
constexpr WORD kTypeIdMulText = 4001;
constexpr WORD kTypeIdTextEdit = 4003;
constexpr WORD kTypeIdGroup = 9000;
constexpr WORD kTypeIdTable = 26010;
constexpr WORD kTypeIdTableAlt = 26300;
constexpr WORD kTypeIdTextFrame = 30100;
constexpr WORD kTypeIdTableCellText = 30103;
constexpr WORD kTypeIdFormulaFirst = 31000;
constexpr WORD kTypeIdFormulaLast = 34000;
constexpr WORD kTypeIdNoteText = 35002;
constexpr WORD kTypeIdXTextEdit = 35003;
constexpr WORD kTypeIdSlideTextFrame = 35004;

// How far a pasted object that lands on the current page moves right and down.
constexpr int kPasteOffset = 1000;

// Null for an unregistered type id, a record whose document is not pDoc, a class that is not
// drawable, a refusal in OnPreCreate or a nonzero answer to message 1; the half-made instance
// is deleted first.
CDrawableObj* CreateDrawableObject(CDocumentSite* pDoc, OBJCREATE* pCreate);
// Message 2, then deletion; a null object is ignored. Always 1.
int DestroyDrawableObject(CDrawableObj* pObject);

int ActivateObject(CDocObject* pObject, void* pView, BOOL bOn);
// The page container takes the object into the page its page index names.
int AddObjectToContainer(CDocObject* pContainer, CDrawableObj* pObject);
// The text inserts the object at its caret as an embedded object.
int InsertObjectIntoText(CDocObject* pText, CDrawableObj* pObject);
int PasteIntoObject(CDocObject* pObject, CArchive* pArchive, void* pContext);
int WriteTextRangeAnsi(CDocObject* pObject, CArchive* pArchive, void* pRange);
int WriteTextRangeUnicode(CDocObject* pObject, CArchive* pArchive, void* pRange);
// The further arguments go on as the address of the block that holds them.
int CollectHitCandidates(CDocObject* pContainer, void* pArray, const void* pFurtherArgs);
BOOL IsPageObject(const CDocObject* pObject);

// The stream position where the object record being read from a page or group entry ends, for
// objects whose record runs to the end of its entry; 0 while no entry is being read. The
// readers of entries set it around each object's stream load.
ULONGLONG GetStoredRecordEnd();
class CStoredRecordScope {
public:
    explicit CStoredRecordScope(ULONGLONG nEnd);
    ~CStoredRecordScope();
    CStoredRecordScope(const CStoredRecordScope&) = delete;
    CStoredRecordScope& operator=(const CStoredRecordScope&) = delete;

private:
    ULONGLONG m_nSaved = 0;
};

// Kinds that write themselves inline through their archive form.
BOOL IsTextFormatKind(WORD wTypeId);
BOOL IsTextBoxTypeId(WORD wTypeId);

CDrawableObj* CreateTextEditObj(CDocumentSite* pDoc);
CDrawableObj* CreateXTextEditObj(CDocumentSite* pDoc);
CDrawableObj* CreateMulTextObj(CDocumentSite* pDoc);
CDrawableObj* CreateMulTextObjScaled(CDocumentSite* pDoc, int nScale);
CDrawableObj* CreateTableCellText(CDocumentSite* pDoc);
CDrawableObj* CreatePageContainer(CDocumentSite* pDoc, int nKind);

// One object for the clipboard and for group children: with a context the object writes a
// partial copy itself (message 769); otherwise the type id (the slide-layer text frame as a
// plain text frame), then inline kinds their archive form and the others their state form
// behind a uint32 length. 0 when the object could not write itself.
int WriteObjectToArchive(CDrawableObj* pObject, CArchive* pArchive, void* pContext);
// The same with the object's own type id and its own Save; for copies inside the document.
int WriteObjectToArchiveAsIs(CDrawableObj* pObject, CArchive* pArchive, void* pContext);
// Reads one object written by either writer into the archive's document (else the parent's,
// else the one being serialised); the object always takes a fresh id. Null for an
// unregistered type id (its bytes stay unread), for a length-prefixed object outside a page
// container (its bytes consumed) and for a stored length beyond the data left (nothing is
// allocated for it).
CDrawableObj* ReadObjectFromArchive(CArchive* pArchive, void* pContext, CDocObject* pParent, BOOL bOffset);

// Called with each entry's full path and the caller's value.
using ENUMFOLDERPROC = void (*)(LPCWSTR pszPath, void* pUser);
// Every entry of the folder but "." and ".."; with bRecurse a subfolder's entries come before
// the subfolder itself.
void EnumFolder(LPCWSTR pszFolder, BOOL bRecurse, ENUMFOLDERPROC pfnCallback, void* pUser);
