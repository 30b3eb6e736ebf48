#pragma once
// The cells of a handout page: where the slides of one handout page lie in its content area.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// Bit 1 of the handout option word frames every slide.
constexpr DWORD kHandoutFrameSlides = 0x2;

// The cells for nPerPage slides (1, 2, 3, 4, 6 or 9) of the slide size (document units) in the
// content rectangle (device pixels), in slide order; none for any other count.
void ComputeHandoutCells(int nPerPage, BOOL bAcross, const RECT& rcContent, SIZE sizeSlide,
                         std::vector<RECT>* pCells);
