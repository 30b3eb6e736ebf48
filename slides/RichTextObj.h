#pragma once
// The page container: one of the five containers that hold a document's pages (slides, slide
// masters, notes masters, handout masters, notes pages). It owns its pages (CPageInfo) and,
// through them, every object, animation item, association and hyperlink on them; it keeps the
// header and footer settings of a master container, the slide show settings and the current
// page, and writes itself into the document file. The slide-masters container also writes the
// preview block of the file.

#include <memory>
#include <vector>

#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/UndoSite.h"
#include "slides/RectObj.h"
#include "slides/PageInfo.h"
#include "slides/ShowSettings.h"
#include "text/PageBackgroundCache.h"
#include "text/PlaceholderHost.h"

class CDocData;
class CDWordArray;
class CIntArray;
class CEasyFile;
class CMapWordToOb;
class CPtrArray;
class CStringArray;
class CUndoRedo;
class CUnitMapper;
struct PAGESETUPINFO;
struct DibSection;
struct EmphasisTextFormat;
struct SEffectRunState;
struct SEffectUnitEntry;
struct SXAnimationParam;
struct SXObjectToDraw;
struct SFillEffect;

constexpr int kContainerSlides = kPageKindSlides;
constexpr int kContainerSlideMasters = kPageKindSlideMasters;
constexpr int kContainerNotesMasters = kPageKindNotesMasters;
constexpr int kContainerHandoutMasters = kPageKindHandoutMasters;
constexpr int kContainerNotesPages = kPageKindNotesPages;

// The default slide page, 254 x 190.5 mm, in document units (1/1024 inch).
constexpr int kDefaultPageWidth = 10240;
constexpr int kDefaultPageHeight = 7680;

constexpr UINT kRichTextZeroBlock = 64;
// What the statistics message counts, by the kind it is sent with.
constexpr int kTextStatisticCharacters = 1;  // spaces included
constexpr int kTextStatisticPages = 4;
constexpr int kTextStatisticParagraphs = 8;
constexpr int kTextStatisticLines = 16;
constexpr int kTextStatisticWords = 32;
constexpr int kTextStatisticSpaces = 64;
constexpr int kPreviewWidth = 144;
constexpr int kPreviewHeight = 108;
constexpr int kPreviewJpegQuality = 75;
constexpr int kContainerTextUnits = 256;
constexpr LONG kDefaultDisplayOption = 9;
// Writers up to this version keep no show settings in the container record.
constexpr DWORD kShowSettingsWriterVersion = 0x07062000u;
// How PrepareShowOrder starts: the start page alone; the entry nearest to the start page; the
// first entry.
constexpr int kShowOrderStartPageOnly = 0;
constexpr int kShowOrderFromNearest = 1;
constexpr int kShowOrderFromFirst = 2;

// Header and footer flags.
constexpr LONG kHeaderShown = 0x1;
constexpr LONG kFooterShown = 0x2;
constexpr LONG kDateShown = 0x4;
constexpr LONG kPageNumberShown = 0x8;
constexpr LONG kDateAutoUpdate = 0x10;
constexpr LONG kHiddenOnTitleSlide = 0x20;
constexpr LONG kPlaceholderDeletedBase = 0x100;
// Placeholder kinds of the header and footer items.
constexpr int kPlaceholderHeader = 5;
constexpr int kPlaceholderFooter = 6;
constexpr int kPlaceholderDate = 7;
constexpr int kPlaceholderPageNumber = 8;
constexpr int kPlaceholderLastMarked = 10;

// The page description the editing view asks of the current page container (message 2323):
// 112 int32 words; size, mask and the last word belong to the caller.
struct PAGEDESCINFO {
    LONG nSize;
    LONG nMask;
    LONG nOriginX;
    LONG nOriginY;
    LONG nPageWidth;
    LONG nPageHeight;
    RECT rcContent;
    LONG nLimit;
    LONG nLimit2;
    LONG nLimitAgain;
    LONG nSecondContentWidth;
    LONG anZero[5];
    LONG nRulerStep;
    LONG nColumnCount;
    LONG anColumnWidths[45];
    LONG anColumnGaps[45];
    LONG nLast;
};
static_assert(sizeof(PAGEDESCINFO) == 448);

// A label drawn beside an animated object; drawn and hit-tested by the page drawing.
struct SAniNumberFlag {
    RECT rc = {0, 0, 0, 0};
    LONG nItemIndex = 0;
    LONG nObjectId = -1;
    LONG nParagraph = -1;
};
static_assert(sizeof(SAniNumberFlag) == 28);

// What the container asks of the editing view around it (the editing view's container site).
// The container works without one: a page change then only changes the index, and the page
// origin is the page's own corner.
class CPageContainerView {
public:
    virtual ~CPageContainerView() = default;
    virtual void DeselectAll() = 0;
    virtual void SelectOnly(CDrawableObj* pObject) = 0;
    virtual void Select(CDrawableObj* pObject) = 0;
    virtual void ReturnToSelectionTool() = 0;
    virtual void ScrollToPage(int nPage) = 0;
    virtual void InvalidateView() = 0;
    virtual void NotifyBriefPane(int nPage) = 0;
    virtual void StopMotions() = 0;
    // The page's top-left corner in client pixels.
    virtual POINT GetPageOrigin() = 0;
    // A point in client pixels in the page's document units.
    virtual POINT ClientToPage(POINT ptClient) = 0;
    virtual BOOL IsShowRunning() = 0;
    // The part of the page the view shows, in document units.
    virtual RECT GetVisiblePageRect() = 0;
    virtual void ScrollToPoint(POINT ptPage) = 0;
    // The container's pages were added or removed: the page list is rebuilt showing the page
    // (-1: the current one).
    virtual void OnPageListChanged(int /*nPage*/) {}
};

// What MoveOrCopyPages moves or copies, and where to.
struct PAGEMOVEINFO {
    // The page the pages come to stand before; the page count puts them at the end.
    int nTarget = 0;
    BOOL bCopy = FALSE;
    // In: the pages. Out: their new indexes, or the pages as given followed by -1 when
    // nothing had to move.
    CIntArray* pPages = nullptr;
    BOOL bWithUndo = TRUE;
};

// Sub-codes of the page-property entries (kind 28).
constexpr int kPageUndoTransitions = 256;
constexpr int kPageUndoDesignApplied = 257;
constexpr int kPageUndoItemsChanged = 258;
constexpr int kPageUndoItemsAdded = 259;
constexpr int kPageUndoItemRemoved = 260;
constexpr int kPageUndoPageRecords = 261;
constexpr int kPageUndoPageRecordsWithMaster = 262;
constexpr int kPageUndoPageInserted = 263;
constexpr int kPageUndoPageDeleted = 264;
constexpr int kPageUndoMasterIndexes = 265;
constexpr int kPageUndoDesignNames = 266;
constexpr int kPageUndoPagesPasted = 267;
constexpr int kPageUndoHiddenFlags = 268;
constexpr int kPageUndoMasterProtection = 269;

// The title a new page group takes ("未命名组") and the design name of a new document's
// masters ("默认设计模板").
constexpr UINT IDS_UNNAMED_PAGE_GROUP = 1798;
constexpr UINT IDS_DEFAULT_DESIGN_TEMPLATE = 1775;

// Sorts the values ascending in place.
void SortIntArray(CIntArray* pArray);

// The requests of the layout and design operations.
class CMemFile;
class CString;
class CTextEditObj;
struct LayoutDef;
struct LayoutPlaceholder;
struct SlideTransitionRecord;
class CRichTextObj;
struct MASTERTOSLIDE {
    int nMasterPage = 0;
    int nSlide = 0;
};
struct PAGECONTENTCOPY {
    int nDestination = 0;
    int nSource = 0;
    CDocData* pSourceData = nullptr;      // link; null: the source container's document's
    CRichTextObj* pSourceContainer = nullptr;   // link; null: this container
};
struct PAGEBACKGROUNDSET {
    const SFillEffect* pFill = nullptr;   // null removes the pages' own fills
    int nMode = 2;
    CIntArray* pPages = nullptr;
};
struct SLIDETRANSITIONSET {
    const SlideTransitionRecord* pTransition = nullptr;
    CIntArray* pPages = nullptr;
    BOOL bEffectOnly = FALSE;
};
// The requests of the animation item synchronisation: bOwn makes the item's own option group
// the shared one; otherwise the largest among its related items is.
class CAnimationPath;
struct SYNCEFFECTSETTINGS {
    PageBuild* pItem = nullptr;
    BOOL bOwn = FALSE;
};
// The same over given lists: the shared values come from pShared, the items that take them
// from pUpdate (the item itself need not be in either).
struct SYNCEFFECTSETTINGSINLIST {
    PageBuild* pItem = nullptr;
    const std::vector<PageBuild*>* pShared = nullptr;
    const std::vector<PageBuild*>* pUpdate = nullptr;
    BOOL bOwn = FALSE;
};
void SyncEffectSettingsInList(const SYNCEFFECTSETTINGSINLIST* pSync);
// The animation item commands of the item list's context menu.
constexpr UINT kIdItemStartOnClick = 35631;
constexpr UINT kIdItemStartWithPrevious = 35632;
constexpr UINT kIdItemStartAfterPrevious = 35633;
constexpr UINT kIdItemEffectOptions = 35634;
constexpr UINT kIdItemTiming = 35635;
// The effect options sheet ApplyAnimationItemCommand opens: 1 on OK, with the build edited.
using EFFECTOPTIONSSHEETPROC = int (*)(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage);

// Modes of ApplyColorScheme and SetBackground: the listed pages, or every page.
constexpr int kApplyToListedPages = 2;
constexpr int kApplyToAllPages = 3;
// Modes of ApplyDesignTemplate.
constexpr int kDesignReplaceUsedPairs = 1;
constexpr int kDesignAddToSelectedSlides = 2;
constexpr int kDesignAddToAllSlides = 3;
constexpr int kDesignReplaceAllPairs = 11;
constexpr int kDesignReplaceListedPairs = 12;
constexpr int kDesignAddAllPairs = 13;
// The questions and the message of ApplyDesignTemplate.
constexpr UINT IDS_DESIGN_SAME_NAME = 1771;
constexpr UINT IDS_DESIGN_SAME_NAME_PROTECTED = 1772;

// The record DrawPageBackgroundCached takes.
struct SPageBackgroundDraw {
    CDC* pDC;
    const RECT* pRect;
    int nPage;
};

// Whether the labels of the current page are current: 1 after DrawPage built and drew them, 0
// while the custom animation pane is inactive.
BOOL AreAniNumbersValid();
void SetAniNumbersValid(BOOL bValid);
// The label's room left of an object: its text width in the stock fixed-pitch font plus 13.
int GetAniNumberLabelWidth(CDC* pDC, int nNumber);
// The label with its top-left corner at the point; returns the step to the next label below.
int ComputeAniNumberLabelRect(CDC* pDC, const POINT* pAt, int nNumber, RECT* pOut);

class CRichTextObj : public CDrawableObj, public CDocPageContainer, public CUndoPageContainer, public CPlaceholderHost {
    DECLARE_DYNCREATE(CRichTextObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(4000)

public:
    CRichTextObj();
    // Deletes every page record (and with them their objects).
    ~CRichTextObj() override;

    // Takes the container kind of the creation record.
    BOOL OnPreCreate(OBJCREATE* pCreate) override;
    int GetKind() const { return m_nKind; }
    void SetContainerKind(int nKind) { m_nKind = nKind; }
    BOOL IsMasterContainer() const;

    // CDocPageContainer
    CDrawableObj* GetContainerDrawable() override { return this; }
    int GetContainerKind() const override { return m_nKind; }
    void SetDocData(CDocData* pDocData) override { m_pDocData = pDocData; }
    int GetPageCount() override { return static_cast<int>(m_arrPages.size()); }
    void ResetToDefaultPages() override;
    void DeleteAllPages() override;
    void InsertNotesPageFor(int nSlide) override;
    void TakeOverFromMasters() override { ApplyLegacyColorSchemes(); }

    // Pages.
    CPageInfo* GetPage(int nIndex) const;
    // Inserts an empty page after nAfter (-1: at the front; past the end: appended) and
    // returns its index; the page gets a new page id.
    int InsertEmptyPage(int nAfter);
    // Appends a page record the caller made.
    int AppendPage(std::unique_ptr<CPageInfo> pPage);
    int GetCurPageIndex() override;
    void SetCurPageIndex(int nIndex) { m_nCurPage = nIndex; }
    int FindPageById(LONG nPageId) const;
    CPageIdCounter& GetPageIdCounter();
    void SetView(CPageContainerView* pView) { m_pView = pView; }
    // The document's page set-up for this container's kind; null without document data.
    PAGESETUPINFO* GetPageSetup() const override;
    CDocData* GetDocData() const override;

    // Objects on the pages.
    // Onto the page the object's page index names, at the top; FALSE when that page does not
    // exist or the object is already there (the caller keeps it then).
    BOOL InsertObject(CDrawableObj* pObject);
    // Removes the object from its page with its items, hyperlinks and associations, and
    // deletes it; FALSE when it is not on the page its index names.
    BOOL RemoveAndDeleteChild(CDrawableObj* pObject);
    CDocObject* FindObjectById(LONG nId) override;
    CDrawableObj* GetObjectAt(int nPage, int nIndex) const;
    BOOL ContainsObject(const CDrawableObj* pObject) const;
    // Appends the page's objects; nothing for an index outside the container (answer 0).
    int GetPageObjects(int nPage, CPtrArray* pObjects) const override;
    void GetObjectsTopFirst(int nPage, CPtrArray* pObjects) const;
    void RenumberPages();
    CPageInfo* GetPageLayout(int nPageIndex) override;
    // CPlaceholderHost: the page's id, given on first use.
    LONG GetPageIdentifier(int nPage) override;

    // Queries of the pages (RichTextObjQueries.cpp).
    // The object a click at the point (client pixels) hits on the page, topmost first; media
    // objects first. *pnOut is set to -1.
    CDrawableObj* HitTestObjectAt(int nPage, POINT ptClient, int* pnOut);
    // With Ctrl held, the link cursor over an object with a hyperlink association.
    int GetCursorForPoint(POINT point) override;
    BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnLButtonDblClk(WPARAM, LPARAM, LPARAM) override { return FALSE; }
    // Topmost first: each object's id and display name.
    void GetObjectNames(int nPage, CDWordArray* pIds, CStringArray* pNames) const;
    // Empties the map, then counts every object under its type id; the number counted.
    int CountObjectsByType(CMapWordToOb* pCounts) const;
    // One count over the texts of every page (kTextStatistic...); 0 for an unknown kind.
    LONG CountTextStatistic(int nKind) const;
    // The text of the first title placeholder of the first page, at most nCapacity - 1
    // characters; the number copied, 0 when there is none.
    int GetFirstSlideTitle(WCHAR* pszOut, int nCapacity) const;
    // The page's title placeholder text without surrounding white space, else "幻灯片 n".
    CString GetShowSlideTitle(int nPage) const;

    // Header and footer settings.
    LONG GetHeaderFooterFlags() const { return m_nHeaderFooterFlags; }
    BOOL IsHeaderShown() const { return IsItemShown(kHeaderShown, kPlaceholderHeader); }
    BOOL IsFooterShown() const { return IsItemShown(kFooterShown, kPlaceholderFooter); }
    BOOL IsDateShown() const { return IsItemShown(kDateShown, kPlaceholderDate); }
    BOOL IsPageNumberShown() const { return IsItemShown(kPageNumberShown, kPlaceholderPageNumber); }
    BOOL IsDateAutoUpdate() const override { return IsItemShown(kDateAutoUpdate, kPlaceholderDate); }
    BOOL IsHiddenOnTitleSlide() const { return (m_nHeaderFooterFlags & kHiddenOnTitleSlide) != 0 ? TRUE : FALSE; }
    LONG ShowHeader(BOOL bShow) { return ShowItem(kHeaderShown, kPlaceholderHeader, bShow); }
    LONG ShowFooter(BOOL bShow) { return ShowItem(kFooterShown, kPlaceholderFooter, bShow); }
    LONG ShowDate(BOOL bShow) { return ShowItem(kDateShown, kPlaceholderDate, bShow); }
    LONG ShowPageNumber(BOOL bShow) { return ShowItem(kPageNumberShown, kPlaceholderPageNumber, bShow); }
    LONG SetDateAutoUpdate(BOOL bOn) { return ShowItem(kDateAutoUpdate, kPlaceholderDate, bOn); }
    void SetHiddenOnTitleSlide(BOOL bHidden);
    BOOL MarkPlaceholderDeleted(int nKind) override;
    BOOL ClearPlaceholderDeleted(int nKind) override;
    LONG TestMasterItemFlag(int nKind) const override;
    const WCHAR* GetFixedDateText() const override { return m_szDateText; }
    void SetFixedDateText(const WCHAR* pszText);
    LONG GetDisplayOption() const { return m_nDisplayOption; }
    // The footer text the header and footer sheet edits (RichTextObjFooterText.cpp): cleared,
    // then the text copied in, cut so that it stays terminated.
    const WCHAR* GetFooterText() const { return m_szSecondText; }
    void SetFooterText(const WCHAR* pszText);
    // The settings after their slide entries were rebuilt from the pages; the caller may
    // change them in place.
    CShowSettings* GetShowSettings();
    // The list's slide entries from the pages (id and title), then the custom shows' ids
    // checked against them; nothing without a list.
    void RefreshShowSlideEntries();
    // Fills the show runner's order from the settings (RichTextObjShow.cpp).
    void PrepareShowOrder(int nStartPage, int nMode);
    std::vector<SAniNumberFlag>& GetAniNumberFlags() { return m_arrAniNumberFlags; }
    // Rendered page backgrounds; activation empties it, so backgrounds are drawn anew.
    CPageBackgroundCache& GetBackgroundCache() { return m_backgroundCache; }

    // Page operations (RichTextObjPages*.cpp). Each keeps the objects' page indexes, the notes
    // pages that travel with the slides, the slides' master indexes and the journal in step;
    // a step made of several changes records itself once (one entry or one group).
    // The page list primitives; RemovePageAt hands the record to the caller.
    std::unique_ptr<CPageInfo> RemovePageAt(int nIndex);
    void InsertPageAt(int nIndex, std::unique_ptr<CPageInfo> pPage);
    void DeletePageAt(int nIndex);
    // An empty page with a new page id at nIndex + 1 (recorded); the caller fills it.
    CPageInfo* InsertPageAfter(int nIndex);
    void DeletePageRecord(int nIndex);
    // A slide after slide nIndex with its notes page, or a master pair on the masters.
    void InsertNewPage(int nIndex);
    void InsertMasterPair(int nIndex);
    // 1 deleted; 0 for the only page or an index past the end.
    int DeletePage(int nIndex);
    // 1 deleted; 0 for the last pair or an index past the end.
    int DeleteMasterPair(int nIndex);
    void ClearPageObjects(int nIndex);
    void MoveOrCopyPages(PAGEMOVEINFO* pMove);
    // -1 unless this is the slides container.
    int GetMasterIndexOfSlide(int nSlide);
    // Appends the master pages (both of each pair) the slides use; returns pSlides.
    CIntArray* CollectMastersOfSlides(CIntArray* pOut, CIntArray* pSlides);
    int IsMasterProtected(int nMaster);
    void SetMasterProtected(int nMaster, int nValue);
    void MakeDesignNameUnique(int nPair);
    // bPathChanged: the save gives the document this path; otherwise only the default design
    // name is replaced.
    void SetDesignNameFromPath(const CString& strPath, BOOL bPathChanged = FALSE);
    void InvalidateView();
    // Records page nPage's record, animation items and associations (kind 257) before a
    // change replaces them.
    void RecordPageSnapshot(int nPage);
    // Records pages just pasted at these indexes, so that one undo removes them.
    void RecordPastedPages(const CIntArray& arrPages);
    BOOL IsPageHidden(int nPage);
    void SetPageHidden(int nPage, BOOL bHidden);
    // The default pages of a new document's container of this kind (unrecorded).
    void InitNewContent() override;
    // Masters nIndex and nIndex + 1 become a new design pair.
    void CreateDesignPair(int nIndex);
    // Fill an empty new slide or notes page from its master (RichTextObjPagesContent.cpp).
    int InitSlideFromMaster(int nMasterPage, int nSlide);
    int InitNotesPage(int nPage);
    // Copies page nSource of pSource (null: this container) onto the empty page nDestination.
    int CopyPageContent(int nDestination, int nSource, CRichTextObj* pSource);
    void UpdatePaneData(int nPage);
    // Page hyperlinks during the show; the point is in view coordinates.
    BOOL HitTestHyperlink(int nPage, POINT* pPoint);
    BOOL FollowHyperlink(int nPage, POINT* pPoint);

    // Placeholders, layouts and designs (RichTextObjLayouts*.cpp, RichTextObjDesign*.cpp,
    // RichTextObjPageCopy.cpp).
    // A placeholder of the definition's kind on the page, its bounds the definition's rectangle
    // scaled to the page (recorded, kind 9); null for a kind that makes no object.
    CDrawableObj* CreatePlaceholderObject(const LayoutPlaceholder* pDefinition, int nPage);
    // A master's missing placeholder at its standard place; null when it is there already or
    // the kind does not belong on this container or page.
    CDrawableObj* RestoreMasterPlaceholder(int nKind, int nPage);
    // Deletes the empty text placeholders and the content placeholders of the page (kind 10).
    void DeleteEmptyPlaceholders(int nPage);
    void ApplyLayout(const LayoutDef* pLayout, int nSlide);
    void ApplyLayoutToSlides(const LayoutDef* pLayout, CIntArray* pSlides);
    void ApplyMasterToSlide(const MASTERTOSLIDE* pRequest);
    // The inner text of a text box (30100, 35002, 35004); null for any other object.
    static CTextEditObj* GetInnerTextObject(CDrawableObj* pObject);
    // The transfer form of one object: the tables (of pTables, else the document's), then the
    // object keeping its type id; read back onto this container.
    void WriteObjectToMemFile(CMemFile* pFile, CDrawableObj* pObject, CDocData* pTables);
    CDrawableObj* ReadObjectFromMemFile(CMemFile* pFile);
    // Copies a page's objects, design settings, animation items and associations onto an
    // empty page, also from another document; returns 1.
    int CopyPageContent(const PAGECONTENTCOPY* pCopy);
    void ApplyDesignTemplate(const CString& strPath, int nMode, CIntArray* pPages);
    void ApplyColorScheme(const SXCOLORSCHEME* pScheme, int nMode, CIntArray* pPages);
    void ApplyColorSchemeToPage(const SXCOLORSCHEME* pScheme, int nPage);
    void SetBackground(const PAGEBACKGROUNDSET* pRequest);
    void SetSlideTransition(const SLIDETRANSITIONSET* pRequest);
    // Empties the design gallery's preview cache and forgets its size; the gallery calls it
    // when its thumbnail size changes, the program when it ends.
    static void ClearTemplatePreviewCache();

    // ---- Animation items of the slides, their previews and page queries
    // (RichTextObjAnimationItems*.cpp, RichTextObjPreview.cpp, RichTextObjPageQueries.cpp).
    // Appends the item to its object's slide (unless it is there) and brings it in line with
    // the object's related items; its index, or -1 off the slides or without its object. The
    // slide owns the item from then on.
    int AddAnimationItem(PageBuild* pItem);
    void SyncEffectSettings(const SYNCEFFECTSETTINGS* pSync);
    // Records (28/260) and deletes the item of its object's slide; nothing when the object or
    // the item is not there.
    void DeleteAnimationItem(PageBuild* pItem);
    // The current slide's motion items whose path is one of these go, in one undo step.
    void RemoveMotionPathItems(const CPtrArray* pPaths);
    // 0 done, 1 cancelled or nothing to do, -1 the item or its object is not on the slides.
    int ApplyAnimationItemCommand(PageBuild* pItem, UINT nCommand);
    // Null restores the program's sheet.
    static void SetEffectOptionsSheetProc(EFFECTOPTIONSSHEETPROC pfnSheet);
    // The kind-28 records of the slide's items: 258 left open for the caller to commit (FALSE
    // when the page does not exist), and 259 for items appended at nFirst.
    BOOL BeginAnimationItemsRecord(int nPage);
    void RecordAddedAnimationItems(int nPage, int nFirst, int nCount);
    // Previews in the active editing view, while the task pane's auto-preview is on (the slide
    // always plays). With nFlag set the runner takes the items over (they are deleted when no
    // preview starts); else they belong to the slide.
    void PreviewAnimationItems(const std::vector<PageBuild*>* pItems, int nFlag);
    void PreviewAnimationItemsAt(const CIntArray* pIndexes);
    void PreviewTransition(int nSlide);
    void PlaySlide(int nSlide);
    int PageHasTransitionOrEffects(int nPage);
    int PageNeedsTraceLayer(int nPage);
    // The current page's content placeholders and objects with a hyperlink association, in
    // page order; the number appended.
    int CollectLinkedObjects(CPtrArray* pOut);
    // A table from the insert-table dialog on the current page; null when cancelled or when
    // the insertion target is missing or locked.
    CDrawableObj* InsertTable();

    // The journal's replay of the page entries (RichTextObjUndo*.cpp).
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Page drawing (RichTextObjDraw*.cpp, PageRendering*.cpp). Device rectangles are pixels of
    // the DC; every routine puts the DC state, the mapper's zoom and the view's flags back.
    // The page fitted and centred in the rectangle on white: background, master layers, the
    // trace layer and the objects, unselected first; beside each animated object the labels of
    // the custom animation pane while it is active (never on a thumbnail). 0 when nothing was
    // drawn (no page, no page size).
    int DrawPage(CDC* pDC, const RECT* pRect, int nPageIndex, BOOL bThumbnail);
    // Orders the labels of the current page (others, the pane's selection, the view's
    // selection last) and draws them.
    void DrawAniNumberFlags(CDC* pDC);
    void DrawAniNumberLabel(CDC* pDC, int nItemIndex, const RECT* pRect, BOOL bSelected, BOOL bHot);
    // The item index of the topmost label holding the point; -1 while the labels are not
    // current or the pane is inactive.
    int HitTestAniNumberFlag(int nUnused, const POINT* pPoint);
    // -1 with the page's (or its master's) own fill in *ppFill; else colour 0 of its scheme.
    int GetPageBackground(const SFillEffect** ppFill, int nPage);
    void DrawPageBackground(CDC* pDC, CUnitMapper* pMapper, const RECT* pClip, const RECT* pFill, int nPage);
    void DrawMasterGraphics(CDC* pDC, CUnitMapper* pMapper, const RECT* pRect, int nPage);
    void DrawMasterTextItems(CDC* pDC, CUnitMapper* pMapper, const RECT* pRect, int nSlide);
    // The whole page at the largest scale that fits: at the rectangle's corner, or centred.
    void DrawPageInRect(CDC* pDC, RECT rcDevice, int nPage, BOOL bAtOrigin);
    // On the handout master: its page with the slides of handout page nHandoutPage in cells.
    void DrawHandoutPage(CDC* pDC, RECT rcDevice, int nHandoutPage);
    // A slide as a printed page shows it: the slide and its frame in device pixels.
    struct SPrintedSlide {
        int nSlide = -1;
        RECT rcFrame{};
    };
    // Printed page nPage of this container into rcDevice: a slide or notes page as the editing
    // view draws it, a handout sheet with its slides drawn so inside their cells.
    void PrintPageInRect(CDC* pDC, RECT rcDevice, int nPage);
    // Where PrintPageInRect shows slides: a slide page's own frame, a handout sheet's cells, a
    // notes page's slide picture.
    std::vector<SPrintedSlide> GetPrintedSlideFrames(RECT rcDevice, int nPage);
    // The page's background fill through the background cache.
    void DrawPageBackgroundCached(const SPageBackgroundDraw* pDraw);
    // The images an effect of the object plays with, drawn once per run; the unit entry
    // carries the text pieces of word and letter units.
    void PrepareEffectImages(SEffectRunState* pState, CDC* pDC, const RECT* pPageRect,
                             const SEffectUnitEntry* pEntry);
    // The show runner's frames (RichTextObjAnimationFrames.cpp), in the show rectangle's device
    // pixels: the action's target (the object, a text box's frame, its text without the
    // paragraphs drawn apart, or one paragraph's range) rendered into start images with alpha
    // maps, cut into words or letters as the effect sends the text, with the format applied.
    void PrepareAnimationFrames(SXAnimationParam* pAction, CDC* pDC, const RECT* pShowRect, SXObjectToDraw* pItem,
                                const EmphasisTextFormat* pFormat);
    // The rectangle (document units) the action's motion path centres on: the rows of its
    // paragraph's range for a paragraph item, else the object's bounds.
    BOOL GetAnimationTargetRect(SXAnimationParam* pAction, RECT* pRect);

    // The master page whose layers lie under the page, and its container; null for none.
    CRichTextObj* GetMasterLayerContainer(int nPage, int* pnMasterPage) const;
    int IsThumbnailDrawing() const override { return m_nThumbnailDrawing; }

    // Puts a new object for the OLE item on the current page, centred on the visible part,
    // selects it and shows the item unless bKeepInactive; records an insert (kind 9) unless
    // bNoUndo. Null when no object could be made for it.
    CDrawableObj* InsertOleItem(void* pItem, BOOL bKeepInactive, BOOL bNoUndo);

    // Filling content placeholders (RichTextObjPlaceholderFill*.cpp): a button of a content
    // placeholder replaces it by a table, a picture or a graphic library item fitted into its
    // rectangle, in one undo group.
    static constexpr int kFillTable = 11;
    static constexpr int kFillPicture = 12;
    static constexpr int kFillLibraryItem = 13;
    // What the filling needs of the dialogs and of the subsystems that make its objects.
    class CPlaceholderFillSite {
    public:
        virtual ~CPlaceholderFillSite() = default;
        // The new table from the table dialog, owned by the caller; null when cancelled.
        virtual CDrawableObj* InsertTable(CRichTextObj* pContainer) { return pContainer->InsertTable(); }
        // A new geometry board showing the picture, owned by the caller; null on failure.
        // A board of type 10000 with one picture element (11020) showing the file.
        virtual CDrawableObj* MakePictureBoard(CRichTextObj* pContainer, LPCWSTR pszPath);
        // Selects the inserted table, lays it out and puts its current cell into editing.
        virtual void StartTableEditing(CRichTextObj* pContainer, CDrawableObj* pTable);
        // The picture dialog and the graphic library's open dialog; FALSE when cancelled.
        virtual BOOL AskPicturePath(CString* pstrPath);
        virtual BOOL AskLibraryItemPath(CString* pstrPath);
    };
    static CPlaceholderFillSite* GetPlaceholderFillSite();
    // Null restores the default.
    static void SetPlaceholderFillSite(CPlaceholderFillSite* pSite);
    void InsertIntoPlaceholder(CDrawableObj* pPlaceholder, int nButton);
    // Null when cancelled or failed (after its message).
    CDrawableObj* InsertPictureFromFile();
    CDrawableObj* InsertGraphicLibraryItem();
    // The object of a picture or library item file for this container's current page, not yet
    // added; null after the message that says why.
    CDrawableObj* InsertFileObject(LPCWSTR pszPath);

    // Animation items and associations under undo (RichTextObjBuilds.cpp).
    // Records (kind 29) and, with bRemove, removes the items and associations of the objects,
    // which lie on one page; 0 for an empty list.
    int DetachObjectAnimations(const std::vector<CDrawableObj*>& arrObjects, BOOL bRemove);
    // Removes and destroys the page's objects with one kind-10 record, their animation items
    // and associations detached first, all in one undo step.
    void DeleteObjectsRecorded(int nPage, const std::vector<CDrawableObj*>& arrObjects);
    int RemoveObjectBuilds(CDrawableObj* pObject, BOOL bRemove);
    void RestoreBuildsAndAssociations(int nPage);
    void RestoreBuildsForRedo(int nPage);
    void RemoveBuildsAtIndexes();

    // The container record (RichTextObjStream.cpp). The readers throw CArchiveException for
    // damage; the document reader then refuses the document.
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL LoadOldFromStream(CEasyFile* pFile) override { return LoadLegacy(pFile); }
    void SavePage(CEasyFile* pFile, int nPage);
    std::unique_ptr<CPageInfo> LoadPage(CEasyFile* pFile);
    void SavePageObjects(CEasyFile* pFile, const CPageInfo* pPage);
    void LoadPageObjects(CEasyFile* pFile, CPageInfo* pPage, ULONGLONG nPartEnd);
    // The transfer form of one page, for copying slides: the page record and the objects in
    // the registry's object stream form; no animation items, no associations.
    void WritePageToStream(CEasyFile* pFile, int nPage);
    std::unique_ptr<CPageInfo> ReadPageFromStream(CEasyFile* pFile);

    // The form of writer versions up to 0x07010101 (RichTextObjLegacy.cpp).
    [[nodiscard]] BOOL LoadLegacy(CEasyFile* pFile);
    int ApplyLegacyColorSchemes();

    // Messages.
    LONG OnCreateContainer(LPARAM lParam);
    LONG OnDestroyContainer() { return 0; }
    LONG OnActivateContainer();
    LONG OnAddChild(LPARAM lParam);
    LONG OnCollectHitCandidates(WPARAM wParam);
    LONG OnRemoveChild(LPARAM lParam);
    LONG OnPageDescription(WPARAM wParam);
    LONG OnIsPageContainer() { return 1; }
    LONG OnGetPageRect(LPARAM lParam);
    // Writes the preview block; returns the JPEG length.
    LONG OnWritePreview(LPARAM lParam);
    LONG OnCurrentPage() { return GetCurPageIndex(); }
    LONG OnTextStatistics(WPARAM wKind) { return CountTextStatistic(static_cast<int>(wKind)); }
    LONG OnSetCurrentPage(WPARAM wParam);

    // CUndoPageContainer
    CDocObject* GetContainerObject() override { return this; }
    void RemoveChild(CDrawableObj* pObject) override;
    CDrawableObj* GroupObjects(CDrawableObj* const* ppObjects, int nCount, BOOL bNoUndo) override;
    void UngroupObject(CDrawableObj* pGroup, BOOL bNoUndo) override;
    void GetGroupChildIds(CDrawableObj* pGroup, CIntArray* pIds) override;
    void RestoreDetachedAnimations(int nPageIndex) override { RestoreBuildsAndAssociations(nPageIndex); }
    void BringObjectToTop(CDrawableObj* pObject) override;
    void SendObjectToBottom(CDrawableObj* pObject) override;
    void MoveObjectOneLayer(CDrawableObj* pObject, BOOL bDown) override;
    int GetObjectLayer(CDrawableObj* pObject) override;
    void MoveObjectToLayer(CDrawableObj* pObject, int nLayer) override;

private:
    // Page operations' helpers (RichTextObjPages*.cpp).
    CRichTextObj* GetSlidesContainer();
    // A 28/265 entry with every slide's master index.
    void WriteMasterIndexEntry(LONG nFirstField);
    // A deleted group start hands its mark and title to the next page.
    void HandOverPageGroup(int nIndex);
    // The design names of masters 2p and 2p + 1, each only when the page exists; the reader
    // writes the names it replaces to pMirror when given.
    void WriteDesignNamesOfPair(CEasyFile* pFile, int nPair);
    void ReadDesignNamesOfPair(CEasyFile* pFile, int nPair, CEasyFile* pMirror);
    // The group of entries a move or copy writes (none without a journal).
    void WriteMoveEntries(CUndoRedo* pJournal, BOOL bCopy, int nTarget, const std::vector<int>& arrList);
    std::vector<CPageInfo*> GetPageSnapshot() const;
    // Unrecorded: the pages of the ascending list copied or moved to stand before nTarget;
    // their new indexes.
    std::vector<int> CopyPagesTo(const std::vector<int>& arrList, int nTarget);
    std::vector<int> MovePagesTo(const std::vector<int>& arrList, int nTarget);
    // The replay of the page entries (RichTextObjUndo*.cpp): pIn the entry being replayed,
    // pOut the redo entry while undoing, else null.
    struct SPageReplay {
        CEasyFile* pIn = nullptr;
        CEasyFile* pOut = nullptr;
        BOOL bUndo = TRUE;
    };
    void ReplayPageEntry(int nRecordKind, BOOL bUndo);
    void FinishPageReplay();
    // The current page back into the pages, and the view drawn again.
    void RefreshAfterReplay();
    void WritePageWithNotes(CEasyFile* pFile, int nPage, CRichTextObj* pNotes);
    void ReadPageWithNotes(CEasyFile* pFile, int nPage, CRichTextObj* pNotes);
    void DeletePageWithNotes(int nPage, CRichTextObj* pNotes);
    void ReplayInsertedSlide(SPageReplay& replay);
    void ReplayNewMasterPair(SPageReplay& replay);
    void ReplayMovedPages(SPageReplay& replay);
    void ReplayCopiedPages(SPageReplay& replay, LONG nTarget, LONG nCount);
    void MovePagesBack(const std::vector<int>& arrFormer, LONG nTarget);
    void MovePagesAgain(const std::vector<int>& arrFormer, LONG nTarget);
    void ReplayDeletedPage(SPageReplay& replay);
    void ReplayPageRecords(SPageReplay& replay);
    // Kind 28 by sub-code (RichTextObjUndoProperties.cpp).
    void ReplayPageProperties(SPageReplay& replay);
    void ReplayTransitions(SPageReplay& replay);
    void ReplayDesignApplied(SPageReplay& replay);
    void ReplayItemsChanged(SPageReplay& replay);
    void ReplayItemsAdded(SPageReplay& replay);
    void ReplayItemRemoved(SPageReplay& replay);
    void ReplayRecordsOf(CRichTextObj* pContainer, SPageReplay& replay);
    void ReplayInsertedOrDeletedPage(SPageReplay& replay, BOOL bInserted);
    void ReplayMasterIndexes(SPageReplay& replay);
    void ReplayPastedPages(SPageReplay& replay);
    void ReplayPageFlags(SPageReplay& replay, int nCode);
    // Page hyperlinks (RichTextObjPagesLinks.cpp).
    BOOL IsPointOnObject(CDrawableObj* pObject, POINT ptView) const;
    // TRUE when the code was a link this follows (opened, refused or a jump in the show).
    BOOL FollowLinkCode(const WCHAR* pszCode);
    void OpenLinkTarget(const CString& strTarget);
    // The slide an "OBJID" number names: the page of the object with that id, else the page
    // with that page id; -1 for none.
    int FindLinkedSlide(LONG nNumber);
    // Every slide names the master page it named before the masters moved.
    void FollowMovedMasters(const std::vector<CPageInfo*>& arrBefore);
    void MarkModifiedAndUpdate(LPARAM lHint);
    // The pages the settings play, in order, before the start position is chosen.
    std::vector<int> BuildShowOrder();
    POINT ClientToPage(POINT ptClient) const;
    BOOL IsItemShown(LONG nBit, int nPlaceholderKind) const;
    LONG ShowItem(LONG nBit, int nPlaceholderKind, BOOL bShow);
    CPageInfo* PageOf(const CDrawableObj* pObject) const;
    // The slide holding the top-level object the item animates; null when there is none.
    CPageInfo* FindItemSlide(const PageBuild* pItem, CDrawableObj** ppObject = nullptr) const;
    void PreviewInActiveView(int nSlide, int nMode, const std::vector<PageBuild*>* pItems, int nFlag);
    int ApplyStrokeItemCommand(PageBuild* pItem, CDrawableObj* pObject);
    BOOL IsProgressWanted() const;
    void LoadRecord(CEasyFile* pFile);
    void SaveObjectEntry(CEasyFile* pFile, CDrawableObj* pObject);
    CDrawableObj* LoadObjectEntry(CEasyFile* pFile, ULONGLONG nPartEnd);
    BOOL LoadLegacyBody(CEasyFile* pFile);
    BOOL LoadLegacySection(CEasyFile* pFile, BOOL bFirst, std::vector<int>* pPageHeights);
    void MoveSectionObjectsOntoPages(const std::vector<std::unique_ptr<CPageInfo>>& arrSections,
                                     const std::vector<int>& arrPageHeights);
    std::unique_ptr<CPageInfo> LoadLegacyPage(CEasyFile* pFile,
                                              const std::vector<std::unique_ptr<CPageInfo>>& arrSections);
    CDrawableObj* LoadKnownObject(CEasyFile* pFile, WORD wTypeId, LONG nStoredId, ULONGLONG nEnd);
    CDrawableObj* MakeSubstitute(CRawObjectRecord raw, LONG nStoredId);
    // Page drawing helpers.
    void BuildAniNumberFlags(CDC* pDC, CUnitMapper* pMapper, const CPageInfo* pPage);
    int AddParagraphFlag(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, int nItem, LONG nParagraph);
    // nSlide -1 leaves the placeholder's slide index as it is.
    void DrawMasterObject(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, int nSlide, int nKind);
    void DrawHandoutSlides(CDC* pDC, CUnitMapper* pMapper, const RECT& rcPage, int nHandoutPage);
    std::vector<SPrintedSlide> GetHandoutSlideFrames(CUnitMapper* pMapper, const RECT& rcPage, int nHandoutPage);
    void DrawEffectObject(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, BOOL bForOutput);
    DibSection* DrawAlphaMap(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, const DibSection* pImage,
                             POINT ptOrigin, int nMode);
    void PaintBackgroundFill(CDC* pDC, const RECT* pFill, int nPage);

    std::vector<std::unique_ptr<CPageInfo>> m_arrPages;
    int m_nKind = kPageKindSlides;
    LONG m_nHeaderFooterFlags = 0;
    LONG m_nDisplayOption = kDefaultDisplayOption;
    WCHAR m_szDateText[kContainerTextUnits] = {};
    WCHAR m_szSecondText[kContainerTextUnits] = {};
    // Stays empty: the slide number is formatted from the page.
    WCHAR m_szPageNumberText[kContainerTextUnits] = {};
    int m_nThumbnailDrawing = 0;
    int m_nCurPage = 0;
    CShowSettings m_showSettings;
    CPageBackgroundCache m_backgroundCache;
    std::vector<SAniNumberFlag> m_arrAniNumberFlags;
    // The slides container hands out the document's page ids; the others ask it.
    CPageIdCounter m_pageIds;
    CDocData* m_pDocData = nullptr;        // link: the document data owns the container
    CPageContainerView* m_pView = nullptr;   // link
};

// Calls the callback for each object of the current page, topmost first, until one answers 0;
// the last answer (0 for an empty page).
using ENUMPAGEOBJECTPROC = int (*)(const WCHAR* pszName, CDrawableObj* pObject, const WCHAR* pszCaption, void* pUser);
int EnumCurrentPageObjects(ENUMPAGEOBJECTPROC pfnCallback, void* pUser, CRichTextObj* pContainer);
// The index of the page with the id; -1 when none.
int FindPageIndexById(const CRichTextObj* pContainer, LONG nPageId);
