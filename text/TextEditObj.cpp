/*
 * Creates, activates, empties and destroys the editable text, and owns the storage of its rows.
 * OnCreate seeds the attribute lists, makes the caret state and lays out one empty row before it
 * adds the final mark; OnDestroy drops the state and the script font lists, while rows and pending
 * objects live until the destructor or ResetContent. Rows come from a pool and are held as raw
 * pointers beside a parallel list of widths, so they are added and removed through the helpers
 * here, which keep both in step and report the first row changed. Fonts are table indexes resolved
 * through the document site.
 */
#include "text/TextEditObj.h"

#include <algorithm>

#include "framework/DocData.h"
#include "framework/IObArray.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

// In the map below the signature constant must fit its handler: kObjSig_l_wl for one that takes
// wParam and lParam, kObjSig_l_l for lParam alone, kObjSig_l_v for no argument.
IMPLEMENT_DYNCREATE(CTextEditObj, CTextObj)

BEGIN_OBJECT_MESSAGE_MAP(CTextEditObj, CTextObj)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(kMsgTextDestroy, kObjSig_l_v, OnDestroy)
    ON_OBJECT_MESSAGE(kMsgTextActivate, kObjSig_l_wl, OnActivate)
    ON_OBJECT_MESSAGE(kMsgTextCopy, kObjSig_l_wl, OnCopy)
    ON_OBJECT_MESSAGE(kMsgTextPaste, kObjSig_l_wl, OnPaste)
    ON_OBJECT_MESSAGE(kMsgTextExportAnsi, kObjSig_l_wl, OnExportAnsi)
    ON_OBJECT_MESSAGE(kMsgTextExportUnicode, kObjSig_l_wl, OnExportUnicode)
    ON_OBJECT_MESSAGE(kMsgCollectFonts, kObjSig_l_l, OnCollectFonts)
    ON_OBJECT_MESSAGE(kMsgCollectColors, kObjSig_l_l, OnCollectColors)
    ON_OBJECT_MESSAGE(kMsgGetBounds, kObjSig_l_l, OnGetBounds)
    ON_OBJECT_MESSAGE(kMsgFindObjectById, kObjSig_l_l, OnFindObjectById)
    ON_OBJECT_MESSAGE(kMsgCaretAfterObject, kObjSig_l_wl, OnCaretAfterObject)
    ON_OBJECT_MESSAGE(kMsgCaretBeforeObject, kObjSig_l_wl, OnCaretBeforeObject)
    ON_OBJECT_MESSAGE(kMsgCaretNextRowFromObject, kObjSig_l_wl, OnCaretNextRow)
    ON_OBJECT_MESSAGE(kMsgCaretPrevRowFromObject, kObjSig_l_wl, OnCaretPrevRow)
    ON_OBJECT_MESSAGE(kMsgCaretToStart, kObjSig_l_wl, OnCaretToStart)
    ON_OBJECT_MESSAGE(kMsgCaretToEnd, kObjSig_l_wl, OnCaretToEnd)
    ON_OBJECT_MESSAGE(kMsgMetricsBeforeObject, kObjSig_l_wl, OnMetricsBefore)
    ON_OBJECT_MESSAGE(kMsgMetricsAfterObject, kObjSig_l_wl, OnMetricsAfter)
    ON_OBJECT_MESSAGE(kMsgTypeChar, kObjSig_l_wl, OnTypeChar)
    ON_OBJECT_MESSAGE(kMsgOverwriteChar, kObjSig_l_wl, OnOverwriteChar)
    ON_OBJECT_MESSAGE(kMsgInsertString, kObjSig_l_wl, OnInsertString)
    ON_OBJECT_MESSAGE(kMsgOverwriteString, kObjSig_l_wl, OnOverwriteString)
    ON_OBJECT_MESSAGE(kMsgDeleteText, kObjSig_l_v, OnDeleteForward)
    ON_OBJECT_MESSAGE(kMsgPlaceCaret, kObjSig_l_wl, OnPlaceCaret)
    ON_OBJECT_MESSAGE(kMsgCaretLeft, kObjSig_l_wl, OnCaretLeft)
    ON_OBJECT_MESSAGE(kMsgInsertObjectAtCaret, kObjSig_l_wl, OnInsertObjectAtCaret)
    ON_OBJECT_MESSAGE(kMsgInsertSymbol, kObjSig_l_wl, OnInsertSymbol)
    ON_OBJECT_MESSAGE(kMsgFontRequest, kObjSig_l_wl, OnFontRequest)
    ON_OBJECT_MESSAGE(kMsgColorRequest, kObjSig_l_wl, OnColorRequest)
    // 2051 has no request of its own.
    ON_OBJECT_MESSAGE_NOCALL(kMsgFormatFirst + 2, kObjSig_none)
    ON_OBJECT_MESSAGE(kMsgLineSpacingRequest, kObjSig_l_wl, OnLineSpacingRequest)
    ON_OBJECT_MESSAGE(kMsgAlignmentRequest, kObjSig_l_wl, OnAlignmentRequest)
    ON_OBJECT_MESSAGE(kMsgWholeTextFont, kObjSig_l_wl, OnWholeTextFont)
    ON_OBJECT_MESSAGE(kMsgWholeTextColor, kObjSig_l_wl, OnWholeTextColor)
    ON_OBJECT_MESSAGE(kMsgGetAlignment, kObjSig_l_v, OnGetAlignment)
    ON_OBJECT_MESSAGE(kMsgIndentLevel, kObjSig_l_wl, OnIndentLevel)
    ON_OBJECT_MESSAGE(kMsgCharSpacingRequest, kObjSig_l_wl, OnCharSpacingRequest)
    ON_OBJECT_MESSAGE(kMsgSpreadRequest, kObjSig_l_wl, OnSpreadRequest)
    ON_OBJECT_MESSAGE(kMsgGetParagraphFormat, kObjSig_l_wl, OnGetParagraphFormat)
    ON_OBJECT_MESSAGE(kMsgParagraphDialog, kObjSig_l_wl, OnParagraphDialogResult)
    ON_OBJECT_MESSAGE(kMsgFontDialog, kObjSig_l_wl, OnFontDialogResult)
    ON_OBJECT_MESSAGE(kMsgWholeTextFontDialog, kObjSig_l_wl, OnWholeTextFontDialog)
    ON_OBJECT_MESSAGE(kMsgBulletRequest, kObjSig_l_wl, OnBulletRequest)
END_OBJECT_MESSAGE_MAP()

namespace text_edit {

constexpr int kScalePercent = 100;

} // namespace text_edit

CTextEditObj::CTextEditObj()
{
    m_listObjects.SetOwnsObjects(TRUE);
}

CTextEditObj::~CTextEditObj()
{
    // The row vector frees only its pointers, so the rows themselves must go back to the pool
    // here.
    ForgetTypingRecord();
    FreeRows();
    // Pending objects are not yet in the object list, which therefore cannot free them; the text
    // has to.
    for (CDrawableObj* pObject : m_arrPendingObjects)
        DestroyDrawableObject(pObject);
    m_arrPendingObjects.clear();
}

CDocData* CTextEditObj::GetDocData() const
{
    return GetDocument() != nullptr ? GetTextDocSite()->GetDocData(GetDocument()) : nullptr;
}

// An index the table lacks is retried with the document's default Latin font. The result can still
// be null, as when there is no document data, so callers test it before use.
CFontInfo* CTextEditObj::GetFontInfo(int nIndex) const
{
    CDocData* pData = GetDocData();
    if (pData == nullptr)
        return nullptr;
    CFontInfo* pFont = pData->GetFontInfo(nIndex);
    if (pFont != nullptr)
        return pFont;
    int nLatin = -1;
    int nAsian = -1;
    int nColor = 0;
    GetTextDocSite()->GetDefaultAttributes(GetDocument(), &nLatin, &nAsian, &nColor);
    return pData->GetFontInfo(nLatin);
}

CFontInfo* CTextEditObj::GetFontAt(int nPos)
{
    return GetFontInfo(m_listFont.GetValueAt(nPos));
}

CDrawableObj* CTextEditObj::GetObjectAt(int nPos)
{
    // Null both for a position without an object and for an object that is not drawable.
    return dynamic_cast<CDrawableObj*>(m_listObjects.GetAt(nPos));
}

void CTextEditObj::SetObjectAt(int nPos, CDrawableObj* pObject)
{
    // The object must not be null. Its parent is set before the list takes it, so a listed object
    // always points back to this text.
    pObject->SetParent(this);
    m_listObjects.SetAt(nPos, pObject);
}

void CTextEditObj::GetDefaultAttributes(int* pLatin, int* pAsian, int* pColor)
{
    *pLatin = -1;
    *pAsian = -1;
    *pColor = 0;
    if (GetDocument() != nullptr)
        GetTextDocSite()->GetDefaultAttributes(GetDocument(), pLatin, pAsian, pColor);
}

// ---- rows

CTextEditRow* CTextEditObj::GetRow(int nRow) const
{
    if (nRow < 0 || nRow >= GetRowCount())
        AfxThrowInvalidArgException();
    return m_arrRows[static_cast<size_t>(nRow)];
}

// Returns the rows to the pool and leaves the text with none; a caller that goes on using the text
// must insert a row again.
void CTextEditObj::FreeRows()
{
    for (CTextEditRow* pRow : m_arrRows)
        m_pRowPool->Delete(pRow);
    m_arrRows.clear();
    m_arrRowWidths.clear();
    RowsChanged(0);
}

void CTextEditObj::InsertRow(int nIndex, CTextEditRow* pRow)
{
    // nIndex may equal the row count, which appends. The width of -1 means not yet measured. With
    // five rows, an insert at 2 turns rows 2 to 4 into 3 to 5, so everything cached from row 2 on
    // is reported as changed.
    m_arrRows.insert(m_arrRows.begin() + nIndex, pRow);
    m_arrRowWidths.insert(m_arrRowWidths.begin() + nIndex, -1);
    RowsChanged(nIndex);
}

void CTextEditObj::RemoveRows(int nFrom, int nCount)
{
    // The rows are freed while the array still names them. For nFrom 2 and nCount 3, rows 2, 3 and
    // 4 go and the old row 5 becomes row 2; the range must lie inside the array.
    for (int i = nFrom; i < nFrom + nCount; ++i)
        m_pRowPool->Delete(m_arrRows[static_cast<size_t>(i)]);
    m_arrRows.erase(m_arrRows.begin() + nFrom, m_arrRows.begin() + nFrom + nCount);
    m_arrRowWidths.erase(m_arrRowWidths.begin() + nFrom, m_arrRowWidths.begin() + nFrom + nCount);
    RowsChanged(nFrom);
}

// Replaces all rows with one that covers the whole text, without breaking it. Height and ascent
// come from the font at position 0 and stay 0 when no font is found.
void CTextEditObj::CreateSingleRow(DWORD dwFlags)
{
    FreeRows();
    int nHeight = 0;
    int nAscent = 0;
    if (CFontInfo* pFont = GetFontAt(0)) {
        pFont->Realize();
        nHeight = pFont->GetLineHeight();
        nAscent = pFont->GetAscent();
    }
    CTextEditRow* pRow = m_pRowPool->New(dwFlags, nHeight, nAscent);
    // The character count shares the flags word with the row flags, so only its masked bits are
    // replaced.
    pRow->m_dwFlags = (pRow->m_dwFlags & ~ROW_COUNT_MASK) | static_cast<DWORD>(GetLength());
    InsertRow(0, pRow);
}

// ---- creation and the lifecycle messages

LONG CTextEditObj::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    const auto* pCreate = reinterpret_cast<const OBJCREATE*>(lParam);
    int nLatin = -1;
    int nAsian = -1;
    int nColor = 0;
    GetDefaultAttributes(&nLatin, &nAsian, &nColor);
    CDocData* pData = GetDocData();
    // The creation parameter is a percentage for the default fonts; 0 keeps them as they are.
    const int nScale = static_cast<int>(pCreate->lCreateParam);
    if (nScale != 0 && pData != nullptr) {
        for (int* pIndex : {&nLatin, &nAsian}) {
            const CFontInfo* pFont = pData->GetFontInfo(*pIndex);
            if (pFont == nullptr)
                continue;
            // Scaling works on a copy, because the table's record may serve other texts. Integer
            // division cuts fractions: a height of 33 at 50 percent becomes 16. The index then
            // moves to the matching or newly added record.
            CFontInfo scaled(*pFont);
            scaled.SetSize(pFont->GetHeight() * nScale / text_edit::kScalePercent,
                           pFont->GetWidth() * nScale / text_edit::kScalePercent);
            *pIndex = pData->FindOrAddFontInfo(scaled, TRUE);
        }
    }
    // Made only after the scaling, so that the tail values name the scaled fonts.
    m_pLatinFonts = std::make_unique<CILongList>(TEXTLIST_LATINFONT);
    m_pAsianFonts = std::make_unique<CILongList>(TEXTLIST_ASIANFONT);
    m_pLatinFonts->SetTailValue(nLatin);
    m_pAsianFonts->SetTailValue(nAsian);
    const UINT nCodePage = GetTextUICodePage();
    // These four code pages start the effective font with the Asian index; any other, such as 437,
    // starts it with the Latin one.
    const BOOL bEastAsianUi = nCodePage == 932 || nCodePage == 936 || nCodePage == 949 || nCodePage == 950;
    m_listFont.SetTailValue(bEastAsianUi ? nAsian : nLatin);
    m_listColor.SetTailValue(nColor);
    auto* pPara = new CParaInfo;
    // The first paragraph's record must exist before the layout below runs; the list owns it from
    // here on.
    m_listParagraphs.SetAt(0, pPara);
    // Frees a state left by an earlier creation before its pointer is overwritten.
    DeleteTextState();
    m_pState = new CTextState;
    m_pState->SetOwner(this);
    m_pState->SetView(GetTextViewSite());
    FreeRows();
    int nHeight = 0;
    int nAscent = 0;
    if (CFontInfo* pFont = GetFontInfo(nLatin >= 0 ? nLatin : m_listFont.GetValueAt(GetLength()))) {
        pFont->Realize();
        nHeight = pFont->GetLineHeight();
        nAscent = pFont->GetAscent();
    }
    // The only row both starts a paragraph and is the last one; the dirty flag marks it for the
    // layout that follows.
    InsertRow(0, m_pRowPool->New(ROW_PARA_START | ROW_LAST | ROW_DIRTY, nHeight, nAscent));
    // Row breaking reads the word segments, so they are rebuilt before the layout.
    RebuildWordSegments();
    Relayout(0);
    EnsureFinalParagraphMark();
    m_pState->SetCaretIndex(0);
    // The parent is told last, when rows, final mark and caret are in place. A null parent or one
    // that is not drawable is passed over.
    if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
        pParent->OnContentChanged(this);
    return 0;
}

LONG CTextEditObj::OnDestroy()
{
    // A text taken away while it is edited in the live view (its label undone, its box deleted)
    // takes its caret along: nothing else would hide the caret it showed. A view closed before
    // its document's texts has taken its caret already.
    if (m_pState != nullptr && m_pState->m_bActive && m_pState->GetView() == GetTextViewSite())
        m_pState->DestroyCaret();
    // From here the script font list getters return null until OnCreate or ResetContent makes the
    // lists again.
    m_pLatinFonts.reset();
    m_pAsianFonts.reset();
    DeleteTextState();
    return 0;
}

LONG CTextEditObj::OnActivate(WPARAM wParam, LPARAM lParam)
{
    if (auto* pChild = GetActiveChild()) {
        // The child edits; the text's own state stays bound to the view so that the caret can
        // come back to it.
        if (m_pState != nullptr && lParam != 0) {
            m_pState->m_bActive = 1;
            m_pState->SetView(GetTextViewSite());
        } else if (m_pState != nullptr) {
            m_pState->DestroyCaret();
        }
        // The child gets the message with its parameters unchanged, for activation and
        // deactivation alike.
        return pChild->SendObjectMessage(kMsgTextActivate, wParam, lParam);
    }
    if (m_pState == nullptr)
        return 0;
    if (lParam != 0) {
        // The state talks to the bound editing view, whatever window the sender names.
        m_pState->m_bActive = 1;
        m_pState->SetView(GetTextViewSite());
        // The row cache is marked stale and the caret's visibility chosen before Activate and
        // Refresh, which would otherwise start from values left by the previous activation.
        m_pState->MarkRowCacheStale();
        m_pState->m_caret.m_bVisible = IsPageContainerOwned() ? 0 : 1;
        m_pState->Activate();
        m_pState->Refresh(FALSE);
    } else {
        m_pState->m_bActive = 0;
        m_pState->DestroyCaret();
        m_pState->ClearSelection();
    }
    return 0;
}

CTextState* CTextEditObj::GetTextState()
{
    CDrawableObj* pChild = GetActiveChild();
    if (pChild == nullptr)
        return m_pState;
    // A formula child supplies its own state by writing it through lParam; the result is null if
    // it writes nothing. For a child of any other type the text's own state is the answer.
    const WORD wType = pChild->GetTypeId();
    if (wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast) {
        CTextState* pState = nullptr;
        pChild->SendObjectMessage(kMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
        return pState;
    }
    return m_pState;
}

// Leaves no characters, rows or paragraph records, so the load that follows must supply them
// before rows are asked for. The caret state and the layout extents are not touched.
void CTextEditObj::ResetContent()
{
    FreeRows();
    m_listFont.RemoveAll();
    m_listColor.RemoveAll();
    m_listSpacing.RemoveAll();
    m_listFields.RemoveAll();
    m_listParagraphs.RemoveAll();
    m_listObjects.RemoveAll();
    m_listTriples.RemoveAll();
    // The script font lists are missing before OnCreate and after OnDestroy, so a load into such a
    // text makes them here.
    if (m_pLatinFonts == nullptr)
        m_pLatinFonts = std::make_unique<CILongList>(TEXTLIST_LATINFONT);
    if (m_pAsianFonts == nullptr)
        m_pAsianFonts = std::make_unique<CILongList>(TEXTLIST_ASIANFONT);
    m_pLatinFonts->RemoveAll();
    m_pAsianFonts->RemoveAll();
    for (CDrawableObj* pObject : m_arrPendingObjects)
        DestroyDrawableObject(pObject);
    m_arrPendingObjects.clear();
    // The offsets describe the pending objects just destroyed, so both are emptied together.
    m_arrPendingOffsets.RemoveAll();
    m_arrSegments.clear();
    // The hint indexes the segments just cleared; kept, it would send the next lookup past their
    // end.
    m_segmentHint = SEGMENTHINT{};
    m_text.SetLength(0);
}
