#include "animation/AnimationPathManager.h"

void CAnimationPathManager::ReloadPaths()
{
}

void CAnimationPathManager::Refresh()
{
}

CAnimationPath* CAnimationPathManager::TakeNewPath()
{
    return nullptr;
}
