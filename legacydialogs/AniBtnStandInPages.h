#pragma once
// The value and variable pages of the animation-button sheet: the value, parameter, track and
// constant pages, and the vector, point, vector-move, scale-and-move and rotate pages that
// offer the host's variables and vectors. Each shows its template and carries the record
// through unchanged.
// FIXME: the pages' controls are not bound yet; Varnet's value and variable pages bind them.

#include "legacydialogs/AniBtnPage.h"
#include "legacydialogs/PropertyVariablePage.h"

constexpr UINT kAniBtnParameterTemplate = 218;
constexpr UINT kAniBtnValueTemplate = 219;
constexpr UINT kAniBtnTrackTemplate = 220;
constexpr UINT kAniBtnConstTemplate = 226;
constexpr UINT kAniBtnVectorTemplate = 227;
constexpr UINT kAniBtnPointTemplate = 228;
constexpr UINT kAniBtnScaleMoveTemplate = 229;
constexpr UINT kAniBtnRotateTemplate = 230;
constexpr UINT kAniBtnVectorMoveTemplate = 231;

class CAniBtnValuePage : public CAniBtnPage {
public:
    CAniBtnValuePage() : CAniBtnPage(kAniBtnValueTemplate) {}
};

class CAniBtnParameterPage : public CAniBtnPage {
public:
    CAniBtnParameterPage() : CAniBtnPage(kAniBtnParameterTemplate) {}
};

class CAniBtnTrackPage : public CAniBtnPage {
public:
    CAniBtnTrackPage() : CAniBtnPage(kAniBtnTrackTemplate) {}
};

class CAniBtnConstPage : public CAniBtnPage {
public:
    CAniBtnConstPage() : CAniBtnPage(kAniBtnConstTemplate) {}
};

class CAniBtnVectorPage : public CPropertyVariablePage {
public:
    CAniBtnVectorPage() : CPropertyVariablePage(kAniBtnVectorTemplate) {}
};

class CAniBtnPointPage : public CPropertyVariablePage {
public:
    CAniBtnPointPage() : CPropertyVariablePage(kAniBtnPointTemplate) {}
};

class CAniBtnVectorMovePage : public CPropertyVariablePage {
public:
    CAniBtnVectorMovePage() : CPropertyVariablePage(kAniBtnVectorMoveTemplate) {}
};

class CAniBtnScaleMovePage : public CPropertyVariablePage {
public:
    CAniBtnScaleMovePage() : CPropertyVariablePage(kAniBtnScaleMoveTemplate) {}
};

class CAniBtnRotatePage : public CPropertyVariablePage {
public:
    CAniBtnRotatePage() : CPropertyVariablePage(kAniBtnRotateTemplate) {}
};
