#pragma once
// A geometry board made to carry one picture: a board without its axes, as large as the
// picture, holding one picture element of the file. Pastes of pictures and pictures put into a
// content placeholder are such boards.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDocObject;
class CDocumentSite;
class CPgCollect;

// The board on page nPage under pParent (not yet added to it) with the picture's top-left
// corner at the point; its frame is the picture's. Null when the file is not a picture that
// can be read.
CPgCollect* MakePgPictureBoard(CDocumentSite* pDoc, CDocObject* pParent, int nPage, LPCWSTR pszPath, POINT ptTopLeft);
