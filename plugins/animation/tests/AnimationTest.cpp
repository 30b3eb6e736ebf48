// The library as the program binds it, the build defaults it gives, and what it does with frame
// states that have nothing to draw.

#include "AnimationScene.h"
#include "animation/EffectTables.h"
#include "platform/base/Module.h"
#include "plugins/animation/AniEffectTable.h"

using namespace anitest;

TEST(Animation, LoadsByNameWithEveryExport)
{
    HMODULE hModule = LoadLibrary(u"Animation.dll");
    ASSERT_NE(hModule, nullptr);
    for (const char* pszName : {"BeginAni", "InitAniStartTime", "CalcCurrentAniFrame", "DrawAniFrame", "EndAni",
                                "GetAnimationDefParam", "AlphaBlendResized", "AlphaBlendResizedMixedColor",
                                "SetDLLUIRes", "DrawAniFrameArea"})
        EXPECT_NE(GetProcAddress(hModule, pszName), nullptr) << pszName;
    using SetResFunc = HMODULE (*)(HMODULE);
    auto pfnSetRes = reinterpret_cast<SetResFunc>(GetProcAddress(hModule, "SetDLLUIRes"));
    ASSERT_NE(pfnSetRes, nullptr);
    EXPECT_EQ(pfnSetRes(hModule), hModule);
    FreeLibrary(hModule);
}

TEST(Animation, DefaultsComeFromTheEffectTable)
{
    struct DefaultCase {
        DWORD dwClass;
        int nIndex;
        LONG nSpeed;
        DWORD dwOption;
        DWORD dwColour;
    };
    static const DefaultCase kCases[] = {
        {kEffectEntrance, 12, 50, 1, 0},                 // fly in from the bottom
        {kEffectEntrance, 2, 0, 0, 0},                   // appear
        {kEffectExit, 12, 50, 1, 0},                     // fly out to the bottom
        {kEffectEntrance, 27, 50, 0, 0},                 // zoom
        {kEffectEmphasis, 1, 200, (15000u << 12) | 2, 0},  // grow by half, both ways
        {kEffectEmphasis, 9, 0xFFFFFFF, 5000u << 12, 0},   // half transparent to the slide's end
        {kEffectEmphasis, 2, 200, 0, 0xFF0000},          // line colour
        {kEffectEmphasis, 3, 0xFFFFFFF, 0x10000000, 0},  // change font: no name index yet
        {kEffectMotionPath, 8, 200, 0, 0},
    };
    for (const DefaultCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.dwClass << " " << c.nIndex);
        SXBuild build;
        // The extra 0x10000 bit and the odd option and speed are planted to show that the call
        // overwrites option and speed but leaves the effect code alone, bits outside class and
        // number included.
        build.effect.dwEffect = MakeEffectCode(c.dwClass, c.nIndex) | 0x10000;
        build.effect.dwOption = 0x70;
        build.effect.nSpeed = 12345;
        GetAnimationDefParam(&build);
        EXPECT_EQ(build.effect.nSpeed, c.nSpeed);
        EXPECT_EQ(build.effect.dwOption, c.dwOption);
        EXPECT_EQ(build.effect.dwColorOption, c.dwColour);
        EXPECT_EQ(build.effect.dwRepeat, 1u);
        EXPECT_EQ(build.effect.dwEffect, MakeEffectCode(c.dwClass, c.nIndex) | 0x10000);
    }
    SXBuild media;
    media.effect.dwEffect = MakeEffectCode(kEffectMedia, 1);
    GetAnimationDefParam(&media);
    EXPECT_EQ(media.effect.dwOption, 0xFFFFFFFFu);
    EXPECT_EQ(media.effect.nMediaStop, 1);
    // A null build must simply be tolerated; there is no result to check.
    GetAnimationDefParam(nullptr);
}

TEST(Animation, EveryEffectOfTheTablesHasOneDrawing)
{
    int nCount = 0;
    const EffectTableRow* pRows = GetEffectTable(&nCount);
    ASSERT_EQ(nCount, kEffectTableRows);
    for (int i = 0; i < nCount; ++i) {
        SCOPED_TRACE(testing::Message() << pRows[i].dwClass << " " << pRows[i].dwIndex);
        EXPECT_NE(animationlib::FindAniEffect(MakeEffectCode(pRows[i].dwClass, int(pRows[i].dwIndex))), nullptr);
    }
    int nAniRows = 0;
    const animationlib::AniEffectRow* pAni = animationlib::GetAniEffectRows(&nAniRows);
    // Two closed ranges of one class overlap exactly when each starts no later than the other
    // ends: 3 to 5 and 5 to 7 do, as 3 <= 7 and 5 <= 5. Starting j at i + 1 takes each pair once.
    for (int i = 0; i < nAniRows; ++i)
        for (int j = i + 1; j < nAniRows; ++j)
            EXPECT_FALSE(pAni[i].dwClass == pAni[j].dwClass && pAni[i].nFirst <= pAni[j].nLast &&
                         pAni[j].nFirst <= pAni[i].nLast)
                << i << " overlaps " << j;
    // Media effects have no drawing, and number 32 lies just past the emphasis numbers the drawing
    // tests run through.
    EXPECT_EQ(animationlib::FindAniEffect(MakeEffectCode(kEffectMedia, 1)), nullptr);
    EXPECT_EQ(animationlib::FindAniEffect(MakeEffectCode(kEffectEmphasis, 32)), nullptr);
}

// Two outcomes are told apart. Draw asserts that DrawAniFrame returned 1, so an unusable start
// image counts as a frame drawn with nothing in it, while a missing destination or record returns
// 0. AlphaBlendResized, called directly, returns 0 for the missing image as well.
TEST(Animation, MissingOrUnusablePicturesDrawNothing)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, 12, 2, 100);
    AniFrameState& f = scene.Frame();
    // No start image.
    f.pStartImage = f.pEndImage = nullptr;
    scene.Draw(10);
    EXPECT_TRUE(scene.ShowsNothing());
    EXPECT_EQ(AlphaBlendResized(&f, 255, 1, 1, 0, 0), 0);
    // A map in place of the image, and an image without pixels.
    DibSection noPixels = *scene.pStart;
    // This copy lives on the stack, and the scene's destructor deletes an end image that differs
    // from pStart, so the frame must be pointed back at pStart before the test ends.
    noPixels.bits = nullptr;
    for (DibSection* pImage : {scene.pAlpha.get(), &noPixels}) {
        f.pStartImage = f.pEndImage = pImage;
        scene.Draw(10);
        EXPECT_TRUE(scene.ShowsNothing());
    }
    f.pStartImage = f.pEndImage = scene.pStart.get();
    // A map of another size is not read: the square shows whole.
    DibPtr pSmallMap = Opaque(10, 10, 0);
    f.pStartAlpha = f.pEndAlpha = pSmallMap.get();
    scene.DrawLast();
    EXPECT_TRUE(scene.ShowsSquareAt(CAniScene::kAt));
    // The same holds for the map: pSmallMap deletes its own picture, which would otherwise be
    // freed twice.
    f.pStartAlpha = f.pEndAlpha = scene.pAlpha.get();
    // No destination.
    f.pDestination = nullptr;
    f.nCurrentFrame = 3;
    EXPECT_EQ(DrawAniFrame(&f), 0);
    EXPECT_EQ(EndAni(&f), 1);
    // Null records.
    EXPECT_EQ(BeginAni(nullptr), 0);
    EXPECT_EQ(DrawAniFrame(nullptr), 0);
    EXPECT_EQ(EndAni(nullptr), 0);
    EXPECT_EQ(CalcCurrentAniFrame(nullptr, 10), 0);
    EXPECT_EQ(InitAniStartTime(nullptr), 0);
}

TEST(Animation, SquareFarOffTheCompositionIsClippedAway)
{
    CAniScene scene;
    AniFrameState& f = scene.Frame();
    f.nStartX = -5000;
    f.nStartY = 100000;
    scene.Begin(kEffectEntrance, 27, 0, 100);
    scene.Draw(10);
    EXPECT_TRUE(scene.ShowsNothing());
    f.nStartX = 1250;
    f.nStartY = -50;
    scene.Begin(kEffectEntrance, 2, 0, 0);
    scene.Draw(0);
    // Columns 1250 to 1279 and rows 0 to 49 are what is left inside the composition, 30 x 50 =
    // 1500 pixels.
    EXPECT_EQ(scene.Red().nCount, 30L * 50);
    // Places at the ends of the integer range, from a damaged document, draw nothing.
    POINT arrPoints[] = {{-0x7FFFFFFF, 0}, {0x7FFFFFFF, 0x7FFFFFFF}};
    MotionPolyline path;
    path.nCount = 2;
    path.pPoints = arrPoints;
    scene.action.pPathPoints = &path;
    // Adding as little as the square's width to 0x7FFFFFFF leaves the 32-bit range, and a sum that
    // wrapped could bring the picture back into view. The lowest value is written as -0x7FFFFFFF -
    // 1 because 0x80000000 is an unsigned literal.
    for (LONG nAt : {LONG(0x7FFFFFFF), LONG(-0x7FFFFFFF - 1)}) {
        f.nStartX = f.nStartY = nAt;
        // The three classes place the picture in different ways: flying in from a side, resizing,
        // and following a path whose points are just as extreme.
        for (DWORD dwClass : {kEffectEntrance, kEffectEmphasis, kEffectMotionPath}) {
            scene.Begin(dwClass, dwClass == kEffectEntrance ? 12 : 1, 2, 100);
            scene.Draw(50);
            EXPECT_TRUE(scene.ShowsNothing());
            EXPECT_EQ(EndAni(&f), 1);
        }
    }
    scene.action.pPathPoints = nullptr;
}

TEST(Animation, EndReleasesTheWorkingImages)
{
    CAniScene scene;
    scene.Begin(kEffectEntrance, 20, 0, 100);
    // Planted by hand so that the release can be seen. EndAni must null both pointers as well as
    // delete the pictures, because the scene's destructor deletes whatever they still hold.
    scene.Frame().pWorkImage = DsCreate(4, 4, 32);
    scene.Frame().pWorkAlpha = DsCreate(4, 4, 8);
    ASSERT_EQ(EndAni(&scene.Frame()), 1);
    EXPECT_EQ(scene.Frame().pWorkImage, nullptr);
    EXPECT_EQ(scene.Frame().pWorkAlpha, nullptr);
    // A fade leaves its end as it began.
    EXPECT_EQ(scene.Frame().pEndImage, scene.pStart.get());
    EXPECT_EQ(scene.Frame().nEndX, CAniScene::kAt.x);
}

TEST(Animation, DrawsIntoACompositionInTheScreenFormat)
{
    // The runner makes its composition in the show window's format; the library must draw there.
    CAniScene scene;
    DibPtr pScreen(DsCreateRefDC(kShowWidth, kShowHeight, nullptr));
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->info->bmiHeader.biBitCount, 32);
    // The frame merely borrows this picture: pScreen deletes it, and the scene's destructor leaves
    // pDestination alone. DrawAniFrame is called directly because Draw would clear pDest instead.
    scene.Frame().pDestination = pScreen.get();
    scene.Begin(kEffectEntrance, 2, 0, 0);
    scene.Frame().nCurrentFrame = 0;
    ASSERT_EQ(DrawAniFrame(&scene.Frame()), 1);
    // The top byte is masked off, as it carries no colour and the test did not fill this picture
    // beforehand.
    EXPECT_EQ(Pixel(pScreen.get(), CAniScene::kAt.x, CAniScene::kAt.y) & 0xFFFFFF, kRed);
}

// The area a frame reports holds every pixel it changed, whichever way the effect draws: at the
// image's size, in parts, moved or scaled, entering or leaving.
TEST(Animation, AFrameReportsAnAreaHoldingEveryPixelItChanged)
{
    struct EffectCase {
        DWORD dwClass;
        int nIndex;
        const char* pszName;
    };
    static const EffectCase kEffects[] = {
        {kEffectEntrance, 20, "fade"},   {kEffectEntrance, 12, "fly"},   {kEffectEntrance, 11, "wipe"},
        {kEffectEntrance, 3, "box"},     {kEffectEntrance, 27, "zoom"},  {kEffectEntrance, 23, "expand"},
        {kEffectExit, 12, "fly out"},    {kEffectExit, 27, "zoom out"},
    };
    for (const EffectCase& effect : kEffects) {
        CAniScene scene;
        scene.Begin(effect.dwClass, effect.nIndex);
        const int nCount = scene.FrameCount();
        // Rules out effects so short that the sampled frames collapse into one or two.
        ASSERT_GT(nCount, 2) << effect.pszName;
        // Summed over the four frames, because a single one may rightly be blank, such as the last
        // frame of an exit.
        int nDrawn = 0;
        for (int nFrame : {0, nCount / 3, nCount / 2, nCount - 1}) {
            for (int y = 0; y < kShowHeight; ++y)
                std::fill_n(&Pixel(scene.pDest.get(), 0, y), kShowWidth, kWhite);
            scene.Frame().nCurrentFrame = nFrame;
            // Starts as an empty area, so if the call left it unset each changed pixel would count
            // as outside. Right and bottom are exclusive.
            RECT rcDrawn{-1, -1, -1, -1};
            ASSERT_EQ(DrawAniFrameArea(&scene.Frame(), &rcDrawn), 1);
            int nOutside = 0;
            for (int y = 0; y < kShowHeight; ++y) {
                for (int x = 0; x < kShowWidth; ++x) {
                    if (Pixel(scene.pDest.get(), x, y) == kWhite)
                        continue;
                    ++nDrawn;
                    if (x < rcDrawn.left || x >= rcDrawn.right || y < rcDrawn.top || y >= rcDrawn.bottom)
                        ++nOutside;
                }
            }
            EXPECT_EQ(nOutside, 0) << effect.pszName << " frame " << nFrame;
            // A boundless area would also hold the changed pixels, so its width is limited to the
            // show's.
            EXPECT_LE(rcDrawn.right - rcDrawn.left, kShowWidth) << effect.pszName;
        }
        // Without this the area check would pass for an effect that painted nothing.
        EXPECT_GT(nDrawn, 0) << effect.pszName << " drew nothing to check";
    }
    // Preset to other values, so the call has to empty the rectangle itself even though it fails.
    RECT rcNone{1, 2, 3, 4};
    EXPECT_EQ(DrawAniFrameArea(nullptr, &rcNone), 0);
    EXPECT_TRUE(rcNone.left == 0 && rcNone.right == 0) << "no frame, no area";
}
