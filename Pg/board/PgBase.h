#pragma once
// The handle of a geometry element: the object a board lists, saves, hit-tests and draws, and
// that other elements keep as parent or sub-object. It owns exactly one implementation
// (CPgInterface), which holds the element's data; the handle adds the object id, the owner
// chain, the framing of the persistent records and the filters of hit tests and drawing.
// Every element kind is an implementation class; there are no handle subclasses.

#include <memory>

#include "framework/DrawableObj.h"
#include "Pg/board/PgInterface.h"

class CPgCollect;
struct PgCreateParams;

// The handle's own hit answer for an element that must be selected before it is dragged.
constexpr int kPgHitNeedsSelection = -1;

class CPgBase : public CDrawableObj {
    DECLARE_DYNCREATE(CPgBase)
    DECLARE_OBJECT_TYPEID(10020)

public:
    CPgBase();
    ~CPgBase() override;
    CPgBase(const CPgBase&) = delete;
    CPgBase& operator=(const CPgBase&) = delete;

    CPgInterface* GetImpl() const { return m_pImpl.get(); }
    // Takes the implementation over and binds it to this handle.
    void AttachImpl(std::unique_ptr<CPgInterface> pImpl);

    // ---- CDocObject and CDrawableObj operations.
    int GetClassTypeId() const override;
    int GetBaseTypeId() const override;
    void SetOwner(CDocObject* pOwner) override;
    CDocObject* FindObjectById(LONG /*nId*/) override { return nullptr; }
    void GetDisplayName(CString& strName) const override;
    void GetBounds(RECT* pRect) override;
    void SetBounds(int nLeft, int nTop, int nRight, int nBottom) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;

    // ---- The element's records: the object id, then the implementation's record.
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    // The state form of an element is its copy record.
    void WriteState(CEasyFile* pFile) override { SaveForCopy(pFile); }
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveForCopy(CEasyFile* pFile);
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags);
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    // The creation tool's clicks of an element drawn click by click (a Bezier curve): the
    // press, each move and the release go to the implementation's creation steps.
    int BeginElementDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int TrackElementDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;
    int EndElementDrawing(WPARAM nFlags, LPARAM x, LPARAM y) override;

    // The creation functions call it last, with their record or null.
    virtual void OnCreated(const PgCreateParams* /*pParams*/) {}

    // ---- Element services.
    BOOL IsElementSelected() const;
    // Once per load or paste: the implementation turns its parent ids into handles.
    BOOL ResolveParents();
    // 0 hidden or disabled; the implementation's code on a selected element; -1 on an element
    // that is not selected, or one that only its owner moves.
    int HitTest(POINT pt, LPARAM lFirst = 0, LPARAM lSecond = 0);
    void DrawElement(CDC* pDC, CUnitMapper* pMapper, int nFlags);
    BOOL DrawDragOutline(CDC* pDC);
    BOOL CanDriveMotion() const;
    BOOL IsSameGeometry(CPgBase* pOther) const;
    // An independent element of the same shape and styles; null when the kind has no free
    // form. Not inserted into the board.
    CPgBase* CopyAsFree(BOOL bKeepIds);
    void GetDescription(CString& strOut) const;
    // Adds the element's current picture to the view's trace layers.
    void DrawToTraceLayer(CDC* pDC);

private:
    void RegisterLoadedWithBoard();

    std::unique_ptr<CPgInterface> m_pImpl;
};

// The implementation behind a handle, or null for no handle.
inline CPgInterface* PgImplOf(const CPgBase* pHandle)
{
    return pHandle != nullptr ? pHandle->GetImpl() : nullptr;
}

// The first object up the owner chain that is a board; null when there is none.
CPgCollect* FindPgCollect(const CDocObject* pObject);
// The board's page index, which every view conversion of the geometry code receives.
int GetBoardViewContext(const CDocObject* pObject);
BOOL RectsDiffer(const RECT& a, const RECT& b);

// A new handle with a new implementation of the class, bound together and given an id from
// the document; the implementation is not initialised. Null when either class is unknown.
CPgBase* CreatePgObject(int nImplClass, int nUnused, CDocumentSite* pDoc, CDocObject* pOwner);
// The same for the record's classes, the implementation initialised from the record.
CPgBase* CreatePgObjectFromParams(const PgCreateParams* pParams, int nUnused, CDocumentSite* pDoc,
                                  CDocObject* pOwner);
// An implementation of the class bound to the handle, or null for a class the registry lacks.
std::unique_ptr<CPgInterface> CreatePgImplementation(int nImplClass, CPgBase* pHandle);
