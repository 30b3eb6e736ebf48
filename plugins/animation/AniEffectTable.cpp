#include "plugins/animation/AniEffectTable.h"

#include <iterator>

#include "animation/EffectCode.h"

namespace animationlib {

namespace {

using K = AniKind;
using O = AniOption;
constexpr DWORD kIn = kEffectEntrance;
constexpr DWORD kOut = kEffectExit;
constexpr DWORD kEm = kEffectEmphasis;
constexpr int kBottom = 1;
constexpr int kLeft = 2;
constexpr int kRight = 3;
constexpr int kTop = 4;
constexpr int kBottomRight = 8;

// Entrances and exits keep the same geometry per index; where the name fixes a direction the
// exit's is the way it leaves.
const AniEffectRow kRows[] = {
    {kIn, 1, 1, K::Wipe, O::Bars, 0},          {kOut, 1, 1, K::Wipe, O::Bars, 0},          // blinds
    {kIn, 2, 2, K::Appear, O::None, 0},        {kOut, 2, 2, K::Appear, O::None, 0},        // appear
    {kIn, 3, 3, K::Wipe, O::Box, 0},           {kOut, 3, 3, K::Wipe, O::Box, 0},           // box
    {kIn, 4, 4, K::Wipe, O::Corner, 0},        {kOut, 4, 4, K::Wipe, O::Corner, 0},        // strips
    {kIn, 5, 5, K::Wipe, O::Box, 0},           {kOut, 5, 5, K::Wipe, O::Box, 0},           // wheel
    {kIn, 6, 6, K::Wipe, O::Across, 0},        {kOut, 6, 6, K::Wipe, O::Across, 0},        // checkerboard
    {kIn, 7, 7, K::Appear, O::None, 0},        {kOut, 7, 7, K::Appear, O::None, 0},        // flash once
    {kIn, 8, 8, K::Wipe, O::Box, 0},           {kOut, 8, 8, K::Wipe, O::Box, 0},           // plus
    {kIn, 9, 9, K::Appear, O::None, 0},        {kOut, 9, 9, K::Appear, O::None, 0},        // random
    {kIn, 10, 10, K::Wipe, O::Box, 0},         {kOut, 10, 10, K::Wipe, O::Box, 0},         // circle
    {kIn, 11, 11, K::Wipe, O::Side, 0},        {kOut, 11, 11, K::Wipe, O::Side, 0},        // wipe
    {kIn, 12, 13, K::Fly, O::Side, 0},         {kOut, 12, 13, K::Fly, O::Side, 0},         // fly, crawl
    {kIn, 14, 14, K::Wipe, O::Box, 0},         {kOut, 14, 14, K::Wipe, O::Box, 0},         // diamond
    {kIn, 15, 15, K::Wipe, O::Split, 0},       {kOut, 15, 15, K::Wipe, O::Split, 0},       // split
    {kIn, 16, 16, K::Fly, O::Side, 0},         {kOut, 16, 16, K::Fly, O::Side, 0},         // peek
    {kIn, 17, 17, K::Wipe, O::Box, 0},         {kOut, 17, 17, K::Wipe, O::Box, 0},         // wedge
    {kIn, 18, 18, K::Wipe, O::Bars, 0},        {kOut, 18, 18, K::Wipe, O::Bars, 0},        // random bars
    {kIn, 19, 20, K::Fade, O::None, 0},        {kOut, 19, 20, K::Fade, O::None, 0},        // dissolve, fade
    {kIn, 21, 21, K::Zoom, O::None, 0},        {kOut, 21, 21, K::Zoom, O::None, 0},        // faded zoom
    {kIn, 22, 22, K::Fade, O::None, 0},        {kOut, 22, 22, K::Fade, O::None, 0},        // faded swivel
    {kIn, 23, 24, K::Zoom, O::None, 0},        {kOut, 23, 24, K::Zoom, O::None, 0},        // expand, grow and turn
    {kIn, 25, 25, K::Fade, O::None, 0},        {kOut, 25, 25, K::Fade, O::None, 0},        // fade in / out
    {kIn, 26, 26, K::Wipe, O::Stretch, 0},     {kOut, 26, 26, K::Wipe, O::Stretch, 0},     // stretch
    {kIn, 27, 27, K::Zoom, O::Scale, 0},       {kOut, 27, 27, K::Zoom, O::Scale, 0},       // zoom
    {kIn, 28, 29, K::Zoom, O::None, 0},        {kOut, 28, 29, K::Zoom, O::None, 0},        // unfold, spinner
    {kIn, 30, 31, K::Fly, O::None, kBottom},   {kOut, 30, 30, K::Fly, O::None, kTop},      // rise up
    {kOut, 31, 31, K::Fly, O::None, kBottom},                                              // sink down
    {kIn, 32, 32, K::Fly, O::None, kTop},      {kOut, 32, 32, K::Fly, O::None, kBottom},   // descend
    {kIn, 33, 33, K::Wipe, O::None, kLeft},    {kOut, 33, 33, K::Wipe, O::None, kLeft},    // colour typewriter
    {kIn, 34, 35, K::Zoom, O::None, 0},        {kOut, 34, 35, K::Zoom, O::None, 0},        // revolve, compress
    {kIn, 36, 36, K::Fly, O::None, kTop},      {kOut, 36, 36, K::Fly, O::None, kBottom},   // bounce
    {kIn, 37, 37, K::Zoom, O::None, 0},        {kOut, 37, 37, K::Zoom, O::None, 0},        // pinwheel
    {kIn, 38, 38, K::Fly, O::None, kRight},    {kOut, 38, 38, K::Fly, O::None, kRight},    // light speed
    {kIn, 39, 39, K::Fly, O::None, kLeft},     {kOut, 39, 39, K::Fly, O::None, kLeft},     // whip
    {kIn, 40, 40, K::Fly, O::None, kBottom},   {kOut, 40, 40, K::Fly, O::None, kBottom},   // flip
    {kIn, 41, 42, K::Zoom, O::None, 0},        {kOut, 41, 42, K::Zoom, O::None, 0},        // pinwheel, spin
    {kIn, 43, 43, K::Fly, O::None, kBottom},   {kOut, 43, 43, K::Fly, O::None, kTop},      // credits
    {kIn, 44, 44, K::Zoom, O::None, 0},        {kOut, 44, 44, K::Zoom, O::None, 0},        // zoom in / out
    {kIn, 45, 45, K::Fly, O::None, kBottom},   {kOut, 45, 45, K::Fly, O::None, kTop},      // float
    {kIn, 46, 46, K::Fly, O::None, kLeft},     {kOut, 46, 46, K::Fly, O::None, kRight},    // glide
    {kIn, 47, 47, K::Fly, O::None, kRight},    {kOut, 47, 47, K::Fly, O::None, kLeft},     // swish
    {kIn, 48, 48, K::Fly, O::None, kBottomRight}, {kOut, 48, 48, K::Fly, O::None, kBottomRight},  // spiral
    {kIn, 49, 49, K::Fly, O::None, kRight},    {kOut, 49, 49, K::Fly, O::None, kRight},    // boomerang
    {kIn, 50, 50, K::Wipe, O::Stretch, 0},     {kOut, 50, 50, K::Wipe, O::Stretch, 0},     // thread
    {kIn, 51, 51, K::Wipe, O::None, kTop},     {kOut, 51, 51, K::Wipe, O::None, kTop},     // fold
    {kIn, 52, 52, K::Fly, O::None, kBottom},   {kOut, 52, 52, K::Fly, O::None, kBottom},   // curve up / down

    {kEm, 1, 1, K::Zoom, O::ToSize, 0},        // grow / shrink
    {kEm, 2, 4, K::Fade, O::Cross, 0},         // line colour, font, font style
    {kEm, 5, 5, K::Zoom, O::Pulse, 0},         // spin
    {kEm, 6, 6, K::Fade, O::Cross, 0},         // fill colour
    {kEm, 7, 7, K::Zoom, O::Grow, 0},          // font size
    {kEm, 8, 8, K::Fade, O::Cross, 0},         // font colour
    {kEm, 9, 9, K::Fade, O::Hold, 0},          // transparency
    {kEm, 10, 18, K::Fade, O::Pulse, 0},       // lighten .. desaturate
    {kEm, 19, 19, K::Zoom, O::Pulse, 0},       // vertical highlight
    {kEm, 20, 21, K::Fade, O::Pulse, 0},       // flicker, bold flash
    {kEm, 22, 22, K::Fade, O::Cross, 0},       // underline
    {kEm, 23, 23, K::Zoom, O::Grow, 0},        // brush on colour
    {kEm, 24, 24, K::Fade, O::Pulse, 0},       // blink
    {kEm, 25, 25, K::Zoom, O::Pulse, 0},       // teeter
    {kEm, 26, 26, K::Fade, O::Pulse, 0},       // flash
    {kEm, 27, 27, K::Zoom, O::Pulse, 0},       // blast
    {kEm, 28, 29, K::Fade, O::Cross, 0},       // bold reveal, style emphasis
    {kEm, 30, 30, K::Zoom, O::Pulse, 0},       // wave
    {kEm, 31, 31, K::Fade, O::Pulse, 0},       // blink

    {kEffectMotionPath, 1, 65, K::Motion, O::None, 0},
};

}  // namespace

const AniEffectRow* FindAniEffect(DWORD dwEffectCode)
{
    const DWORD dwClass = EffectClassOf(dwEffectCode);
    const int nIndex = EffectIndexOf(dwEffectCode);
    for (const AniEffectRow& row : kRows)
        if (row.dwClass == dwClass && nIndex >= row.nFirst && nIndex <= row.nLast)
            return &row;
    return nullptr;
}

const AniEffectRow* GetAniEffectRows(int* pnCount)
{
    if (pnCount)
        *pnCount = int(std::size(kRows));
    return kRows;
}

}  // namespace animationlib
