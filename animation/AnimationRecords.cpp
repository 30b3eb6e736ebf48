/*
 * Copies one effect record into another while the target keeps its own frames and path points;
 * nFrameCount stays too, since it must match the pFrames array it counts.
 */
#include "animation/AnimationRecords.h"

void SXAnimationParam::CopyFrom(const SXAnimationParam& other)
{
    pContainer = other.pContainer;
    pObject = other.pObject;
    pElement = other.pElement;
    pDrawItem = other.pDrawItem;
    build = other.build;
    bReverse = other.bReverse;
    bAutomatic = other.bAutomatic;
    bStartedByClick = other.bStartedByClick;
    nRunIndex = other.nRunIndex;
    nSlidesPlayed = other.nSlidesPlayed;
    nStartTime = other.nStartTime;
    nTickTime = other.nTickTime;
    nRepeatCounter = other.nRepeatCounter;
    dSpare = other.dSpare;
    bSoundPlayed = other.bSoundPlayed;
}
