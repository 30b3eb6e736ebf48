#pragma once
// The "影片设置" page of a video or Flash item: the sound settings page with "缩放至全屏"; a
// Flash item shows its frame count and leaves every control disabled.

#include "animation/SlideActionEffectPage4.h"

class CSlideActionEffectPage5 : public CSlideActionEffectPage4 {
public:
    CSlideActionEffectPage5(CDrawableObj* pObject, SXBuild* pBuild);
};
