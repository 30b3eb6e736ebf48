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
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "textdialogs/BulletLibrary.h"
#include "view/QLViewFormat.h"

namespace qlview_format_lists {

constexpr UINT kCmdNumberedList = 35638;
constexpr UINT kIdsDefaultBulletFace = 1266;

// Copies up to nUnits - 1 units and the terminator.
void CopyString(WCHAR* pDest, int nUnits, LPCWSTR pszSource)
{
    int i = 0;
    for (; pszSource != nullptr && i < nUnits - 1 && pszSource[i] != 0; ++i)
        pDest[i] = pszSource[i];
    pDest[i] = 0;
}

BOOL ReadParagraph(CDrawableObj* pTarget, CParaInfo* pPara)
{
    return pTarget != nullptr &&
           pTarget->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(pPara), 0) != 0;
}

BOOL IsListTarget(CDrawableObj* pTarget)
{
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
    CFontInfo font;
    font.InitFromLogFont(logFont);
    *pnFont = data.FindOrAddFontInfo(font, /*bAdd=*/TRUE);
    CBulletInfo bullet;
    bullet.Set(/*bMultiLevel=*/FALSE, &format, pnFont);
    return bullet;
}

void FillDialogLevel(CDocData& data, const CBulletInfo& bullet, int nLevel, BULLETDIALOGLEVEL* pLevel)
{
    if (const BULLETFORMAT* pFormat = bullet.GetFormat(nLevel))
        pLevel->bullet.format = *pFormat;
    if (const CFontInfo* pFont = data.GetFontInfo(bullet.GetFontIndex(nLevel)))
        pFont->GetLogFont(&pLevel->bullet.logFont, nullptr);
    if (pLevel->bullet.format.GetKind() == kBulletKindPicture)
        CopyString(pLevel->szPicture, MAX_PATH, pLevel->bullet.format.GetPicturePath());
}

// Every level's face starts as the default face; the paragraph's bullet then fills its levels.
BULLETDIALOGRECORD FillBulletsDialog(CDocData& data, const CBulletInfo* pBullet)
{
    BULLETDIALOGRECORD record;
    CString strFace;
    (void)strFace.LoadString(kIdsDefaultBulletFace);
    CopyString(record.single.bullet.logFont.lfFaceName, LF_FACESIZE, strFace);
    for (BULLETDIALOGLEVEL& level : record.arrLevels)
        CopyString(level.bullet.logFont.lfFaceName, LF_FACESIZE, strFace);
    if (pBullet == nullptr)
        return record;
    if (pBullet->IsMultiLevel()) {
        for (int i = 0; i < kBulletLevels; ++i)
            FillDialogLevel(data, *pBullet, i, &record.arrLevels[i]);
        record.nPage = kBulletPageMultiLevel;
        return record;
    }
    FillDialogLevel(data, *pBullet, 0, &record.single);
    const int nKind = record.single.bullet.format.GetKind();
    record.nPage = nKind == kBulletKindSymbol || nKind == kBulletKindPicture ? kBulletPageSymbol : kBulletPageNumber;
    return record;
}

// The level as the dialog left it, with the kind its page gives it: a picture when a picture
// file is set, else nOtherKind.
BULLETNUMBER LevelOfKind(const BULLETDIALOGLEVEL& level, int nOtherKind)
{
    BULLETNUMBER bullet = level.bullet;
    if (level.szPicture[0] != 0) {
        bullet.format.SetKind(kBulletKindPicture);
        bullet.format.SetPicturePath(level.szPicture);
    } else {
        bullet.format.SetKind(nOtherKind);
    }
    return bullet;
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
    const BYTE byKind = static_cast<BYTE>(nKind);
    if (const CBulletInfo* pBullet = BulletOf(pData, para)) {
        const BULLETFORMAT* pFormat = pBullet->GetFormat(pBullet->IsMultiLevel() ? para.GetListLevel() : 0);
        if (pFormat != nullptr && IsListKind(*pFormat, byKind)) {
            RemoveList(&para);
            SendParagraphFormat(pTarget, para, kParaMaskBulletAny);
            FinishParagraphChange();
            return;
        }
    }
    const BULLETNUMBER* pDefault = GetBulletLibrary().GetBullet(byKind, 0, 0);
    if (pDefault == nullptr)
        return;
    int nFont = -1;
    const CBulletInfo bullet = MakeSingleLevel(*pData, pDefault->format, pDefault->logFont, &nFont);
    para.m_nBulletIndex = pData->FindOrAddBulletInfo(bullet, /*bAdd=*/TRUE);
    para.m_nBulletFontIndex = nFont;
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

void CQLView::OnBulletsDialog()
{
    using namespace qlview_format_lists;
    CDrawableObj* pTarget = GetListTarget();
    CDocData* pData = GetDocData();
    CParaInfo para;
    if (pData == nullptr || !ReadParagraph(pTarget, &para))
        return;
    const CBulletInfo* pBullet = BulletOf(pData, para);
    BULLETDIALOGRECORD record = FillBulletsDialog(*pData, pBullet);
    if (!GetFormatDialogs()->RunBulletsDialog(this, &record))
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
    if (!record.bChosen) {
        RemoveList(&para);
        SendParagraphFormat(pTarget, para, kParaMaskBulletAny);
        return;
    }
    CBulletInfo bullet;
    if (record.nPage == kBulletPageMultiLevel) {
        BULLETNUMBER arrLevels[kBulletLevels];
        for (int i = 0; i < kBulletLevels; ++i) {
            const int nKind = record.arrLevels[i].nNumberStyle != 0 ? kBulletKindNumber : kBulletKindSymbol;
            arrLevels[i] = LevelOfKind(record.arrLevels[i], nKind);
        }
        MakeMultiLevelBulletInfo(&bullet, arrLevels, pData);
    } else {
        const int nKind = record.nPage == kBulletPageSymbol ? kBulletKindSymbol : kBulletKindNumber;
        const BULLETNUMBER level = LevelOfKind(record.single, nKind);
        int nFont = -1;
        bullet = MakeSingleLevel(*pData, level.format, level.logFont, &nFont);
    }
    TEXTBULLETREQUEST request;
    request.pBullet = &bullet;
    request.nLevel = para.GetListLevel();
    request.crBullet = para.m_crBullet;
    pTarget->SendObjectMessage(kMsgBulletRequest, reinterpret_cast<WPARAM>(&request),
                               static_cast<LPARAM>(kParaMaskBulletAny));
}
