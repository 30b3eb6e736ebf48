#pragma once
// What the show runner needs of the geometry boards and their motions: the stroke character
// elements a board holds and their stroke state, whether a board has moving elements, and the
// motion list's step and stops. The runner reaches boards only through this, so that tests can
// script a board and its strokes.

#include <vector>

#include "platform/base/Rect.h"

#include "platform/base/WinTypes.h"

class CDC;
class CDrawableObj;
class CUnitMapper;

// The stroke step that stands for the finished character.
constexpr WORD kStrokeStepFinished = 0xFFFF;

class CShowBoardSite {
public:
    virtual ~CShowBoardSite() = default;

    // The board's element with that id; null when none.
    virtual CDrawableObj* FindElement(CDrawableObj* pBoard, LONG nElementId) = 0;
    virtual BOOL HasStrokeElements(CDrawableObj* pBoard) = 0;
    virtual void CollectStrokeElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements) = 0;
    virtual BOOL HasMovingElements(CDrawableObj* pBoard) = 0;

    // A stroke element's step counter, stroke count n and steps per second r.
    virtual WORD GetStrokeStep(CDrawableObj* pElement) = 0;
    virtual void SetStrokeStep(CDrawableObj* pElement, WORD wStep) = 0;
    virtual int GetStrokeCount(CDrawableObj* pElement) = 0;
    virtual int GetStrokeSpeed(CDrawableObj* pElement) = 0;
    // The element's character at its step, in the drawing's device pixels.
    virtual void DrawStrokeElement(CDrawableObj* /*pElement*/, CDC* /*pDC*/, CUnitMapper* /*pMapper*/) {}

    virtual void StopAllMotions() = 0;
    virtual void StepMotions() = 0;
    virtual BOOL IsRunningBoard(CDrawableObj* pBoard) = 0;
    virtual void StopBoard(CDrawableObj* pBoard) = 0;

    // A show click on the board at the point (page units): a motion, series or hide/show
    // button under it runs.
    // TRUE when the board used the click; *pbHideShow tells a hide/show button.
    // IsBoardButtonAt answers whether such a button lies there.
    virtual BOOL OfferShowClick(CDrawableObj* /*pBoard*/, POINT /*ptPage*/, BOOL* /*pbHideShow*/) { return FALSE; }
    virtual BOOL IsBoardButtonAt(CDrawableObj* /*pBoard*/, POINT /*ptPage*/) { return FALSE; }

    // The boards learn that a show plays, so that their animated pictures play their frames;
    // a board holding one is drawn anew at every frame.
    virtual void SetShowPlaying(BOOL /*bPlaying*/) {}
    virtual BOOL HasAnimatedPictures(CDrawableObj* /*pBoard*/) { return FALSE; }
};

// The program's boards.
class CProgramBoardSite : public CShowBoardSite {
public:
    CDrawableObj* FindElement(CDrawableObj* pBoard, LONG nElementId) override;
    BOOL HasStrokeElements(CDrawableObj* pBoard) override;
    void CollectStrokeElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements) override;
    BOOL HasMovingElements(CDrawableObj* pBoard) override;
    WORD GetStrokeStep(CDrawableObj* pElement) override;
    void SetStrokeStep(CDrawableObj* pElement, WORD wStep) override;
    int GetStrokeCount(CDrawableObj* pElement) override;
    int GetStrokeSpeed(CDrawableObj* pElement) override;
    void DrawStrokeElement(CDrawableObj* pElement, CDC* pDC, CUnitMapper* pMapper) override;
    void StopAllMotions() override;
    void StepMotions() override;
    BOOL IsRunningBoard(CDrawableObj* pBoard) override;
    void StopBoard(CDrawableObj* pBoard) override;
    BOOL OfferShowClick(CDrawableObj* pBoard, POINT ptPage, BOOL* pbHideShow) override;
    BOOL IsBoardButtonAt(CDrawableObj* pBoard, POINT ptPage) override;
    void SetShowPlaying(BOOL bPlaying) override;
    BOOL HasAnimatedPictures(CDrawableObj* pBoard) override;
};
