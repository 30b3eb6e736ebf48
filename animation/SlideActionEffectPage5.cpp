/*
 * Builds the sound settings page on the movie template and adds no behaviour of its own.
 */
#include "animation/SlideActionEffectPage5.h"

#include "animation/SlideActionEffectPageIds.h"

CSlideActionEffectPage5::CSlideActionEffectPage5(CDrawableObj* pObject, SXBuild* pBuild)
    : CSlideActionEffectPage4(&slide_action_pages::MovieSettingsPageTemplate(), pObject, pBuild)
{
}
