#pragma once
// The adaptive step walk of the polar and parametric curves: the parameter advances with a step
// that keeps consecutive stored points about one to two device pixels apart.

#include <functional>

#include "mathkit/DPoint.h"

class CPgAgIFBase;

// Walks t over (m * dStart, m * dEnd] and stores pointAt(t) (axis units, before rotation) into
// the curve's path as one stroke, then clips it. An empty range, or a step that is not above
// 0, not finite or too small to advance t, gives an empty path. Every stored sample is kept.
void AdaptiveCurveSampler(CPgAgIFBase* pCurve, double dStart, double dEnd, double m,
                          const std::function<DPOINT(double)>& pointAt);
// The squared axis length of 100/99 device pixel along x, the sampler's distance measure.
double AdaptivePixelSquared(const CPgAgIFBase* pCurve);
