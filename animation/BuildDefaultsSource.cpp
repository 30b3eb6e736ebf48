/*
 * Fills a new build from the object's type and the effect table, and holds the source that
 * supplies such defaults. GetBuildDefaultsSource returns the source last set, or a static table
 * source while none is set. The table source writes target, ids, effect code, start and repeat
 * first, and looks up the speed last.
 */
#include "animation/BuildDefaultsSource.h"

#include "animation/EffectCode.h"
#include "animation/ShowObjectTypes.h"
#include "animation/EffectTables.h"
#include "animation/SXBuild.h"
#include "framework/DrawableObj.h"
#include "graphics/MediaObj.h"

namespace {

constexpr DWORD kRepeatOnce = 1;
// A media play action's option word is its start: from the beginning.
constexpr DWORD kMediaFromBeginning = 0xFFFFFFFFu;

CBuildDefaultsSource* g_pSource = nullptr;

// bByParagraph matters for the text types only. A media object that is neither video nor Flash
// counts as sound.
int TargetKindOf(CDrawableObj* pObject, BOOL bByParagraph)
{
    const int nType = pObject->GetClassTypeId();
    if (nType == kShowTypeTextRect || nType == kShowTypeNoteText || nType == kShowTypePlaceholderText)
        return bByParagraph ? kTargetParagraph : kTargetTextBox;
    if (nType == kShowTypeGeometryBoard)
        return kTargetBoardElement;
    if (auto* pMedia = dynamic_cast<CMediaObj*>(pObject)) {
        switch (pMedia->GetMediaType()) {
        case kMediaVideo:
            return kTargetVideo;
        case kMediaFlash:
            return kTargetFlash;
        default:
            return kTargetSound;
        }
    }
    return kTargetObject;
}

} // namespace

void CTableBuildDefaults::FillBuildDefaults(SXBuild* pBuild, CDrawableObj* pObject, LONG nParagraphId, DWORD dwClass,
                                            int nIndex, BOOL bByParagraph, CAnimationPath* /*pPath*/)
{
    pBuild->SetTargetKind(TargetKindOf(pObject, bByParagraph));
    pBuild->nObjectId = pObject->GetObjectId();
    pBuild->nParagraphId = nParagraphId;
    pBuild->effect.dwEffect = MakeEffectCode(dwClass, nIndex);
    pBuild->effect.nStart = kStartOnClick;
    pBuild->effect.dwRepeat = kRepeatOnce;
    if (dwClass == kEffectMedia)
        pBuild->effect.dwOption = kMediaFromBeginning;
    const int nRow = FindEffect(dwClass, nIndex);
    int nCount = 0;
    const EffectTableRow* pTable = GetEffectTable(&nCount);
    // An effect without a table row keeps the speed the build came with; everything else is
    // already filled.
    if (nRow < 0 || nRow >= nCount)
        return;
    pBuild->effect.nSpeed = pTable[nRow].nDefaultSpeed;
}

CBuildDefaultsSource* GetBuildDefaultsSource()
{
    static CTableBuildDefaults s_defaults;
    return g_pSource != nullptr ? g_pSource : &s_defaults;
}

void SetBuildDefaultsSource(CBuildDefaultsSource* pSource)
{
    // Only the pointer is kept, so the source must outlive its use here.
    g_pSource = pSource;
}
