/*
 * Shows the options of one build in a modal sheet and hands the edits back on OK.
 * ShowEffectOptionsSheet clones the build, the sheet's constructor picks the pages by target, and
 * those pages work on the clone through a plain pointer. The clone must therefore outlive the
 * sheet. When no object is passed in, the target is looked up from the build itself.
 */
#include "animation/EffectOptionsSheet.h"

#include <algorithm>

#include "animation/EffectCode.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "animation/EffectTables.h"
#include "animation/ShowObjectTypes.h"
#include "animation/SlideActionEffectPage1.h"
#include "animation/SlideActionEffectPage1ForAudio.h"
#include "animation/SlideActionEffectPage2.h"
#include "animation/SlideActionEffectPage3.h"
#include "animation/SlideActionEffectPage4.h"
#include "animation/SlideActionEffectPage5.h"
#include "animation/SXBuild.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/UniqueNameArray.h"
#include "graphics/FileReference.h"
#include "graphics/MediaObj.h"
#include "platform/ui/WinApp.h"

namespace effect_options_sheet {

constexpr int kTimingPage = 1;

BOOL IsMediaKind(int nKind)
{
    return nKind == kTargetSound || nKind == kTargetVideo || nKind == kTargetFlash ? TRUE : FALSE;
}

// The file name and extension of a path; both separators count.
CString FileNameOf(const CString& strPath)
{
    // ReverseFind gives -1 for a missing separator, so the maximum is the last one of either kind:
    // in "C:\a/b.wav" it is 4, and Mid(5) leaves "b.wav".
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

} // namespace effect_options_sheet

CString CEffectOptionsSheet::MakeCaption(CDrawableObj* pObject, const SXBuild* pBuild)
{
    using namespace effect_options_sheet;
    CString strCaption;
    // A build whose class and index have a row in the effect table takes that name, even on a
    // media target; the file name is the fallback.
    const int nRow = FindEffect(pBuild->effect.GetClass(), pBuild->effect.GetIndex());
    if (nRow >= 0) {
        GetEffectName(nRow, &strCaption);
        return strCaption;
    }
    const int nKind = pBuild->GetTargetKind();
    if (!IsMediaKind(nKind))
        return strCaption;
    if (nKind == kTargetSound)
        strCaption.LoadString(IDS_EFFECT_SOUND_CAPTION);
    else if (nKind == kTargetVideo)
        strCaption.LoadString(IDS_EFFECT_MOVIE_CAPTION);
    strCaption += u": ";
    CDrawableObj* pTarget = CSlideActionEffectPageBase::FindBuildTarget(pObject, pBuild);
    if (pTarget != nullptr && pTarget->GetTypeId() == kShowTypeMedia) {
        if (auto* pMedia = dynamic_cast<CMediaObj*>(pTarget))
            strCaption += FileNameOf(pMedia->GetPath());
    }
    return strCaption;
}

// The caption is made before the base exists, which works because MakeCaption is static; the
// temporary string lives until the base constructor returns.
CEffectOptionsSheet::CEffectOptionsSheet(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage, CWnd* pParentWnd)
    : CPropertySheet(MakeCaption(pObject, pBuild).GetString(), pParentWnd), m_pBuild(pBuild)
{
    using namespace effect_options_sheet;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CDrawableObj* pTarget = pObject != nullptr ? pObject : CSlideActionEffectPageBase::FindBuildTarget(nullptr, pBuild);
    const int nKind = pBuild->GetTargetKind();
    if (IsMediaKind(nKind)) {
        m_pMediaEffectPage = std::make_unique<CSlideActionEffectPage1ForAudio>(pTarget, pBuild);
        AddPage(m_pMediaEffectPage.get());
    } else {
        m_pEffectPage = std::make_unique<CSlideActionEffectPage1>(pTarget, pBuild);
        AddPage(m_pEffectPage.get());
    }
    // Added second in both cases, which is what makes kTimingPage 1 the right page number; the
    // optional pages must stay behind it.
    m_pTimingPage = std::make_unique<CSlideActionEffectPage2>(pTarget, pBuild);
    AddPage(m_pTimingPage.get());
    if (CSlideActionEffectPageBase::IsTextBoxObject(pTarget)) {
        m_pTextPage = std::make_unique<CSlideActionEffectPage3>(pTarget, pBuild);
        AddPage(m_pTextPage.get());
    }
    if (nKind == kTargetSound) {
        m_pSoundPage = std::make_unique<CSlideActionEffectPage4>(pTarget, pBuild);
        AddPage(m_pSoundPage.get());
    } else if (nKind == kTargetVideo || nKind == kTargetFlash) {
        m_pMoviePage = std::make_unique<CSlideActionEffectPage5>(pTarget, pBuild);
        AddPage(m_pMoviePage.get());
    }
    m_psh.nStartPage = nStartPage == kTimingPage ? static_cast<UINT>(kTimingPage) : 0;
}

// Defined here because the unique_ptr members need the complete page classes, which the header
// only declares.
CEffectOptionsSheet::~CEffectOptionsSheet() = default;

int ShowEffectOptionsSheet(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage)
{
    if (pBuild == nullptr)
        return 0;
    // The pages edit a copy of their own, so that a Cancel leaves the caller's build as it was
    // whatever the caller does with it.
    std::unique_ptr<SXBuild> pWorking = SXBuild::Clone(pBuild);
    // Declared after pWorking, so it is destroyed first and its pages do not outlast the build
    // they point to.
    CEffectOptionsSheet sheet(pObject, pWorking.get(), nStartPage, AfxGetMainWnd());
    if (sheet.DoModal() != IDOK)
        return 0;
    *pBuild = *pWorking;
    return 1;
}

int FindOrAddDocumentName(const CString& strName, BOOL bAdd)
{
    CDocData* pDocData = GetActiveDocData();
    CUniqueNameArray* pNames = pDocData != nullptr ? pDocData->GetUniqueNames() : nullptr;
    if (pNames == nullptr)
        return -1;
    // Stays -1 unless FindOrAdd stores an index.
    int nIndex = -1;
    pNames->FindOrAdd(&nIndex, strName, bAdd);
    return nIndex;
}
