#pragma once
// The run-time records of the show runner: one SXAnimationParam per effect that plays on the
// current slide, one SXObjectToDraw per thing the composition draws, and the AniFrameState
// images an action animates. AniFrameState and EmphasisTextFormat cross into the effects
// library (Animation.dll), so this header stays light: base types, the DibSection record and
// the build record, and forward declarations for the program's classes.
//
// Records keep their fields in order with 8-byte pointers; the offsets the effects library
// relies on are pinned below.

#include <cstddef>

#include "animation/SXBuild.h"
#include "dibs/DibSection.h"
#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"

class CDrawableObj;
class CRichTextObj;
struct AniFrameState;
struct MotionPolyline;
struct SXObjectToDraw;

// Draw-list item types.
constexpr int kDrawItemObject = 1;      // the object itself
constexpr int kDrawItemText = 2;        // the text of a text box
constexpr int kDrawItemParagraph = 3;   // one paragraph of a text
constexpr int kDrawItemElement = 4;     // one element of a geometry board

// Sub ids of a draw item (and paragraph ids of a build).
constexpr LONG kSubIdWholeObject = -1;
constexpr LONG kSubIdFrameOnly = -2;    // a text box drawn without its text

// Draw-item flags.
constexpr DWORD kDrawRunning = 0x1;          // the runner draws it from its action's frames
constexpr DWORD kDrawBoardMoving = 0x10;     // the motion list moves the board
constexpr DWORD kDrawStrokeActive = 0x20;
constexpr DWORD kDrawMediaActive = 0x40;
constexpr DWORD kDrawOleActive = 0x80;       // not drawn while set
constexpr DWORD kDrawHideShowClicked = 0x100;
constexpr DWORD kDrawHidden = 0x10000000;
constexpr DWORD kDrawTakenAway = 0x20000000; // with kDrawHidden: an exit took the object away
constexpr DWORD kDrawHiddenAndTakenAway = kDrawHidden | kDrawTakenAway;

// States of a running entry.
constexpr int kRunRunning = 0;
constexpr int kRunFinished = 1;   // last frame reached, after-effects applied
constexpr int kRunEnded = 2;      // frames released

// The library's working bytes in a frame state.
constexpr int kAniLibraryBytes = 64;

// One effect to play.
struct SXAnimationParam {
    CRichTextObj* pContainer = nullptr;   // the slides or masters container
    CDrawableObj* pObject = nullptr;      // the target object
    CDrawableObj* pElement = nullptr;     // a stroke action's board element, else null
    SXObjectToDraw* pDrawItem = nullptr;  // the draw item the action animates
    SXBuild build;                        // a deep copy of the slide's build
    LONG bReverse = 0;                    // 1 in the reverse phase of an auto-reverse action
    LONG bAutomatic = 0;                  // 1 for an action the runner added itself
    LONG bStartedByClick = 0;             // started out of order by a click on its object
    MotionPolyline* pPathPoints = nullptr;   // owned: the motion path's points around the target
    LONG nFrameCount = 0;
    AniFrameState* pFrames = nullptr;     // owned: nFrameCount frame states
    LONG nRunIndex = 0;                   // position in the running list
    LONG nSlidesPlayed = 0;               // slides a cross-slide media action has run on
    LONG nStartTime = 0;                  // show clock (ms) at the start
    LONG nTickTime = 0;                   // show clock of the last stroke or media step
    LONG nRepeatCounter = 0;              // cycles completed
    double dSpare = 0.0;                  // -1.0 when reset, 1.0 for special actions
    LONG bSoundPlayed = 0;                // the start sound of the present run has played

    SXAnimationParam() = default;
    SXAnimationParam(const SXAnimationParam&) = delete;
    SXAnimationParam& operator=(const SXAnimationParam&) = delete;

    // Copies every field but the owned ones: the build deeply, no frames and no path points.
    void CopyFrom(const SXAnimationParam& other);

    DWORD GetEffectClass() const { return build.effect.dwEffect & 0xF000; }
    int GetEffectIndex() const { return static_cast<int>(build.effect.dwEffect & 0x0FFF); }
    LONG GetStart() const { return build.effect.nStart; }
};

// One image of an animated target. Created with every byte zero (value-initialise it:
// `AniFrameState frame{}` or `new AniFrameState[n]()`).
struct AniFrameState {
    SXAnimationParam* pOwner;        // owner action
    BYTE abLibrary[kAniLibraryBytes];   // the library's; cleared when the frames are (re)initialised
    SXBuild* pBuild;                 // the owner's build
    DibSection* pDestination;        // the composition
    LONG bNotDrawn;                  // 1 = the runner does not draw this frame state
    DibSection* pStartImage;
    DibSection* pStartAlpha;         // 8-bit alpha map of the start image
    DibSection* pWorkImage;          // the library's working images, released after the effect
    DibSection* pWorkAlpha;
    LONG nStartX;                    // start position, device pixels
    LONG nStartY;
    LONG nRefX;                      // reference position of the target
    LONG nRefY;
    DibSection* pEndImage;
    DibSection* pEndAlpha;           // 8-bit alpha map of the end image
    LONG nEndX;                      // end position
    LONG nEndY;
    LONG nFrameCount;
    LONG nCurrentFrame;              // -1 before the first
    LONG nLastDrawn;                 // -1 none
    LONG nReserved;
    double dLibraryValue;            // -1.0 after a reset
};
static_assert(offsetof(AniFrameState, abLibrary) == 8);
static_assert(offsetof(AniFrameState, pBuild) == 72);
static_assert(offsetof(AniFrameState, pDestination) == 80);
static_assert(offsetof(AniFrameState, bNotDrawn) == 88);
static_assert(offsetof(AniFrameState, pStartImage) == 96);
static_assert(offsetof(AniFrameState, pWorkImage) == 112);
static_assert(offsetof(AniFrameState, nStartX) == 128);
static_assert(offsetof(AniFrameState, nRefX) == 136);
static_assert(offsetof(AniFrameState, pEndImage) == 144);
static_assert(offsetof(AniFrameState, nEndX) == 160);
static_assert(offsetof(AniFrameState, nFrameCount) == 168);
static_assert(offsetof(AniFrameState, nCurrentFrame) == 172);
static_assert(offsetof(AniFrameState, nLastDrawn) == 176);
static_assert(offsetof(AniFrameState, dLibraryValue) == 184);
static_assert(sizeof(AniFrameState) == 192, "AniFrameState crosses libraries: keep its layout");

// Text changes the runner applies when it prepares a text emphasis.
constexpr DWORD kEmphasisFormatColour = 0x1;
constexpr DWORD kEmphasisFormatSize = 0x2;
constexpr DWORD kEmphasisFormatFontName = 0x4;
constexpr DWORD kEmphasisFormatBold = 0x8;
constexpr DWORD kEmphasisFormatItalic = 0x10;
constexpr DWORD kEmphasisFormatUnderline = 0x20;
constexpr int kEmphasisFontNameUnits = 32;
// The size ratio is in 1/10000.
constexpr LONG kEmphasisRatioOne = 10000;

struct EmphasisTextFormat {
    DWORD dwFlags;
    COLORREF crColour;
    LONG nSizeRatio;
    WCHAR szFontName[kEmphasisFontNameUnits];
    LONG bBold;
    LONG bItalic;
    LONG bUnderline;
};
static_assert(offsetof(EmphasisTextFormat, szFontName) == 12);
static_assert(sizeof(EmphasisTextFormat) == 88, "EmphasisTextFormat crosses libraries: keep its layout");

// One thing the composition draws.
struct SXObjectToDraw {
    CDrawableObj* pObject = nullptr;
    // Type 2: the paragraph ids of the text ranges drawn by their own items, left out here.
    CDWordArray arrParagraphs;
    LONG nSubId = kSubIdWholeObject;   // -1, -2, or a paragraph (type 3) or element (type 4) id
    LONG nType = 0;                    // kDrawItem...
    LONG bBoardHasMotion = 0;          // geometry boards: elements that move
    DWORD dwFlags = 0;                 // kDraw...
    LONG nActionIndex = -1;            // the running action in the action list, -1 none
    LONG bCarried = 0;                 // carried over from the previous slide with its action

    SXObjectToDraw() = default;
    SXObjectToDraw(const SXObjectToDraw&) = delete;
    SXObjectToDraw& operator=(const SXObjectToDraw&) = delete;

    BOOL IsHidden() const { return (dwFlags & kDrawHidden) != 0 ? TRUE : FALSE; }
};
