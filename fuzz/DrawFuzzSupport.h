#pragma once
// What the fuzz targets that draw what they read share: the object drawn at two zooms into a
// small surface and hit-tested at a few points, and the processor-time limit of one input.

class CDrawableObj;

// Draws the object at full size and at a quarter, its bounds' corner at the surface's corner,
// then hit-tests it at its bounds' corners, middle and a point outside them. Nothing it draws is
// checked: the sanitizers and the limits are the checks.
void DrawAndHitTest(CDrawableObj* pObject);

// While it lives, an input that spends more than the limit of processor time stops the run with
// a report, so that a record that draws for seconds is found like one that crashes. The limit is
// LUMORA_FUZZ_INPUT_SECONDS when set, else the given one.
class CFuzzProcessorLimit {
public:
    explicit CFuzzProcessorLimit(double dSeconds = 2.0);
    ~CFuzzProcessorLimit();
    CFuzzProcessorLimit(const CFuzzProcessorLimit&) = delete;
    CFuzzProcessorLimit& operator=(const CFuzzProcessorLimit&) = delete;
};
