#pragma once
// The slide image of a notes page or the notes master (35005): a frame that shows the slide
// the notes page belongs to. It stores nothing beyond the common record; it keeps only the
// bounds at the start of a resize drag. The slide itself comes from the page containers,
// which stand above the text objects and answer through the site below.

#include "framework/DrawableObj.h"
#include "text/XContentObj.h"

class CDocumentSite;

// The master item whose flag hides the slide image.
constexpr int kMasterItemSlideImage = 10;

// What the slide image needs of the page containers. The page container binds it.
class CSlideImageSite {
public:
    virtual ~CSlideImageSite() = default;
    // The container's master-item flag of the kind; 0 for a container that is no master.
    virtual LONG TestMasterItemFlag(CDrawableObj* /*pContainer*/, int /*nItem*/) { return 0; }
    // Draws slide nSlide of the document's slides as a thumbnail fitted into the device
    // rectangle; FALSE when there is no such slide.
    virtual BOOL DrawSlide(CDocumentSite* /*pDoc*/, CDC* /*pDC*/, const RECT& /*rcDevice*/, int /*nSlide*/)
    {
        return FALSE;
    }
};
CSlideImageSite* GetSlideImageSite();
void SetSlideImageSite(CSlideImageSite* pSite);

class CXSlideImgObj : public CDrawableObj {
    DECLARE_DYNCREATE(CXSlideImgObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(35005)

public:
    CXSlideImgObj();
    CXSlideImgObj(const CXSlideImgObj&) = delete;
    CXSlideImgObj& operator=(const CXSlideImgObj&) = delete;

    int GetClassTypeId() const override { return kTypeId; }
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    // Nothing while the container hides the slide image; otherwise the placeholder frame's
    // test without buttons.
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    // The slide of the same page index drawn into the bounds, framed 2 pixels outside them;
    // nothing on a notes master that hides the slide image.
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

private:
    // The page container the image lies in: its owner, else its parent.
    CDrawableObj* GetContainer() const;

    CPlaceholderFrame m_frame;
};

// Makes the slide image for a layout placeholder on page nPageIndex of the container, then
// activates it with the active view.
CDrawableObj* CreateSlideImagePlaceholder(const LayoutPlaceholder& placeholder, CDrawableObj* pContainer, int nPageIndex);
