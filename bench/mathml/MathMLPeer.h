#pragma once
// A MathML renderer beside the formula templates: it reads a MathML document and lays it out
// with its own toolkit, which starts without a display. Kept apart from the system's headers.

#include <string>

namespace mathml_peer {

// Starts the renderer's toolkit off screen; false when it cannot start.
bool Start();

struct Size {
    double fWidth = 0;
    double fHeight = 0;
};

// Reads the document and lays it out at the font's pixel size; 0 x 0 when it is not MathML.
Size LayOut(const std::string& strMathML, int nPixelSize);

} // namespace mathml_peer
