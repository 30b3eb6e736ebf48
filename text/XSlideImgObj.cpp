/*
 * Draws a frame with a slide in it, leaving the slide's content and the hiding flag to a
 * replaceable site object so that this code need not know the page containers' slides. Drawing and
 * hit testing both ask the site whether the image is hidden, passing the container found from the
 * owner or parent. Resizing is left to the shared placeholder frame, which needs BeginResizeTrack
 * before the first TrackResize.
 */
#include "text/XSlideImgObj.h"

#include "framework/DocPageContainer.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

IMPLEMENT_DYNCREATE(CXSlideImgObj, CDrawableObj)

// Nothing of its own: the drawable object's map answers creation, destruction and activation.
BEGIN_OBJECT_MESSAGE_MAP(CXSlideImgObj, CDrawableObj)
END_OBJECT_MESSAGE_MAP()

namespace slide_image {

constexpr int kFrameDistance = 2;

CSlideImageSite g_fallbackSite;
CSlideImageSite* g_pSite = nullptr;

} // namespace slide_image

// Never null: until a site is set, or after null is set, the fallback answers that nothing is
// hidden and that there is no slide to draw.
CSlideImageSite* GetSlideImageSite()
{
    return slide_image::g_pSite != nullptr ? slide_image::g_pSite : &slide_image::g_fallbackSite;
}

// Only the pointer is kept, so the site must outlive its use here or be replaced by null first.
void SetSlideImageSite(CSlideImageSite* pSite)
{
    slide_image::g_pSite = pSite;
}

CXSlideImgObj::CXSlideImgObj()
{
    m_nCapabilities = kPlaceholderCapabilities;
}

// Null when there is neither owner nor parent, or when the one found is not a drawable object; the
// site is then asked with a null container.
CDrawableObj* CXSlideImgObj::GetContainer() const
{
    CDocObject* pContainer = GetOwner() != nullptr ? GetOwner() : GetParent();
    return dynamic_cast<CDrawableObj*>(pContainer);
}

void CXSlideImgObj::BeginResizeTrack(LPARAM /*lRecord*/)
{
    m_frame.SaveBounds(m_rcBounds);
}

void CXSlideImgObj::TrackResize(LPARAM lRecord)
{
    RECT rc{};
    if (m_frame.ResizedBounds(lRecord, &rc))
        SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CXSlideImgObj::EndResizeTrack(LPARAM lRecord)
{
    // Applies the final position. Repeating the last step does no harm, because the result is
    // computed from the saved bounds.
    TrackResize(lRecord);
}

int CXSlideImgObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM /*lUnused*/)
{
    m_frame.SetGrabbedHandle(-1);
    // Asked before the selection, so a hidden image cannot be hit even while it is selected.
    if (GetSlideImageSite()->TestMasterItemFlag(GetContainer(), kMasterItemSlideImage) != 0)
        return kHitMiss;
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : kHitMiss;
    return m_frame.HitTestSelected(this, *pPoint, nFlags, nullptr);
}

void CXSlideImgObj::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    CDrawableObj* pContainer = GetContainer();
    auto* pPages = dynamic_cast<CDocPageContainer*>(pContainer);
    // Narrower than the hit test: the flag stops drawing only in a container of the notes master
    // kind.
    if (pPages != nullptr && pPages->GetContainerKind() == kPageKindNotesMasters &&
        GetSlideImageSite()->TestMasterItemFlag(pContainer, kMasterItemSlideImage) != 0)
        return;
    RECT rc = m_rcBounds;
    if (pMapper != nullptr)
        pMapper->LogicalToDeviceRects(&rc, 1);
    else
        GetObjectViewLink()->PageToDeviceRects(&rc, 1, m_nPageIndex);
    // A notes page whose slide is missing keeps its empty frame.
    (void)GetSlideImageSite()->DrawSlide(GetDocument(), pDC, rc, m_nPageIndex);
    // The saver starts after the slide is drawn, so it covers just the pen, brush and drawing mode
    // of the frame.
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetROP2(R2_COPYPEN);
    const int d = slide_image::kFrameDistance;
    // Rectangle leaves out its right and bottom edge, which makes the gap even: for bounds from 10
    // to 110 the lines fall at 8 and 111, one pixel clear of the image on each side.
    pDC->Rectangle(rc.left - d, rc.top - d, rc.right + d, rc.bottom + d);
}

CDrawableObj* CreateSlideImagePlaceholder(const LayoutPlaceholder& placeholder, CDrawableObj* pContainer, int nPageIndex)
{
    CDrawableObj* pObject = CreatePlaceholderObject(CXSlideImgObj::kTypeId, placeholder, pContainer, nPageIndex);
    // Activation comes after the object has its container, page and bounds; when none could be
    // made, null is passed on to the caller.
    if (pObject != nullptr)
        ActivateObject(pObject, GetObjectViewLink()->GetViewWindow(), TRUE);
    return pObject;
}
