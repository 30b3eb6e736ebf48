#pragma once
// The effect options sheet of one animation item: "效果", "计时" and, by the target, the text
// animation, sound and movie settings pages, all editing a working copy of the item.

#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/PropertySheet.h"

class CDrawableObj;
class CSlideActionEffectPage1;
class CSlideActionEffectPage1ForAudio;
class CSlideActionEffectPage2;
class CSlideActionEffectPage3;
class CSlideActionEffectPage4;
class CSlideActionEffectPage5;
struct SXBuild;

// Runs the sheet modally on pBuild (the caller's working copy); nStartPage 0 opens "效果",
// 1 "计时". 1 when the user pressed OK, else 0; the caller copies the build back only on 1.
int ShowEffectOptionsSheet(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage);

// The index of a name in the active document's name table, added when bAdd is set and it is
// missing; -1 when it is missing and not added, or without a document.
int FindOrAddDocumentName(const CString& strName, BOOL bAdd);

// The sheet without an Apply button; its pages edit pBuild as the user changes a control.
class CEffectOptionsSheet : public CPropertySheet {
public:
    CEffectOptionsSheet(CDrawableObj* pObject, SXBuild* pBuild, int nStartPage, CWnd* pParentWnd);
    ~CEffectOptionsSheet() override;
    CEffectOptionsSheet(const CEffectOptionsSheet&) = delete;
    CEffectOptionsSheet& operator=(const CEffectOptionsSheet&) = delete;

    // The effect's name; for a media item without one, "声音: " or "影片: " and the file name.
    static CString MakeCaption(CDrawableObj* pObject, const SXBuild* pBuild);
    SXBuild* GetBuild() const { return m_pBuild; }

private:
    SXBuild* m_pBuild;  // the working copy, a link
    std::unique_ptr<CSlideActionEffectPage1> m_pEffectPage;
    std::unique_ptr<CSlideActionEffectPage1ForAudio> m_pMediaEffectPage;
    std::unique_ptr<CSlideActionEffectPage2> m_pTimingPage;
    std::unique_ptr<CSlideActionEffectPage3> m_pTextPage;
    std::unique_ptr<CSlideActionEffectPage4> m_pSoundPage;
    std::unique_ptr<CSlideActionEffectPage5> m_pMoviePage;
};
