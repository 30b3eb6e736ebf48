#pragma once
// The non-text placeholders a slide layout puts on a page. A content placeholder (35001) is an
// empty frame on a slide that offers one or three insert buttons; a click on one asks the page
// container to put that kind of object in the placeholder's place. Both it and the slide image
// of notes pages (text/XSlideImgObj.h) share the frame below: eight resize handles and no
// rotation, the handle grabbed at the last hit test, and the resize drag from the bounds at
// its start.

#include <cstdint>

#include "framework/DrawableObj.h"
#include "graphics/FillEffect.h"
#include "graphics/LineAttr.h"

class CEasyFile;
class CXContentObj;
struct LayoutPlaceholder;

// The eight resize handles and the centre, no rotation.
constexpr UINT kPlaceholderCapabilities = 0x1FF;
// The hit code of a grabbed handle, and the selection tool's move code.
constexpr int kHitPlaceholderHandle = 0xA00000;
constexpr int kHitPlaceholderMove = 0x500000;
// The grabbed handle while the pointer is on an insert button.
constexpr int kPlaceholderButtonHandle = 100;
// Insert buttons are this many pixels square on the view.
constexpr int kPlaceholderButtonPixels = 24;
constexpr int kPlaceholderMaxButtons = 3;
// The insert icon strips and the buttons' backgrounds.
constexpr UINT kIdbPlaceholderButtons = 466;
constexpr UINT kIdbPlaceholderButtonsHot = 467;
constexpr COLORREF kPlaceholderButtonBack = 0xD4D4D4;
constexpr COLORREF kPlaceholderButtonBackHot = 0xD4D4C0;
// Placeholder kinds with buttons; 128 offers the first three.
constexpr int kContentKindTable = 11;
constexpr int kContentKindAll = 128;
// The record's 1/10000 scale of the page.
constexpr int kPlaceholderScale = 10000;

// The placeholder's stored record: 92 bytes in this order.
struct XCONTENTRECORD {
    std::int32_t nKind = 0;   // only the low byte is examined
    // The layout placeholder, in 1/10000 of the page width (left, right) and height.
    std::int32_t nLeft = 0;
    std::int32_t nTop = 0;
    std::int32_t nRight = 0;
    std::int32_t nBottom = 0;
    // Carried for the layouts; nothing draws them.
    LineAttr line;
    SFillEffect fill;
    std::int32_t anZero[4] = {0, 0, 0, 0};
};
constexpr UINT kContentRecordSize = 92;
static_assert(sizeof(XCONTENTRECORD) == kContentRecordSize, "the placeholder record is stored as one block");

// The frame both placeholders share: the grabbed handle and the resize drag.
class CPlaceholderFrame {
public:
    // -1 none, 0..8 a resize handle, 100 an insert button.
    int GetGrabbedHandle() const { return m_nGrabbedHandle; }
    void SetGrabbedHandle(int nHandle) { m_nGrabbedHandle = nHandle; }
    // The hit test of a selected placeholder: nothing outside the bounds grown by 8 pixels;
    // a handle square but the centre's grabs that handle; then an insert button of pButtons
    // (when given), a band along the edges that moves, and the drawable object's handles.
    int HitTestSelected(CDrawableObj* pObject, const POINT& pt, UINT nFlags, CXContentObj* pButtons);
    void SaveBounds(const RECT& rc) { m_rcSaved = rc; }
    // The saved bounds with the grabbed handle moved by the drag; FALSE unless the track is
    // the grabbed handle's.
    BOOL ResizedBounds(LPARAM lRecord, RECT* pOut) const;

private:
    int m_nGrabbedHandle = -1;
    RECT m_rcSaved = {0, 0, 0, 0};
};

class CXContentObj : public CDrawableObj {
    DECLARE_DYNCREATE(CXContentObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(35001)

public:
    CXContentObj();
    CXContentObj(const CXContentObj&) = delete;
    CXContentObj& operator=(const CXContentObj&) = delete;

    const XCONTENTRECORD& GetRecord() const { return m_record; }
    int GetKind() const { return m_record.nKind & 0xFF; }
    void SetLayoutPlaceholder(const LayoutPlaceholder& placeholder);
    int GetGrabbedHandle() const { return m_frame.GetGrabbedHandle(); }

    // The archive form (and through it the stream form), the state and journal forms: the
    // common record, then the 92-byte record.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    int GetClassTypeId() const override { return kTypeId; }

    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    int GetCursorForPoint(POINT point) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    // The buttons' squares in page units (at most three), their codes and their images in the
    // icon strips; returns the count.
    int LayoutButtons(RECT* pRects, int* pCodes, int* pImages);
    // The code of the button under the point (page units); -1 for none.
    int ButtonAt(POINT pt);
    // 0 when the point is outside the bounds; else the buttons are drawn again on the view,
    // each hot when the point is on it, and the answer is 1.
    virtual int HoverButtons(POINT pt);
    // Message 1: the drawable object's creation (it takes the record's document), then 0.
    virtual LONG OnCreate(LPARAM lParam);

private:
    LONG OnDestroyPlaceholder() { return 0; }
    LONG OnActivatePlaceholder() { return 0; }
    void WriteRecord(CEasyFile* pFile) const;
    void ReadRecordFrom(CEasyFile* pFile);
    void WriteJournal(CEasyFile* pFile);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void DrawButtons(CDC* pDC, CUnitMapper* pMapper, const POINT* pHot);

    XCONTENTRECORD m_record;
    CPlaceholderFrame m_frame;
};

// Draws image nImage of the insert icon strips at the rectangle's top-left (device pixels),
// on the normal or the hot background.
void DrawPlaceholderButton(CDC* pDC, RECT rc, int nImage, BOOL bHot);

// The road both placeholders are made by: the object of the type through the type registry
// with the container's document and no parent, owned by the container on page nPageIndex, its
// bounds the layout rectangle scaled to the container's page. Null when the container has no
// document or the type makes no drawable object.
CDrawableObj* CreatePlaceholderObject(WORD wTypeId, const LayoutPlaceholder& placeholder, CDrawableObj* pContainer,
                                      int nPageIndex);
// Makes a content placeholder for a layout placeholder on page nPageIndex of the container:
// through the type registry, owned by the container, its bounds the layout rectangle scaled
// to the container's page. Null when the container has no document.
CXContentObj* CreateContentPlaceholder(const LayoutPlaceholder& placeholder, CDrawableObj* pContainer, int nPageIndex);
