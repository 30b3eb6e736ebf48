// How a slide-layer text frame draws: the dotted outline and area name of a placeholder while
// it is edited, its prompt while empty, and the live date or number on the pages it stands
// on. Everything put into the text here is taken out again before the drawing returns.
#include "text/XTextRectObj.h"

#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/PrintInfo.h"
#include "text/HeaderFooterDate.h"
#include "text/PlaceholderKinds.h"
#include "text/TextDocSite.h"
#include "text/TextShowSite.h"
#include "text/XTextEditObj.h"

namespace xtext_draw {

constexpr COLORREF kOutlineGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr int kAreaNamePoints = 14;
constexpr int kScreenDpi = 96;
constexpr WCHAR kUiFace[] = u"宋体";
constexpr int kLiveTextCapacity = 256;
constexpr int kHandlePixels = 8;
constexpr int kCentreHandle = 4;

// The document site while a drawing edits a text: views hear nothing of the edit, so the
// drawing does not ask for itself again.
class CQuietTextDocSite : public CTextDocSite {
public:
    // The current site is remembered before this one takes its place. The destructor puts it back,
    // so these objects must end in the reverse order of their creation, as locals do.
    CQuietTextDocSite() : m_pOuter(GetTextDocSite()) { SetTextDocSite(this); }
    ~CQuietTextDocSite() override { SetTextDocSite(m_pOuter); }
    CQuietTextDocSite(const CQuietTextDocSite&) = delete;
    CQuietTextDocSite& operator=(const CQuietTextDocSite&) = delete;

    CDocData* GetDocData(CDocumentSite* pDoc) override { return m_pOuter->GetDocData(pDoc); }
    int GetLoadMode(CDocumentSite* pDoc) override { return m_pOuter->GetLoadMode(pDoc); }
    void SetLoadMode(CDocumentSite* pDoc, int nMode) override { m_pOuter->SetLoadMode(pDoc, nMode); }
    void UpdateAllViews(CDocumentSite* /*pDoc*/, LPARAM /*lHint*/, CObject* /*pHint*/) override {}
    BOOL IsUpdateEnabled(CDocumentSite* /*pDoc*/) override { return FALSE; }
    void GetDefaultAttributes(CDocumentSite* pDoc, int* pLatin, int* pAsian, int* pColor) override
    {
        m_pOuter->GetDefaultAttributes(pDoc, pLatin, pAsian, pColor);
    }
    int GetCurrentFontKind(CDocumentSite* pDoc) override { return m_pOuter->GetCurrentFontKind(pDoc); }
    LONG NewAnimationId(CDocumentSite* pDoc) override { return m_pOuter->NewAnimationId(pDoc); }
    UINT GetUICodePage() override { return m_pOuter->GetUICodePage(); }
    TEXTCURRENTFORMAT* GetCurrentFormat(CDocumentSite* pDoc) override { return m_pOuter->GetCurrentFormat(pDoc); }
    BOOL IsAlternateFontOn() override { return m_pOuter->IsAlternateFontOn(); }

private:
    CTextDocSite* m_pOuter;
};

// Raises a flag for a scope.
class CFlagScope {
public:
    // The old value is kept rather than assumed to be FALSE, so an inner scope that ends leaves
    // the flag raised for the outer one.
    explicit CFlagScope(BOOL& bFlag) : m_bFlag(bFlag), m_bOld(bFlag) { m_bFlag = TRUE; }
    ~CFlagScope() { m_bFlag = m_bOld; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bOld;
};

BOOL IsLiveKind(int nKind)
{
    return nKind == kPlaceholderKindDate || nKind == kPlaceholderKindNumber;
}

// Pages on which a master's bracketed placeholder texts stay hidden.
BOOL IsPageOfSlides(int nDrawnForKind)
{
    return nDrawnForKind == kHostSlides || nDrawnForKind == kHostHandoutMasters || nDrawnForKind == kHostNotesPages;
}

} // namespace xtext_draw

BOOL CXTextRectObj::IsPrinting(CDC* pDC) const
{
    return GetPrintDC() != nullptr || (pDC != nullptr && pDC->IsPrinting()) ? TRUE : FALSE;
}

BOOL CXTextRectObj::IsTextEmpty()
{
    CTextEditObj* pText = GetInnerText();
    // The final paragraph mark counts in the length, so a text of length 1 has no content.
    return pText == nullptr || pText->GetLength() <= 1 ? TRUE : FALSE;
}

// ---- live date and number

BOOL CXTextRectObj::IsLiveTextDue(CDC* pDC) const
{
    if (!xtext_draw::IsLiveKind(GetPlaceholderKind()))
        return FALSE;
    // Slides and notes pages show the live value on screen and on paper. Handout masters show it
    // only while printing, and for other kinds, -1 included, the text stays as it is.
    if (m_nDrawnForKind == kHostSlides || m_nDrawnForKind == kHostNotesPages)
        return TRUE;
    return m_nDrawnForKind == kHostHandoutMasters && IsPrinting(pDC);
}

CString CXTextRectObj::FormatLiveText(CDC* pDC) const
{
    CString strLive;
    const CPlaceholderHost* pHost = GetHost();
    if (GetPlaceholderKind() == kPlaceholderKindNumber) {
        int nPage = m_nDrawnForPage;
        const CPrintInfo* pInfo = GetPrintInfo();
        // A printed handout takes its number from the print job instead of the slide index. The 1
        // taken off here is added again below: current page 3 gives nPage 2 and the text "3",
        // while slide index 0 gives "1".
        if (m_nDrawnForKind == kHostHandoutMasters && IsPrinting(pDC) && pInfo != nullptr)
            nPage = static_cast<int>(pInfo->m_nCurPage) - 1;
        strLive.Format(u"%d", nPage + 1);
        return strLive;
    }
    // The date settings belong to the container, so outside one the live date is an empty text.
    // The number above needs no container.
    if (pHost == nullptr)
        return strLive;
    WCHAR szDate[xtext_draw::kLiveTextCapacity] = {};
    FormatHeaderFooterDate(szDate, xtext_draw::kLiveTextCapacity, pHost->GetFixedDateText(),
                           pHost->IsDateAutoUpdate() ? 0 : 1);
    strLive = szDate;
    // The text keeps its own final paragraph mark.
    while (!strLive.IsEmpty() && strLive[strLive.GetLength() - 1] == kParagraphMark)
        strLive.Delete(strLive.GetLength() - 1, 1);
    return strLive;
}

void CXTextRectObj::SubstituteLiveText(CDC* pDC)
{
    CTextEditObj* pText = GetInnerText();
    // A second call before RestoreText must do nothing: it would save the live text over the
    // frame's own content, which would then be lost.
    if (pText == nullptr || m_bTextSaved || !IsLiveTextDue(pDC))
        return;
    // Leaves out the final paragraph mark, which stays in the text through both the replacement
    // and the restoring.
    const int nContent = pText->GetLength() - 1;
    CMemFile file;
    {
        // The archive buffers its writes, so it is closed before the file's length is taken;
        // otherwise the saved fragment could be cut short.
        CArchive ar(&file, CArchive::store);
        pText->WriteFragment(ar, 0, nContent);
        ar.Close();
    }
    m_arrSavedText.resize(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!m_arrSavedText.empty())
        file.Read(m_arrSavedText.data(), static_cast<UINT>(m_arrSavedText.size()));
    m_bTextSaved = TRUE;
    const CString strLive = FormatLiveText(pDC);
    ReplaceText(0, nContent, strLive.GetString(), strLive.GetLength());
}

void CXTextRectObj::RestoreText(CDC* /*pDC*/)
{
    CTextEditObj* pText = GetInnerText();
    if (!m_bTextSaved)
        return;
    // The flag and the saved bytes are cleared before anything else can return, so the next
    // drawing starts afresh even when the inner text is gone.
    m_bTextSaved = FALSE;
    std::vector<BYTE> arrSaved;
    arrSaved.swap(m_arrSavedText);
    if (pText == nullptr)
        return;
    // Putting the content back is part of drawing and must leave no undo step.
    CJournalPause pause(GetDocument());
    CMemFile file(arrSaved.data(), static_cast<UINT>(arrSaved.size()));
    CArchive ar(&file, CArchive::load);
    LONG nCount = 0;
    LONG nStart = 0;
    // The fragment starts with these two numbers, and both must be read to bring the archive to
    // the content behind them. Only the count is used further.
    ar >> nCount >> nStart;
    // The range ends before the final paragraph mark: a live text of four characters has length 5
    // with its mark, so the range is 0 to 4.
    const int nRow = pText->InsertFragment(0, pText->GetLength() - 1, nCount, ar);
    ar.Close();
    if (nRow >= 0)
        pText->Relayout(nRow);
}

// ---- drawing

void CXTextRectObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr || IsHiddenByHost())
        return;
    CTextRectObj::Draw(pDC, pMapper, nFlags);
}

void CXTextRectObj::DrawFrame(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // The outline comes first, so what the base class draws for the frame lies on top of it.
    DrawPlaceholderOutline(pDC, pMapper);
    CTextRectObj::DrawFrame(pDC, pMapper, nFlags);
}

void CXTextRectObj::DrawText(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // Both scopes must cover the whole of DrawPlaceholderText, including the taking out of prompt
    // and live text. The quiet site keeps the edits from the views, and the flag makes
    // OnContentChanged skip its own view update, so drawing does not set off another drawing.
    xtext_draw::CQuietTextDocSite quiet;
    xtext_draw::CFlagScope transient(m_bDrawingTransient);
    DrawPlaceholderText(pDC, pMapper, nFlags);
}

void CXTextRectObj::DrawPlaceholderOutline(CDC* pDC, CUnitMapper* pMapper)
{
    // The outline is an editing aid: it is left out in a running show, in print and when a
    // master's placeholder is drawn on another container's page.
    if (m_nDrawnForKind != kNotDrawnForOtherPage || GetTextShowSite()->IsShowRunning() || IsPrinting(pDC))
        return;
    const CPlaceholderHost* pHost = GetHost();
    const int nHostKind = GetHostKind();
    POINT pts[2] = {{m_rcBounds.left, m_rcBounds.top}, {m_rcBounds.right, m_rcBounds.bottom}};
    ToDevice(pMapper, pts, 2);
    const RECT rcDevice = {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    const BOOL bPreview = pHost != nullptr && pHost->IsThumbnailDrawing() != 0;
    // On a slide only an empty placeholder gets the dotted rectangle; in other containers a filled
    // one gets it too. Thumbnails never show it, though a master's thumbnail still gets its area
    // name below.
    if (!bPreview && (nHostKind != kHostSlides || IsTextEmpty())) {
        CDCSaver saved(*pDC);
        CPen pen(PS_DOT, 1, xtext_draw::kOutlineGrey);
        pDC->SelectObject(&pen);
        pDC->SelectStockObject(NULL_BRUSH);
        // A dotted pen paints its gaps in the background colour when the mode is opaque, so the
        // outline is grey and white and stays visible on dark pages.
        pDC->SetBkColor(xtext_draw::kWhite);
        pDC->SetBkMode(OPAQUE);
        pDC->Rectangle(&rcDevice);
    }
    if (IsMasterHostKind(nHostKind))
        DrawAreaName(pDC, rcDevice);
}

void CXTextRectObj::DrawAreaName(CDC* pDC, const RECT& rcDevice)
{
    CString strName;
    const UINT nId = GetPlaceholderAreaNameId(GetPlaceholderKind());
    if (nId == 0 || !strName.LoadString(nId))
        return;
    CDCSaver saved(*pDC);
    LOGFONTW lf = {};
    // A negative height asks for the character height without internal leading. 14 points at 96
    // dpi are 14 * 96 / 72 = 18.67, which MulDiv rounds to 19, so the height is -19 whatever the
    // resolution of the DC.
    lf.lfHeight = -MulDiv(xtext_draw::kAreaNamePoints, xtext_draw::kScreenDpi, 72);
    lf.lfCharSet = GB2312_CHARSET;
    // The array's size counts its closing zero, so the loop copies the terminator as well.
    for (size_t i = 0; i < sizeof(xtext_draw::kUiFace) / sizeof(WCHAR); ++i)
        lf.lfFaceName[i] = xtext_draw::kUiFace[i];
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    pDC->SelectObject(&font);
    pDC->SetTextColor(xtext_draw::kOutlineGrey);
    pDC->SetBkMode(TRANSPARENT);
    // With this alignment the point given to TextOut is the lower right corner of the text, so the
    // name grows leftwards and upwards from the frame's corner.
    pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    pDC->TextOut(rcDevice.right, rcDevice.bottom, strName);
}

void CXTextRectObj::DrawPlaceholderText(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return;
    const CPlaceholderHost* pHost = GetHost();
    const BOOL bSlidePreview = GetHostKind() == kHostSlides && pHost != nullptr && pHost->IsThumbnailDrawing() != 0;
    BOOL bPrompted = FALSE;
    // The prompt is only for an empty text that nobody is typing in; it stays out of a running
    // show and of slide thumbnails.
    if (!GetTextShowSite()->IsShowRunning() && IsTextEmpty() && !IsEditingText() && !bSlidePreview) {
        FillPrompt();
        // FillPrompt may add nothing for a kind, so the text is tested again. Only a prompt that
        // really went in is deleted at the end.
        bPrompted = !IsTextEmpty();
    }
    // Comes after the prompt, so the saved content includes it. The two are undone in reverse:
    // RestoreText brings the prompt back, then DeleteRange removes it.
    SubstituteLiveText(pDC);
    // Tested after the substitution, when a live date or number has already replaced the bracketed
    // text and so is drawn. A header or footer still in its bracketed form is skipped.
    const BOOL bHidden = xtext_draw::IsPageOfSlides(m_nDrawnForKind) && IsDefaultPlaceholderText();
    if (!bHidden)
        CTextRectObj::DrawText(pDC, pMapper, nFlags);
    RestoreText(pDC);
    if (bPrompted)
        DeleteRange(0, pText->GetLength() - 1);
}

// ---- feedback

void CXTextRectObj::DrawTrackingOutline(WPARAM wParam, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    auto* pDC = reinterpret_cast<CDC*>(wParam);
    if (pDC == nullptr)
        return;
    const CObjectViewLink* pLink = GetObjectViewLink();
    // The eight pixels are turned into logical units, so the handles keep their size on the screen
    // at any zoom.
    const int nSide = pLink->GetUnitMapper().DeviceToLogicalLength(xtext_draw::kHandlePixels, kAxisX);
    CPen pen(PS_SOLID, 1, xtext_draw::kOutlineGrey);
    CDCSaver saved(*pDC);
    // With the XOR mode, drawing the same handles a second time wipes them out and brings back
    // what was beneath.
    pDC->SetROP2(R2_XORPEN);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    const RECT& rc = m_rcBounds;
    // The sum is taken in 64 bits, since two large coordinates could overflow a LONG before the
    // division.
    const LONG xs[] = {rc.left, static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2), rc.right};
    const LONG ys[] = {rc.top, static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2), rc.bottom};
    for (int i = 0; i < 9; ++i) {
        if (i == xtext_draw::kCentreHandle)
            continue;
        // The index runs row by row: handle 5 is 5 % 3 = 2, the right column, and 5 / 3 = 1, the
        // middle row. Handle 4 would be the centre.
        const POINT pt = {xs[i % 3], ys[i / 3]};
        // The far corner is counted from the near one, so an odd side keeps its full length: with
        // nSide 7 the square runs from -3 to +4 around the point.
        POINT square[2] = {{pt.x - nSide / 2, pt.y - nSide / 2}, {pt.x - nSide / 2 + nSide, pt.y - nSide / 2 + nSide}};
        pLink->PageToDevicePoints(square, 2, m_nPageIndex);
        pDC->Rectangle(square[0].x, square[0].y, square[1].x, square[1].y);
    }
}
