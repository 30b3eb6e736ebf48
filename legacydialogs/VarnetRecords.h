#pragma once
// The records that cross Varnet's exports, shared by the host and the library. Fields stand
// in their interface order; 32-bit fields at multiples of 4, doubles and pointers (8 bytes)
// at multiples of 8. The caller owns every record; a dialog copies it in before it opens and
// back only after OK.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialoglib/ParamColor.h"
#include "mathkit/FuncVarParam.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/FontTypes.h"

class CWnd;

// ---- Colour by parameter ------------------------------------------------------------------

// PARAMCOLOR: dialoglib/ParamColor.h, shared with the other dialog library.

// ---- Move, rotate and scale ---------------------------------------------------------------

struct TRANSFORMPARAM {
    int nCoordinateMode;  // 0 polar, 1 rectangular, 2 by mark
    int nDistanceMode;    // 0 fixed, 1 marked
    double dDistance;     // centimetres
    int nAngleMode;       // 0 fixed, 1 marked
    int nReserved1;
    double dAngle;  // degrees
    int nVerticalMode;
    int nReserved2;
    double dVertical;  // centimetres
    int nScaleMode;    // 0 fixed, 1 marked
    int nReserved3;
    double dScale1;
    double dScale2;
};
static_assert(offsetof(TRANSFORMPARAM, dDistance) == 8);
static_assert(offsetof(TRANSFORMPARAM, nAngleMode) == 16);
static_assert(offsetof(TRANSFORMPARAM, dAngle) == 24);
static_assert(offsetof(TRANSFORMPARAM, nVerticalMode) == 32);
static_assert(offsetof(TRANSFORMPARAM, dVertical) == 40);
static_assert(offsetof(TRANSFORMPARAM, nScaleMode) == 48);
static_assert(offsetof(TRANSFORMPARAM, dScale1) == 56);
static_assert(offsetof(TRANSFORMPARAM, dScale2) == 64);
static_assert(sizeof(TRANSFORMPARAM) == 72);

// ---- Animation options of one object ------------------------------------------------------

constexpr int kSoundPathLength = 260;

struct ANISOUNDBLOCK {
    int nKind;  // 0 no sound, 1 stop the previous sound, 6 a sound file
    WCHAR szPath[kSoundPathLength];
};
static_assert(sizeof(ANISOUNDBLOCK) == 524);

struct ANIOPTIONPARAM {
    int nEffect;
    int nAfter;  // 0 keep, 1 dim to a colour, 2 hide after, 3 hide on the next click
    COLORREF crDim;
    int nReserved1[2];
    int nStart;  // 1 on click, 2 with the previous item, 3 after it
    int nDelay;  // milliseconds
    int nReserved2;
    int nRepeat;  // 0, 0x1000000 + N, 0x2000000, 0x3000000
    int nRewind;
    int nReserved3[2];
    int nDirection;
    int nReserved4[13];
    ANISOUNDBLOCK* pSound;
    int nCarried1;     // 65535 in a fresh record
    int nCarried2;     // 500 in a fresh record
    int nStartPlay;    // -1 from the beginning, -2 from the last position, N seconds
    int nStopPlay;     // -1 on click, -2 after the current slide, N slides
    int nVolume;       // 0..100
    int nMute;
    int nHideIcon;
    int nTotalTime;    // seconds
    WCHAR szMediaFile[260];
    int nFullScreen;
    int nReserved5;
    ULONG_PTR nTrigger;  // 0 in the click sequence, else the host value of the triggering object
};
static_assert(offsetof(ANIOPTIONPARAM, nStart) == 20);
static_assert(offsetof(ANIOPTIONPARAM, nRepeat) == 32);
static_assert(offsetof(ANIOPTIONPARAM, nDirection) == 48);
static_assert(offsetof(ANIOPTIONPARAM, pSound) == 104);
static_assert(offsetof(ANIOPTIONPARAM, nCarried1) == 112);
static_assert(offsetof(ANIOPTIONPARAM, nTotalTime) == 140);
static_assert(offsetof(ANIOPTIONPARAM, szMediaFile) == 144);
static_assert(offsetof(ANIOPTIONPARAM, nFullScreen) == 664);
static_assert(offsetof(ANIOPTIONPARAM, nTrigger) == 672);
static_assert(sizeof(ANIOPTIONPARAM) == 680);

// ---- Slide show and custom shows ----------------------------------------------------------

constexpr int kSlideTitleLength = 256;

// The program's show dialogs have records of these names of their own; the host's are Varnet's.
namespace varnet {

struct SLIDEINFO {
    int nSlide;  // negative for a slide that is not listed
    WCHAR szTitle[kSlideTitleLength];
};
static_assert(sizeof(SLIDEINFO) == 516);

struct CPlayListElement {
    int nId;  // -1 in a fresh entry
    WCHAR szName[256];
    int nCount;
    int* pSlides;  // owned, nCount values (malloc)
};
static_assert(offsetof(CPlayListElement, nCount) == 516);
static_assert(offsetof(CPlayListElement, pSlides) == 520);
static_assert(sizeof(CPlayListElement) == 528);

} // namespace varnet

struct CUSTOMSHOWLIST {
    int nSlides;
    varnet::SLIDEINFO* pSlideInfo;  // owned, nSlides entries (malloc)
    int nPlay;              // 1 when the custom shows dialog ended with its show button
    int nShow;              // the chosen custom show, -1 (or 0 in a returned list) for none
    int nShows;
    varnet::CPlayListElement* pShows;  // owned: AllocateCustomShows, the count in the 8 bytes before it
    int nNextId;               // 1 in a fresh list
};
static_assert(offsetof(CUSTOMSHOWLIST, pSlideInfo) == 8);
static_assert(offsetof(CUSTOMSHOWLIST, nPlay) == 16);
static_assert(offsetof(CUSTOMSHOWLIST, nShows) == 24);
static_assert(offsetof(CUSTOMSHOWLIST, pShows) == 32);
static_assert(offsetof(CUSTOMSHOWLIST, nNextId) == 40);
static_assert(sizeof(CUSTOMSHOWLIST) == 48);

struct SLIDESHOWPARAM {
    int nType;  // 0 speaker, 1 window, 2 kiosk
    int nStatusBar;
    int nSlides;  // 0 all, 1 a range, 2 a custom show
    int nFirst;
    int nLast;
    int nReserved1;
    CUSTOMSHOWLIST* pShows;
    int nLoop;
    int nNoNarration;
    int nNoAnimation;
    COLORREF crPen;
    int nAdvance;
    int nMonitor;
    int nPresenterView;
    int nAcceleration;
    int nResolution;  // 0 640 x 480, 1 800 x 600, 2 1024 x 768, 3 current
    int nReserved2;
};
static_assert(offsetof(SLIDESHOWPARAM, pShows) == 24);
static_assert(offsetof(SLIDESHOWPARAM, nLoop) == 32);
static_assert(offsetof(SLIDESHOWPARAM, crPen) == 44);
static_assert(offsetof(SLIDESHOWPARAM, nResolution) == 64);
static_assert(sizeof(SLIDESHOWPARAM) == 72);

// The custom shows of a list, with their count in the 8 bytes before the first one, so that
// host and library free them with one allocator. Null when nCount is not positive or memory
// runs out; the elements are zero with id -1.
inline varnet::CPlayListElement* AllocateCustomShows(int nCount)
{
    if (nCount <= 0)
        return nullptr;
    auto* pBlock = static_cast<std::int64_t*>(std::calloc(1, sizeof(std::int64_t) + sizeof(varnet::CPlayListElement) * size_t(nCount)));
    if (pBlock == nullptr)
        return nullptr;
    pBlock[0] = nCount;
    auto* pShows = reinterpret_cast<varnet::CPlayListElement*>(pBlock + 1);
    for (int i = 0; i < nCount; ++i)
        pShows[i].nId = -1;
    return pShows;
}

inline int CustomShowsAllocated(const varnet::CPlayListElement* pShows)
{
    return pShows == nullptr ? 0 : static_cast<int>(reinterpret_cast<const std::int64_t*>(pShows)[-1]);
}

// Frees everything a list owns and the list itself (allocated with malloc).
inline void FreeCustomShowList(CUSTOMSHOWLIST* pList)
{
    if (pList == nullptr)
        return;
    const int nShows = CustomShowsAllocated(pList->pShows);
    for (int i = 0; i < nShows; ++i)
        std::free(pList->pShows[i].pSlides);
    if (pList->pShows != nullptr)
        std::free(reinterpret_cast<std::int64_t*>(pList->pShows) - 1);
    std::free(pList->pSlideInfo);
    std::free(pList);
}

// ---- Animation-button sheet ---------------------------------------------------------------

constexpr UINT WM_ANIBTN_SELECT = 0x0400 + 498;  // 1522

struct VARIABLESLOT {
    double dValue;
    void* pVariable;  // host handle of a variable or vector, null for a plain value
};
static_assert(sizeof(VARIABLESLOT) == 16);

struct ANIBTNSHEETPARAM {
    int nKind;     // 0..17
    int nWording;  // animate page: 1 rotation, 2 increase and decrease, else forward and backward
    int nCarried1;
    int nChanged;  // written after OK
    LOGFONTW refFont;
    COLORREF crRefText;
    COLORREF crRefObject;
    WCHAR szRefLabel[256];
    WCHAR szDescription[256];
    WCHAR szLabel[256];
    int nHidden;
    int nSelectable;
    int nLabelInTools;
    LOGFONTW font;
    COLORREF crText;
    COLORREF crObject;
    int nShowAction;  // 0 show, 1 hide, 2 toggle
    int nSelectAfter;
    int nFade;
    WCHAR szAnimation[256];
    int nDirection;  // 0 forward, 1 backward, 2 both ways
    int nOnce;
    int nSpeed;  // 0 slow, 1 medium, 2 fast, 3 high, -1 custom
    int nReserved1;
    double dCustomSpeed;
    int nMoveBack;
    int nSeriesOneByOne;
    int nPause;  // milliseconds
    int nCancelSelection;
    int nStopAnimations;
    int nClearTracks;
    int nStopCondition;
    int nElapsed;  // milliseconds
    int nPrecision;
    int nReserved2;
    double dValue;
    int nContinuous;
    int nReserved3;
    double dChange;
    double dPeriod;
    double dRangeStart;
    double dRangeEnd;
    double dKeyStep;
    int nTrackSamples;
    int nTrackDiscrete;
    BYTE carried2[28];
    int nPointCoordinates;  // 0 polar, 1 rectangular
    BYTE carried3[72];
    VARIABLESLOT slots[2];
    FUNCVARPARAM function;
};
static_assert(offsetof(ANIBTNSHEETPARAM, refFont) == 16);
static_assert(offsetof(ANIBTNSHEETPARAM, crRefText) == 108);
static_assert(offsetof(ANIBTNSHEETPARAM, szRefLabel) == 116);
static_assert(offsetof(ANIBTNSHEETPARAM, szDescription) == 628);
static_assert(offsetof(ANIBTNSHEETPARAM, szLabel) == 1140);
static_assert(offsetof(ANIBTNSHEETPARAM, nHidden) == 1652);
static_assert(offsetof(ANIBTNSHEETPARAM, font) == 1664);
static_assert(offsetof(ANIBTNSHEETPARAM, crText) == 1756);
static_assert(offsetof(ANIBTNSHEETPARAM, nShowAction) == 1764);
static_assert(offsetof(ANIBTNSHEETPARAM, szAnimation) == 1776);
static_assert(offsetof(ANIBTNSHEETPARAM, nDirection) == 2288);
static_assert(offsetof(ANIBTNSHEETPARAM, dCustomSpeed) == 2304);
static_assert(offsetof(ANIBTNSHEETPARAM, nMoveBack) == 2312);
static_assert(offsetof(ANIBTNSHEETPARAM, nElapsed) == 2340);
static_assert(offsetof(ANIBTNSHEETPARAM, nPrecision) == 2344);
static_assert(offsetof(ANIBTNSHEETPARAM, dValue) == 2352);
static_assert(offsetof(ANIBTNSHEETPARAM, nContinuous) == 2360);
static_assert(offsetof(ANIBTNSHEETPARAM, dChange) == 2368);
static_assert(offsetof(ANIBTNSHEETPARAM, dKeyStep) == 2400);
static_assert(offsetof(ANIBTNSHEETPARAM, nTrackSamples) == 2408);
static_assert(offsetof(ANIBTNSHEETPARAM, carried2) == 2416);
static_assert(offsetof(ANIBTNSHEETPARAM, nPointCoordinates) == 2444);
static_assert(offsetof(ANIBTNSHEETPARAM, slots) == 2520);
static_assert(offsetof(ANIBTNSHEETPARAM, function) == 2552);
static_assert(sizeof(ANIBTNSHEETPARAM) == 9136);

// ---- Callbacks ----------------------------------------------------------------------------

using PFNEVALUATE = void (*)(FUNCVARPARAM* pBlock);
using PFNADDOBJECT = int (*)(void* pObject, const WCHAR* pszName, void* pUser);
using PFNENUMTRIGGERS = void (*)(PFNADDOBJECT pfnAdd, void* pUser, void* pContext);
using PFNENUMOBJECTS = void (*)(void* pContext1, PFNADDOBJECT pfnAdd, void* pUser, void* pContext2);
using PFNADDVARIABLE = int (*)(void* pVariable, const WCHAR* pszName, void* pUser, int nList);
using PFNENUMVARIABLES = void (*)(void* pContext1, PFNADDVARIABLE pfnAdd, void* pUser, void* pContext2);
using PFNSELECTOBJECT = void (*)(void* pObject, ANIBTNSHEETPARAM* pRecord, PFNENUMOBJECTS* ppfnParents,
                                 PFNENUMOBJECTS* ppfnChildren, PFNENUMVARIABLES* ppfnVariables, void** ppContext2,
                                 void** ppContext1, void** ppIgnored, const WCHAR** ppszIgnored, CWnd** ppHostWindow,
                                 void* ppfnSelect /* PFNSELECTOBJECT*: the current one, for the host to replace */);
