#pragma once
// The sample deck: a small lesson built by the program's own objects, on the default
// masters, with Chinese and Latin titles and body texts in several faces, sizes and colours,
// symbol bullets and numbering, a gradient and a picture background, and pictures the deck
// draws itself. The deck of the benchmark is the same, with more slides.

#include <string>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;

// The slides of the sample; a deck of more slides repeats them in turn.
constexpr int kSampleSlideCount = 30;

// Fills a new document with nSlides slides. The pictures are written into strPictureFolder
// first, from where the document's file store takes them; the bullet picture stays there, for
// the bullets that name it, until the deck is saved. FALSE when a picture or an object could
// not be made.
[[nodiscard]] BOOL BuildSampleDeck(CQLDoc& doc, const std::string& strPictureFolder, int nSlides = kSampleSlideCount);
// The bullet picture BuildSampleDeck leaves in the folder.
std::string BulletPicturePath(const std::string& strPictureFolder);
// A new document with the deck, saved to strPath (the bullet picture removed afterwards); FALSE when it could not be built or saved.
[[nodiscard]] BOOL WriteSampleDeck(const std::string& strPath, int nSlides = kSampleSlideCount);
// A deck of slide nSlide (0-based) of the sample alone, built as in the whole deck (the slides
// before it made and deleted again), saved to strPath; FALSE when it could not be built or saved.
[[nodiscard]] BOOL WriteSampleSlide(const std::string& strPath, int nSlide);

// Where the texts of slide nSlide stand, in document units of the 10240 x 7680 page.
RECT GetSampleTitleFrame();
RECT GetSampleBodyFrame(int nSlide);

// The generator's pictures, as 32-bit pixels (0xAARRGGBB), row by row.
std::vector<DWORD> MakeSamplePicture(int nWidth, int nHeight, int nVariant);
// One of them written as a PNG file; FALSE when it could not be written.
[[nodiscard]] BOOL WriteSamplePicture(const std::string& strPath, int nVariant, int nWidth, int nHeight);
