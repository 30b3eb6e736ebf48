#include "animation/EffectOptionsSheet.h"

// FIXME: the sheet and its pages land with the effect options work; until then every sheet
// is cancelled and no name is found.
int ShowEffectOptionsSheet(CDrawableObj*, SXBuild*, int)
{
    return 0;
}

int FindOrAddDocumentName(const CString&, BOOL)
{
    return -1;
}
