#pragma once
// Kept free of the layer's types, so that its source can include Xlib, whose macros clash
// with them.

// While held (on the X11 video driver), an X error about an event sent to a window already
// gone is passed over instead of ending the program; released, Xlib's earlier handler is back.
void LumoraHoldXErrors(const char* pszVideoDriver, bool bHold);
