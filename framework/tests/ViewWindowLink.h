#pragma once
// A view link whose view window is the one a test made, for objects that post to the view or
// place windows at it.

#include "framework/DrawableObjView.h"

class CViewWindowLink : public CObjectViewLink {
public:
    HWND GetViewWindow() const override { return m_hWnd; }
    HWND m_hWnd = nullptr;
};
