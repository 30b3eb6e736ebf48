// The numbered and bulleted list toggles, which take the bullet library's first entry, and the
// bullets-and-numbering dialog's result.

#include "view/QLView.h"

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/ui/CmdTarget.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "textdialogs/BulletLibrary.h"
#include "textdialogs/BulletsAndNumSheet.h"
#include "view/QLViewFormat.h"

namespace qlview_format_lists {

// Turns list formatting on, off or into another kind for the paragraph that the current list
// target reports. The toggles and the dialog both read that paragraph into a local CParaInfo, so
// nothing reaches the text until a message is sent back to the target. The toggles enter a
// single-level bullet in the document's tables themselves and send its index with the paragraph,
// whereas the dialog hands the target a whole bullet in a request. The toggles' update handler
// applies the same kind test to decide the check mark.
constexpr UINT kCmdNumberedList = 35638;
constexpr UINT kIdsDefaultBulletFace = 1266;

// Copies up to nUnits - 1 units and the terminator.
void CopyString(WCHAR* pDest, int nUnits, LPCWSTR pszSource)
{
    int i = 0;
    // A null source ends the loop at once and gives an empty string. With nUnits of 4, "Arial" is
    // cut to "Ari" and the terminator takes the fourth unit. The terminator is written in every
    // case, so the buffer has to hold at least one unit.
    for (; pszSource != nullptr && i < nUnits - 1 && pszSource[i] != 0; ++i)
        pDest[i] = pszSource[i];
    pDest[i] = 0;
}

BOOL ReadParagraph(CDrawableObj* pTarget, CParaInfo* pPara)
{
    // FALSE covers both a missing target and one that answers the message with 0. Callers take it
    // as the sign to leave the document alone.
    return pTarget != nullptr &&
           pTarget->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(pPara), 0) != 0;
}

BOOL IsListTarget(CDrawableObj* pTarget)
{
    // The page container qualifies by its type id alone; other objects have to pass
    // TakesParagraphFormats.
    return pTarget != nullptr && (pTarget->GetTypeId() == kTypeIdPageContainer || TakesParagraphFormats(pTarget));
}

// Whether the kind of a bullet level is the list kind of the library: numbers for
// kBulletLibNumber, symbols and pictures for kBulletLibSymbol.
BOOL IsListKind(const BULLETFORMAT& format, BYTE byLibraryKind)
{
    const int nKind = format.GetKind();
    if (byLibraryKind == kBulletLibNumber)
        return nKind == kBulletKindNumber;
    return nKind == kBulletKindSymbol || nKind == kBulletKindPicture;
}

const CBulletInfo* BulletOf(CDocData* pData, const CParaInfo& para)
{
    // A negative index means no bullet, which is what RemoveList writes, so the table is not asked
    // for it. Callers must expect null.
    return pData != nullptr && para.m_nBulletIndex >= 0 ? pData->GetBulletInfo(para.m_nBulletIndex) : nullptr;
}

void RemoveList(CParaInfo* pPara)
{
    pPara->m_nBulletIndex = -1;
    pPara->m_nBulletFontIndex = -1;
}

// A single-level bullet of the format and font, found or added in the document's tables.
CBulletInfo MakeSingleLevel(CDocData& data, const BULLETFORMAT& format, const LOGFONTW& logFont, int* pnFont)
{
    // The font is entered before the bullet is built because the bullet refers to its font by
    // table index. The bullet itself is only returned here; ToggleList enters it in the bullet
    // table.
    CFontInfo font;
    font.InitFromLogFont(logFont);
    *pnFont = data.FindOrAddFontInfo(font, /*bAdd=*/TRUE);
    CBulletInfo bullet;
    bullet.Set(/*bMultiLevel=*/FALSE, &format, pnFont);
    return bullet;
}

// Step 2 and 3 of the command: the paragraph's bullet as the dialog's level or list, every
// text face the default face.
void FillBulletsDialog(CDocData& data, const CBulletInfo* pBullet, BULLETDIALOGRECORD* pRecord)
{
    // With no bullet, both branches are skipped and the record keeps the page choice it was
    // constructed with.
    if (pBullet != nullptr && pBullet->IsMultiLevel()) {
        for (int i = 0; i < kBulletLevels; ++i) {
            const int nFont = pBullet->GetFontIndex(i);
            BulletFormatToListLevel(&data, &pRecord->list.arrLevels[i], &nFont, pBullet->GetFormat(i));
        }
        pRecord->bMultiLevel = TRUE;
    } else if (pBullet != nullptr) {
        const int nFont = pBullet->GetFontIndex(0);
        BulletFormatToListLevel(&data, &pRecord->level, &nFont, pBullet->GetFormat(0));
        pRecord->nSingleKind = pBullet->GetFormat(0)->GetKind() == kBulletKindNumber ? kBulletSheetNumber : kBulletSheetSymbol;
    }
    CString strFace;
    (void)strFace.LoadString(kIdsDefaultBulletFace);
    // This has to follow the conversions above, so that the default face replaces whatever face
    // they put into the single level and the list levels.
    CopyString(pRecord->level.lfFont.lfFaceName, LF_FACESIZE, strFace);
    for (LISTLEVEL& level : pRecord->list.arrLevels)
        CopyString(level.lfFont.lfFaceName, LF_FACESIZE, strFace);
}

// A cleared format of the kind with the level converted into it.
BULLETFORMAT FormatOfLevel(CDocData& data, const LISTLEVEL& level, int nKind, int* pnFont)
{
    BULLETFORMAT format;
    // A picture in the level overrides the kind the caller asks for, so a level passed in as a
    // number but with szPicture filled becomes a picture bullet.
    format.SetKind(level.szPicture[0] != 0 ? kBulletKindPicture : nKind);
    *pnFont = -1;
    ListLevelToBulletFormat(&data, pnFont, &format, &level);
    return format;
}

// The bullet the dialog's answer gives; FALSE when the answer removes the bullet.
BOOL BulletOfAnswer(CDocData& data, const BULLETDIALOGRECORD& record, CBulletInfo* pBullet)
{
    switch (record.nActivePage) {
    case kBulletSheetSymbol:
    case kBulletSheetNumber: {
        const LISTLEVEL& level = record.level;
        const BOOL bSymbol = record.nActivePage == kBulletSheetSymbol;
        // On the symbol page a picture counts as a choice even when bOn is 0. On the number page
        // bOn alone decides.
        if (bSymbol ? level.bOn == 0 && level.szPicture[0] == 0 : level.bOn == 0)
            return FALSE;
        int nFont = -1;
        const BULLETFORMAT format = FormatOfLevel(data, level, bSymbol ? kBulletKindSymbol : kBulletKindNumber, &nFont);
        pBullet->Set(/*bMultiLevel=*/FALSE, &format, &nFont);
        return TRUE;
    }
    case kBulletSheetMultiLevel: {
        if (record.list.bOn == 0)
            return FALSE;
        BULLETFORMAT arrFormats[kBulletLevels];
        int arrFonts[kBulletLevels];
        // Kind and font are settled level by level, so one list can mix numbers and symbols. A
        // level kind other than kListKindNumber is taken as a symbol.
        for (int i = 0; i < kBulletLevels; ++i) {
            const LISTLEVEL& level = record.list.arrLevels[i];
            const int nKind = level.nKind == kListKindNumber ? kBulletKindNumber : kBulletKindSymbol;
            arrFormats[i] = FormatOfLevel(data, level, nKind, &arrFonts[i]);
        }
        pBullet->Set(/*bMultiLevel=*/TRUE, arrFormats, arrFonts);
        return TRUE;
    }
    // ApplyBulletsDialog reads FALSE as a request to remove the bullet, so a page value that is no
    // page must not get this far; OnBulletsDialog filters those out.
    default:
        return FALSE;
    }
}

} // namespace qlview_format_lists

void CQLView::OnNumberedList()
{
    ToggleList(kBulletLibNumber);
}

void CQLView::OnBulletedList()
{
    ToggleList(kBulletLibSymbol);
}

void CQLView::ToggleList(int nKind)
{
    using namespace qlview_format_lists;
    CDrawableObj* pTarget = GetListTarget();
    CDocData* pData = GetDocData();
    CParaInfo para;
    if (pData == nullptr || !ReadParagraph(pTarget, &para))
        return;
    // The paragraph finds the bullet it is given in the document's tables, which only painting
    // makes the active ones otherwise: without them it would take no bullet.
    const CActiveTextTablesScope tables(pData);
    const BYTE byKind = static_cast<BYTE>(nKind);
    if (const CBulletInfo* pBullet = BulletOf(pData, para)) {
        // A single-level bullet has its format at level 0; a multi-level one is judged by the
        // level the paragraph stands on. A missing format counts as no match and leads on to the
        // replacement below.
        const BULLETFORMAT* pFormat = pBullet->GetFormat(pBullet->IsMultiLevel() ? para.GetListLevel() : 0);
        if (pFormat != nullptr && IsListKind(*pFormat, byKind)) {
            RemoveList(&para);
            SendParagraphFormat(pTarget, para, kParaMaskBulletAny);
            FinishParagraphChange();
            return;
        }
    }
    // Reached when the paragraph has no bullet or one of another kind. The numbered toggle on a
    // symbol paragraph therefore replaces the symbol in one step, without removing it first.
    const BULLETNUMBER* pDefault = GetBulletLibrary().GetBullet(byKind, 0, 0);
    if (pDefault == nullptr)
        return;
    int nFont = -1;
    const CBulletInfo bullet = MakeSingleLevel(*pData, pDefault->format, pDefault->logFont, &nFont);
    // MakeSingleLevel has to run before this, since the bullet is looked up with its font index
    // already in it.
    para.m_nBulletIndex = pData->FindOrAddBulletInfo(bullet, /*bAdd=*/TRUE);
    para.m_nBulletFontIndex = nFont;
    // The new bullet has a single level, so a paragraph that stood deeper in a multi-level list
    // goes back to level 0.
    para.SetListLevel(0);
    SendParagraphFormat(pTarget, para, kParaMaskBulletAny);
    FinishParagraphChange();
}

void CQLView::OnUpdateTakesParagraphs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(qlview_format_lists::IsListTarget(GetListTarget()));
}

void CQLView::OnUpdateListToggle(CCmdUI* pCmdUI)
{
    using namespace qlview_format_lists;
    CDrawableObj* pTarget = GetListTarget();
    // Cleared first so that the early returns leave the command unchecked.
    pCmdUI->SetCheck(0);
    if (!IsListTarget(pTarget)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    CParaInfo para;
    if (!ReadParagraph(pTarget, &para))
        return;
    // A multi-level bullet is judged by its first level.
    const CBulletInfo* pBullet = BulletOf(GetDocData(), para);
    const BULLETFORMAT* pFormat = pBullet != nullptr ? pBullet->GetFormat(0) : nullptr;
    const BYTE byKind = pCmdUI->m_nID == kCmdNumberedList ? kBulletLibNumber : kBulletLibSymbol;
    if (pFormat != nullptr && IsListKind(*pFormat, byKind))
        pCmdUI->SetCheck(1);
}

BOOL CFormatDialogs::RunBulletsDialog(CQLView* /*pView*/, BULLETDIALOGRECORD* pRecord)
{
    // The sheet gets pointers into the record, so its edits are there when it returns. A negative
    // page means there is nothing to apply.
    pRecord->nActivePage = RunBulletsAndNumSheet(&pRecord->level, &pRecord->list, pRecord->bMultiLevel, pRecord->nSingleKind);
    return pRecord->nActivePage >= 0;
}

void CQLView::OnBulletsDialog()
{
    using namespace qlview_format_lists;
    CDrawableObj* pTarget = GetListTarget();
    CDocData* pData = GetDocData();
    CParaInfo para;
    if (pData == nullptr || !ReadParagraph(pTarget, &para))
        return;
    BULLETDIALOGRECORD record;
    FillBulletsDialog(*pData, BulletOf(pData, para), &record);
    if (!GetFormatDialogs()->RunBulletsDialog(this, &record))
        return;
    if (record.nActivePage < kBulletSheetSymbol || record.nActivePage > kBulletSheetMultiLevel)
        return;
    ApplyBulletsDialog(pTarget, record);
    FinishParagraphChange();
}

void CQLView::ApplyBulletsDialog(CDrawableObj* pTarget, const BULLETDIALOGRECORD& record)
{
    using namespace qlview_format_lists;
    CDocData* pData = GetDocData();
    CParaInfo para;
    if (pData == nullptr || !ReadParagraph(pTarget, &para))
        return;
    para.m_wListFlags &= static_cast<WORD>(~kListRestart);
    CBulletInfo bullet;
    if (!BulletOfAnswer(*pData, record, &bullet)) {
        // The hanging indent is also set to the first indent: with 100 and 300 before, both are
        // 100 afterwards, and the text keeps no offset made for a bullet.
        RemoveList(&para);
        *para.GetHangingIndentPtr() = para.GetFirstIndent();
        SendParagraphFormat(pTarget, para, kParaMaskBulletAny);
        return;
    }
    // The request and the bullet it points to are locals, so the target has to finish with them
    // before the call returns. List level and bullet colour come from the paragraph, not from the
    // dialog.
    TEXTBULLETREQUEST request;
    request.pBullet = &bullet;
    request.nLevel = para.GetListLevel();
    request.crBullet = para.m_crBullet;
    pTarget->SendObjectMessage(kMsgBulletRequest, reinterpret_cast<WPARAM>(&request),
                               static_cast<LPARAM>(kParaMaskBulletAny));
}
