/*
 * Keeps the process-wide tables of toolbar resources, command images and toolbar windows, and
 * builds a bar's buttons from them. A resource is registered first; loading it appends its bitmap
 * to the shared small image list, gives commands without an image their index, and makes one
 * button or separator per entry. A second list holds the large images at the same indexes, so the
 * index stored in a button serves both sizes. The bar owns its buttons: insertion clones what it
 * is given and removal deletes it. Loading and restoring notify OnReset and the frame before the
 * layout, so that buttons exchanged there are laid out too.
 */
#include "platform/ui/MFCToolBar.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ToolBarMessages.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/TooltipManager.h"

IMPLEMENT_SERIAL(CMFCToolBar, CPane, 1)

CSize CMFCToolBar::m_sizeButton = CMFCToolBar::kSmallButtonSize;
CSize CMFCToolBar::m_sizeImage{CMFCToolBar::kSmallImageSize, CMFCToolBar::kSmallImageSize};
BOOL CMFCToolBar::m_bLargeIcons = FALSE;

namespace {
struct ToolBarResource {
    std::vector<UINT> arrCommands;
    // Handed back by the lookup, but the shared image lists take their size from kSmallImageSize
    // and kLargeImageSize instead.
    CSize sizeImage;
};
std::map<UINT, ToolBarResource>& ToolBarResources()
{
    // Built on the first call, so a registration that runs during static initialisation finds a
    // constructed map.
    static std::map<UINT, ToolBarResource> map;
    return map;
}
struct ImageCollection {
    CImageList images;
    // The same images at the large size, by the same index; filled up to the small ones when
    // asked for.
    CImageList large;
    std::map<UINT, int> mapCommandImage;
    // Resources whose strip is already in the list; without this a second load would append the
    // same images again.
    std::set<UINT> setLoadedResources;
    std::map<UINT, UINT> mapLargeBitmaps;  // toolbar resource -> its large bitmap
};
// Kept for the whole process, not freed at exit: the image list would outlive its handle table.
ImageCollection& Images()
{
    static auto* p = new ImageCollection;
    return *p;
}
std::vector<CMFCToolBar*>& AllToolbars()
{
    static std::vector<CMFCToolBar*> arr;
    return arr;
}
std::set<UINT>& NonPermittedCommands()
{
    static std::set<UINT> set;
    return set;
}
constexpr COLORREF kToolBarMaskColor = RGB(192, 192, 192);
// A button is this much larger than its image.
constexpr CSize kButtonAroundImage{7, 6};

CImageList& LargeImages()
{
    // Created at the first request, and again after ResetAllImages has deleted the handle.
    ImageCollection& c = Images();
    if (!c.large.GetSafeHandle())
        c.large.Create(CMFCToolBar::kLargeImageSize, CMFCToolBar::kLargeImageSize, ILC_COLOR32 | ILC_MASK, 0, 16);
    return c.large;
}

// The large images up to nCount, each one not yet there the small image of its index scaled.
void ScaleSmallImagesUpTo(int nCount)
{
    CImageList& large = LargeImages();
    CImageList* pSmall = CMFCToolBar::GetImages();
    // Asked at every button's drawing: nothing to scale makes no DC.
    if (large.GetImageCount() >= std::min(nCount, pSmall->GetImageCount()))
        return;
    constexpr int kSmall = CMFCToolBar::kSmallImageSize, kLarge = CMFCToolBar::kLargeImageSize;
    // Each handle may be null when GDI runs short; the drawing is then skipped and whatever was
    // created is still released below.
    HDC hSmallDC = ::CreateCompatibleDC(nullptr), hLargeDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hSmall = ::CreateBitmap(kSmall, kSmall, 1, 32, nullptr), hLarge = ::CreateBitmap(kLarge, kLarge, 1, 32, nullptr);
    if (hSmallDC && hLargeDC && hSmall && hLarge) {
        HGDIOBJ hOldSmall = ::SelectObject(hSmallDC, hSmall), hOldLarge = ::SelectObject(hLargeDC, hLarge);
        HBRUSH hMask = ::CreateSolidBrush(kToolBarMaskColor);
        const RECT rcSmall{0, 0, kSmall, kSmall};
        // Pixel for pixel, so that the mask colour stays the mask.
        ::SetStretchBltMode(hLargeDC, COLORONCOLOR);
        // Starts at the first index the large list lacks. One image is appended per pass, so with
        // 10 large and 12 small images the passes add indexes 10 and 11.
        for (int i = large.GetImageCount(); i < nCount && i < pSmall->GetImageCount(); ++i) {
            ::FillRect(hSmallDC, &rcSmall, hMask);
            // Drawn transparently over the mask colour: pixels the image leaves out keep that
            // colour and become transparent again in the large list.
            ImageList_Draw(*pSmall, i, hSmallDC, 0, 0, ILD_TRANSPARENT);
            ::StretchBlt(hLargeDC, 0, 0, kLarge, kLarge, hSmallDC, 0, 0, kSmall, kSmall, SRCCOPY);
            ::SelectObject(hLargeDC, hOldLarge);
            // An image list cannot take a bitmap that is still selected into a DC, so it is
            // swapped out for this call and back in afterwards.
            const bool bAdded = ImageList_AddMasked(large, hLarge, kToolBarMaskColor) >= 0;
            ::SelectObject(hLargeDC, hLarge);
            // Going on after a failure would put the next image at this one's index and shift
            // those behind it.
            if (!bAdded)
                break;
        }
        ::DeleteObject(hMask);
        ::SelectObject(hSmallDC, hOldSmall);
        ::SelectObject(hLargeDC, hOldLarge);
    }
    for (HBITMAP h : {hSmall, hLarge})
        if (h)
            ::DeleteObject(h);
    for (HDC h : {hSmallDC, hLargeDC})
        if (h)
            ::DeleteDC(h);
}

// The resource's large bitmap added at the index of its first small image, the images before it
// scaled first; where it is missing or holds another count, its images are the small ones scaled.
void AddLargeImages(UINT uiResID, int iFirst, int nImages)
{
    ImageCollection& c = Images();
    const auto it = c.mapLargeBitmaps.find(uiResID);
    if (it == c.mapLargeBitmaps.end())
        return;
    // The large list must hold exactly iFirst images before the strip goes in. With 10 small
    // images already there and a new strip of 5, indexes 0 to 9 are filled here and the strip
    // takes 10 to 14.
    ScaleSmallImagesUpTo(iFirst);
    CImageList& large = LargeImages();
    // Still short when scaling failed; appending now would give the strip's images the wrong
    // indexes.
    if (large.GetImageCount() != iFirst)
        return;
    // The application's own resources are tried first, then those found under a null module
    // handle.
    HBITMAP hbm = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(it->second));
    if (!hbm)
        hbm = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(it->second));
    if (!hbm)
        return;
    BITMAP bm{};
    // The strip has to be exactly one row of nImages large cells: 5 images need 120 by 24 pixels.
    // Otherwise nothing is added, and the gap is filled by scaling when the large images are next
    // asked for.
    const bool bFits = ::GetObjectW(hbm, sizeof(bm), &bm) && bm.bmWidth == nImages * CMFCToolBar::kLargeImageSize &&
                       bm.bmHeight == CMFCToolBar::kLargeImageSize;
    if (bFits)
        (void)ImageList_AddMasked(large, hbm, kToolBarMaskColor);
    ::DeleteObject(hbm);
    // Images beyond the resource's own count would push the next resource off its indexes.
    while (large.GetImageCount() > iFirst + nImages)
        ImageList_Remove(large, large.GetImageCount() - 1);
}
} // namespace

void LumoraRegisterToolBarResource(UINT nID, const UINT* pCommands, size_t nCount, int cxImage, int cyImage)
{
    // The commands are copied, so the caller's array need not outlive the call. Registering an id
    // again replaces its entry.
    ToolBarResources()[nID] = {std::vector<UINT>(pCommands, pCommands + nCount), CSize(cxImage, cyImage)};
}

// Must come before the resource's images are loaded: the entry is looked up at that moment, and a
// resource already loaded is not visited again until ResetAllImages.
void LumoraRegisterLargeToolBarBitmap(UINT nResID, UINT nBitmapID) { Images().mapLargeBitmaps[nResID] = nBitmapID; }

// Leaves both output arguments untouched when the id is not registered.
BOOL LumoraFindToolBarResource(UINT nID, std::vector<UINT>& arrCommands, CSize& sizeImage)
{
    auto it = ToolBarResources().find(nID);
    if (it == ToolBarResources().end())
        return FALSE;
    arrCommands = it->second.arrCommands;
    sizeImage = it->second.sizeImage;
    return TRUE;
}

CMFCToolBar::CMFCToolBar() { m_dwControlBarStyle = AFX_DEFAULT_PANE_STYLE; }

CMFCToolBar::~CMFCToolBar()
{
    // Leaves the list before its buttons go, so that a search through the toolbars cannot reach a
    // bar that is being torn down.
    std::erase(AllToolbars(), this);
    RemoveAllButtons();
}

BOOL CMFCToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_rectBorders = rcBorders;
    // The control-bar bits are kept here and, being in the low word, are stripped from the window
    // style below. WS_VISIBLE is stripped as well, so the window starts hidden.
    m_dwStyle = dwStyle & (CBRS_ALL | CBRS_GRIPPER);
    m_dwEnabledAlignment = 0;
    if (!CBasePane::CreateEx(0, nullptr, u"", (dwStyle & ~(WS_VISIBLE | 0xFFFF)) | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                             pParentWnd, nID, m_dwControlBarStyle | AFX_CBRS_FLOAT))
        return FALSE;
    m_dwDockSide = dwStyle & CBRS_ALIGN_ANY;
    // Listed once the window exists; a failed creation leaves no entry behind.
    AllToolbars().push_back(this);
    if (m_dwStyle & CBRS_TOOLTIPS) {
        m_pToolTip = std::make_unique<CToolTipCtrl>();
        // A tip control that cannot be created does not fail the toolbar. The null pointer then
        // stands for "no tips".
        if (!m_pToolTip->Create(this))
            m_pToolTip.reset();
    }
    return TRUE;
}

int CMFCToolBar::OnCreate(LPCREATESTRUCT pcs) { return CBasePane::OnCreate(pcs); }

void CMFCToolBar::OnDestroy()
{
    // Destroys just the tip's window; the object itself lives until the toolbar is deleted.
    if (m_pToolTip && m_pToolTip->m_hWnd)
        m_pToolTip->DestroyWindow();
}

// ---- The shared image collection ---------------------------------------------------------------

CImageList* CMFCToolBar::GetImages()
{
    // The returned address stays the same for the whole process, even when ResetAllImages drops
    // the list behind it and this call makes a new one.
    ImageCollection& c = Images();
    if (!c.images.GetSafeHandle())
        c.images.Create(kSmallImageSize, kSmallImageSize, ILC_COLOR32 | ILC_MASK, 0, 16);
    return &c.images;
}

CImageList* CMFCToolBar::GetButtonImages()
{
    if (!m_bLargeIcons)
        return GetImages();
    // Topped up first, so that an index valid in the small list can be used in the large one.
    ScaleSmallImagesUpTo(GetImages()->GetImageCount());
    return &LargeImages();
}

void CMFCToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    // The flag and both sizes are set before any bar is laid out, since they are shared by the
    // toolbars.
    m_bLargeIcons = bLargeIcons;
    const int nImage = bLargeIcons ? kLargeImageSize : kSmallImageSize;
    m_sizeImage = CSize(nImage, nImage);
    // Large buttons come to 24 + 7 by 24 + 6, so 31 by 30; small ones to 23 by 22, the same as
    // kSmallButtonSize.
    m_sizeButton = CSize(nImage + kButtonAroundImage.cx, nImage + kButtonAroundImage.cy);
    for (CMFCToolBar* pBar : AllToolbars()) {
        // A bar without a window has nothing to lay out or repaint yet.
        if (!pBar->m_hWnd)
            continue;
        pBar->AdjustLayout();
        if (pBar->m_pDockingManager)
            pBar->m_pDockingManager->RecalcLayout();
        pBar->Invalidate();
    }
}

int CMFCToolBar::GetDefaultImage(UINT uiID)
{
    const auto& map = Images().mapCommandImage;
    auto it = map.find(uiID);
    return it == map.end() ? -1 : it->second;
}

// Overwrites an existing entry, and a resource loaded later does not replace it.
void CMFCToolBar::SetDefaultImage(UINT uiID, int iImage) { Images().mapCommandImage[uiID] = iImage; }

BOOL CMFCToolBar::AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID, UINT, UINT, UINT, UINT)
{
    ImageCollection& c = Images();
    // Loading the same resource again succeeds without touching the images.
    if (c.setLoadedResources.count(uiResID))
        return TRUE;
    std::vector<UINT> arrCommands;
    CSize sizeImage;
    if (!LumoraFindToolBarResource(uiResID, arrCommands, sizeImage))
        return FALSE;
    CImageList* pImages = GetImages();
    // Without a separate bitmap id the bitmap is looked up under the toolbar resource's own id.
    HBITMAP hbm = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiBmpResID ? uiBmpResID : uiResID));
    if (!hbm)
        hbm = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(uiBmpResID ? uiBmpResID : uiResID));
    if (!hbm)
        return FALSE;
    // Returns the index of the strip's first image, or -1 on failure. The mask colour in the
    // bitmap becomes transparent.
    const int iFirst = ImageList_AddMasked(*pImages, hbm, kToolBarMaskColor);
    ::DeleteObject(hbm);
    if (iFirst < 0)
        return FALSE;
    // The difference is the number of images the strip really added, which need not match the
    // number of commands.
    AddLargeImages(uiResID, iFirst, pImages->GetImageCount() - iFirst);
    int iImage = iFirst;
    for (UINT nID : arrCommands) {
        // A separator has no image in the strip, so the index does not move. With iFirst 10, the
        // commands 101, 0, 102 get images 10, none and 11.
        if (!nID)
            continue;
        // The first image a command gets stays its image everywhere.
        c.mapCommandImage.emplace(nID, iImage);
        // Advances even when the command kept an earlier image, because the strip still holds one
        // for it.
        ++iImage;
    }
    // Marked at the very end, so a load that failed can be tried again.
    c.setLoadedResources.insert(uiResID);
    return TRUE;
}

// The lists are made again on demand. Registered resources and large bitmap ids stay, so loading a
// resource again brings its images back.
void CMFCToolBar::ResetAllImages()
{
    ImageCollection& c = Images();
    c.images.DeleteImageList();
    c.large.DeleteImageList();
    c.mapCommandImage.clear();
    c.setLoadedResources.clear();
}

const std::vector<CMFCToolBar*>& CMFCToolBar::GetAllToolbars() { return AllToolbars(); }

void CMFCToolBar::SetNonPermittedCommands(const std::vector<UINT>& arrCommands)
{
    // Replaces the whole previous set; an empty vector permits every command.
    NonPermittedCommands() = std::set<UINT>(arrCommands.begin(), arrCommands.end());
}

BOOL CMFCToolBar::IsCommandPermitted(UINT uiCmd) { return NonPermittedCommands().count(uiCmd) == 0; }

// ---- Loading and buttons -----------------------------------------------------------------------

BOOL CMFCToolBar::BuildFromResource(UINT uiResID)
{
    std::vector<UINT> arrCommands;
    CSize sizeImage;
    // Checked before anything is removed: an unknown id leaves the present buttons in place.
    if (!LumoraFindToolBarResource(uiResID, arrCommands, sizeImage))
        return FALSE;
    // Has to precede the buttons, which take their image index from the command table it fills. If
    // the bitmap is missing the buttons are still made, with the image their command already has
    // or with none.
    AddToolBarForImageCollection(uiResID);
    RemoveAllButtons();
    for (UINT nID : arrCommands) {
        if (nID == 0)
            InsertSeparator();
        else
            InsertButton(CMFCToolBarButton(nID, GetDefaultImage(nID), nullptr, FALSE, m_bLocked));
    }
    return TRUE;
}

BOOL CMFCToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL bLocked, UINT, UINT, UINT)
{
    // Set first because BuildFromResource passes it on to each command button.
    m_bLocked = bLocked;
    if (!BuildFromResource(uiResID))
        return FALSE;
    // Recorded before the notifications, so that GetResourceID already answers with this resource
    // inside them.
    m_uiOriginalResID = uiResID;
    OnReset();
    // SendMessage returns after the frame has handled the message, so its button changes are in
    // place when the layout runs.
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->SendMessage(AfxGetResetToolbarMessage(), uiResID);
    AdjustLayout();
    return TRUE;
}

BOOL CMFCToolBar::RestoreOriginalState()
{
    // A bar that never loaded a resource has nothing to go back to, and its buttons stay as they
    // are.
    if (!m_uiOriginalResID || !BuildFromResource(m_uiOriginalResID))
        return FALSE;
    OnReset();
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->SendMessage(AfxGetResetToolbarMessage(), m_uiOriginalResID);
    AdjustLayout();
    if (m_pDockingManager)
        m_pDockingManager->RecalcLayout();
    return TRUE;
}

CMFCToolBarButton* CMFCToolBar::GetButton(int iIndex) const
{
    // Takes any index; the accessors below rely on null for one out of range.
    return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[static_cast<size_t>(iIndex)] : nullptr;
}

// Searches from iIndex on, a negative start counting as 0, so a caller can continue behind the
// last hit. Separators are passed over whatever their id.
int CMFCToolBar::CommandToIndex(UINT nIDFind, int iIndex) const
{
    for (int i = std::max(0, iIndex); i < GetCount(); ++i)
        if (m_Buttons[static_cast<size_t>(i)]->m_nID == nIDFind && !m_Buttons[static_cast<size_t>(i)]->IsSeparator())
            return i;
    return -1;
}

UINT CMFCToolBar::GetItemID(int nIndex) const
{
    const CMFCToolBarButton* p = GetButton(nIndex);
    return p ? p->m_nID : 0;
}

void CMFCToolBar::AttachButton(CMFCToolBarButton* pButton)
{
    // While the bar has no window the button is given no parent.
    pButton->OnChangeParentWnd(m_hWnd ? this : nullptr);
}

// Stores a clone, so the caller keeps its button and may pass a temporary. An index outside 0 to
// GetCount() appends. Returns the final index, or -1 when the button cannot be cloned; the layout
// is left to the caller.
int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt)
{
    CMFCToolBarButton* pButton = button.Clone();
    if (!pButton)
        return -1;
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, pButton);
    AttachButton(pButton);
    return static_cast<int>(iInsertAt);
}

int CMFCToolBar::InsertSeparator(INT_PTR iInsertAt) { return InsertButton(CMFCToolBarSeparator(), iInsertAt); }

BOOL CMFCToolBar::RemoveButton(int iIndex)
{
    CMFCToolBarButton* pButton = GetButton(iIndex);
    if (!pButton)
        return FALSE;
    m_Buttons.erase(m_Buttons.begin() + iIndex);
    // The button is detached from the bar while it is still a complete object.
    pButton->OnChangeParentWnd(nullptr);
    delete pButton;
    // The buttons behind the removed one moved down, so remembered indexes could mean another
    // button.
    m_iHighlighted = m_iPressed = -1;
    return TRUE;
}

void CMFCToolBar::RemoveAllButtons()
{
    // From the back, so that no remaining button has to move.
    while (!m_Buttons.empty())
        RemoveButton(GetCount() - 1);
}

int CMFCToolBar::ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button, BOOL bAll)
{
    int nReplaced = 0;
    // Continues at i + 1: a replacement with the same command would otherwise be found and
    // replaced forever.
    for (int i = CommandToIndex(uiCmd); i >= 0; i = CommandToIndex(uiCmd, i + 1)) {
        RemoveButton(i);
        InsertButton(button, i);
        ++nReplaced;
        if (!bAll)
            break;
    }
    // One layout for however many were replaced.
    if (nReplaced && m_hWnd)
        AdjustLayout();
    return nReplaced;
}

BOOL CMFCToolBar::SetButtonText(int nIndex, LPCWSTR lpszText)
{
    CMFCToolBarButton* p = GetButton(nIndex);
    if (!p)
        return FALSE;
    // Changes the stored text alone, with neither a layout nor a repaint; null clears it.
    p->m_strText = lpszText ? lpszText : u"";
    return TRUE;
}

CString CMFCToolBar::GetButtonText(int nIndex) const
{
    const CMFCToolBarButton* p = GetButton(nIndex);
    return p ? p->m_strText : CString();
}

void CMFCToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (CMFCToolBarButton* p = GetButton(nIndex)) {
        p->m_nStyle = nStyle;
        // A style change repaints the button's rectangle and does not lay the bar out.
        if (m_hWnd)
            InvalidateRect(&p->m_rect);
    }
}

UINT CMFCToolBar::GetButtonStyle(int nIndex) const
{
    const CMFCToolBarButton* p = GetButton(nIndex);
    return p ? p->m_nStyle : 0;
}

CString CMFCToolBar::GetButtonTooltip(int nIndex) const
{
    const CMFCToolBarButton* p = GetButton(nIndex);
    if (!p || p->IsSeparator())
        return CString();
    // The button's own text wins and is shown without its mnemonic marks.
    if (!p->m_strText.IsEmpty())
        return p->GetDisplayText();
    return CTooltipManager::GetCommandTooltip(p->m_nID, m_pDockSite);
}

// Goes through the bars in creation order and each bar's buttons in theirs. pKind also matches
// derived classes, null matches any kind, and the result still belongs to its bar.
CMFCToolBarButton* CMFCToolBar::FindButtonByCommand(UINT uiCmd, CRuntimeClass* pKind)
{
    for (CMFCToolBar* pBar : AllToolbars())
        for (CMFCToolBarButton* p : pBar->m_Buttons)
            if (p->m_nID == uiCmd && (!pKind || p->IsKindOf(pKind)))
                return p;
    return nullptr;
}
