#pragma once
// Pictures on the triangles board: a still PNG of hills and a GIF of three frames, both drawn by the
// generator, and the GIF's copy turned by 30 degrees about a point of the board.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CQLDoc;
class CPgCollect;

// Where the pictures' top-left corners stand, and the point the GIF's copy turns about.
constexpr POINT kSamplePngCorner = {2400, 5750};
constexpr POINT kSampleGifCorner = {8950, 3300};
constexpr POINT kSampleTurnCentre = {9950, 5300};
// The GIF's copy turns by this many degrees.
constexpr double kSampleGifTurn = 30.0;
// Pixels of the two pictures.
constexpr int kSamplePngWidth = 96, kSamplePngHeight = 72;
constexpr int kSampleGifWidth = 96, kSampleGifHeight = 64;
constexpr int kSampleGifFrames = 3;
// The pictures, the centre point and the turned copy.
constexpr int kSamplePictureElements = 4;

// The bytes of a GIF of the frames (0xAARRGGBB pixels, row by row, at most 128 colours in
// all), looping forever, each frame shown for nDelay hundredths of a second. Empty when the
// frames do not fit.
std::vector<BYTE> EncodeSampleGif(int nWidth, int nHeight, const std::vector<std::vector<DWORD>>& arrFrames, int nDelay);
// The generator's GIF: a ball rolling across a field in three frames.
std::vector<BYTE> MakeSampleGif();

// Lists the pictures, the centre and the turned copy on the board; FALSE when one could not
// be made.
[[nodiscard]] BOOL AddSampleBoardPictures(CQLDoc& doc, CPgCollect* pBoard);
