#pragma once
// The slides the render benchmark's two decks share: the first six of the generator's cycle,
// which hold only what the flat OpenDocument deck can carry as the program draws it (titles and
// bodies in their faces, symbol, number and picture bullets, the gradient, stretched and tiled
// backgrounds, the highlighter stroke, the framed boxes, the slide number). The cycle's other
// slides add boards, formulas, vertical forms, tables, chemical structures, 3-D graphs, arrows
// in text and multi-level numbering, which the flat deck would leave out. Slide n of either
// deck is slide n % kSharedSlides of the cycle, numbered n + 1.

namespace flatdeck {

constexpr int kSharedSlides = 6;
constexpr int kMaxSlides = 10000;

// The count of slides from a command line argument; 0 when it is not a count from 1 to kMaxSlides.
int SlideCountOf(const char* pszValue);

} // namespace flatdeck
