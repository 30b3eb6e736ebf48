/*
 * Holds the words of the slides and writes them into text objects. FillSampleText joins a text's
 * paragraphs into one string, replaces the object's content with it, then walks the same
 * paragraphs and runs again to set alignment, bullets, fonts and colours by character position.
 * The string and the walk must count alike, one for each char16_t and one for the mark between
 * paragraphs, or the formats land on the wrong characters. Restyling and layout follow once the
 * last format is set.
 */
#include "samples/SampleDeckText.h"

#include <string>

#include "framework/DocData.h"
#include "framework/ILongList.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckBullets.h"
#include "text/BulletInfo.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"

namespace {

constexpr int kPointsPerInch = 72;
// Document units to the inch, set against the 72 points of an inch in PointsToUnits.
constexpr int kDocUnits = 1024;
// In document units: 360 / 1024 of an inch, about 25 points.
constexpr int kBulletIndent = 360;
constexpr WORD kBulletDot = 0x25CF;   // a filled circle
constexpr COLORREF kNavy = RGB(20, 40, 110);
constexpr COLORREF kRed = RGB(190, 30, 40);
constexpr COLORREF kGreen = RGB(20, 120, 60);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPurple = RGB(110, 40, 140);
constexpr COLORREF kOrange = RGB(210, 110, 10);

// A slide's position in this table is its index, and constants elsewhere name such positions:
// kTableSlide is 10 and kStrokesSlide is 20, counted from 0. A slide put in the middle moves those
// behind it and would part a board or table from its words unless the constants change too. How a
// paragraph is split into runs also matters where arrows or formulas go in after a run.
const std::vector<SampleSlide>& SampleSlides()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The runs hold pointers to string literals, not copies of the words.
    static const std::vector<SampleSlide> s_slides = {
        {SampleBackground::Gradient,
         {{{{{u"光的折射 Refraction of Light", u"黑体", 40, kNavy, true}}, SampleList::None, 1}}},
         {{{{{u"初中物理 · 第三单元", u"楷体", 28, kPurple}}, SampleList::None, 1},
           {{{u"A lesson in six slides", u"Times New Roman", 24, kBlack, false, true}}, SampleList::None, 1}}},
         false, u"先演示筷子在水中“折断”的现象，再引出课题。"},
        {SampleBackground::Master,
         {{{{{u"学习目标 Goals", u"黑体", 36, kRed, true}}}}},
         {{{{{u"知道光从一种介质斜射入另一种介质时会发生折射", u"宋体", 24, kBlack}}, SampleList::Symbol},
           {{{u"Describe how a ray bends at a boundary", u"Arial", 22, kNavy}}, SampleList::Symbol},
           {{{u"会画折射光路图，", u"宋体", 24, kBlack}, {u"and name the angles", u"Arial", 22, kGreen, false, true}},
            SampleList::Symbol}}},
         false, u"Ask the class where they have seen light bend."},
        {SampleBackground::Picture,
         {{{{{u"实验步骤 Steps", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"把激光笔对准水槽 Aim the laser at the tank", u"宋体", 24, kBlack}}, SampleList::Number},
           {{{u"观察光线的方向 Watch the ray", u"宋体", 24, kRed}}, SampleList::Number},
           {{{u"记录入射角和折射角 Record both angles", u"宋体", 24, kGreen}}, SampleList::Number}}},
         true, u"实验前检查激光笔，提醒学生不要直视光源。"},
        {SampleBackground::Tiled,
         {{{{{u"折射定律 The Law", u"Times New Roman", 40, kPurple, true, true}}, SampleList::None, 1}}},
         {{{{{u"n₁ sin θ₁ = n₂ sin θ₂", u"Times New Roman", 32, kNavy, false, true}}, SampleList::None, 1},
           {{{u"入射角越大，折射角也越大。", u"楷体", 28, kOrange}}, SampleList::None, 1}}},
         false, u"Write the law on the board; n is the refractive index."},
        {SampleBackground::Master,
         {{{{{u"生活中的折射 Everyday Refraction", u"黑体", 32, kGreen, true}}}}},
         {{{{{u"水中的筷子看起来“折断”了", u"宋体", 26, kBlack}}, SampleList::Picture},
           {{{u"A pool looks shallower than it is", u"Arial", 24, kNavy}}, SampleList::Picture},
           {{{u"彩虹 ", u"宋体", 26, kRed, true}, {u"rainbows", u"Times New Roman", 26, kOrange, true}}, SampleList::Picture}}},
         false, u"请学生举出更多生活中的例子。"},
        {SampleBackground::Gradient,
         {{{{{u"小结 Summary", u"黑体", 40, kRed, true}}, SampleList::None, 1}}},
         {{{{{u"光在不同介质中传播速度不同", u"楷体", 28, kNavy}}, SampleList::Number},
           {{{u"Speed changes, so the ray bends", u"Arial", 24, kPurple}}, SampleList::Number}}},
         false, u"布置作业：课本第 42 页练习 1、2。"},
        // The labelled arrows go in after the first run of each paragraph (SampleDeck.cpp).
        {SampleBackground::Master,
         {{{{{u"光路 Light Paths", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"白光 ", u"宋体", 28, kBlack}, {u" 七色光", u"宋体", 28, kRed}}},
           {{{u"入射光 ", u"宋体", 28, kBlack}, {u" 折射光", u"宋体", 28, kNavy}}},
           {{{u"光源 ", u"宋体", 28, kBlack}, {u" 界面", u"宋体", 28, kGreen}}},
           {{{u"平行光 ", u"宋体", 28, kBlack}, {u" 焦点", u"宋体", 28, kOrange}}}}},
         false, u"用箭头上的文字说明光经过的器件和发生的现象。"},
        // The vertical forms stand below the body line (SampleDeckMathTable.cpp).
        {SampleBackground::Master,
         {{{{{u"竖式计算 Column Arithmetic", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"加法、乘法、除法与短除法", u"宋体", 24, kBlack}}, SampleList::None, 1}}},
         false, u"让学生先口算，再对照竖式检查每一步。"},
        // The formulas go in after the runs their table names (SampleDeckFormulas.cpp).
        {SampleBackground::Master,
         {{{{{u"折射率 Refractive Index", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"折射率 n = ", u"宋体", 28, kBlack}, {u" = ", u"宋体", 28, kBlack}, {u" ，c 为真空中的光速", u"宋体", 24, kNavy}}},
           {{{u"根号：", u"宋体", 28, kBlack}, {u" ≈ 1.414，", u"宋体", 28, kBlack}, {u" = 3，", u"宋体", 28, kBlack},
             {u" ≥ 0", u"宋体", 28, kBlack}}},
           {{{u"竖式：3", u"宋体", 28, kBlack}, {u" 余 0，", u"宋体", 28, kGreen}}},
           {{{u"答：", u"宋体", 28, kRed}, {u" 水的折射率", u"宋体", 28, kRed}}},
           {{{u"折射定律：n", u"宋体", 28, kBlack}, {u" sin θ", u"宋体", 28, kBlack}, {u" = n", u"宋体", 28, kBlack},
             {u" sin θ", u"宋体", 28, kBlack}}}}},
         false, u"先写定义式，再用竖式求商，最后把答案框起来。"},
        // Chapters and headings in the multi-level numbering of the bullets-and-numbering sheet.
        {SampleBackground::Master,
         {{{{{u"单元目录 Contents", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"光的传播", u"宋体", 28, kBlack}}, SampleList::Chapter, 0, 0},
           {{{u"光的直线传播 Straight lines", u"宋体", 24, kNavy}}, SampleList::Chapter, 0, 1},
           {{{u"光的折射", u"宋体", 28, kBlack}}, SampleList::Chapter, 0, 0},
           {{{u"折射定律 The law", u"宋体", 24, kRed}}, SampleList::Chapter, 0, 1}}},
         false, u"目录用多级编号：章用“第一章”，节用“标题”。"},
        // The table of measured angles goes in under the body (SampleDeckTable.cpp).
        {SampleBackground::Master,
         {{{{{u"实验数据 Measurements", u"黑体", 36, kGreen, true}}}}},
         {{{{{u"入射角增大时，折射角随之增大", u"楷体", 26, kNavy}}}}},
         false, u"让学生根据表中数据计算比值，并与折射率比较。"},
        // The board stands below the body's line (SampleDeckGeometry.cpp).
        {SampleBackground::Master,
         {{{{{u"几何画板 Geometry Board", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"直角坐标系 ", u"宋体", 24, kBlack}, {u"Cartesian axes with a grid", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"在坐标系中找出点 (3, 2) 的位置。"},
        // The structures go in below the body (SampleDeckChemistry.cpp).
        {SampleBackground::Master,
         {{{{{u"化学结构 Chemical Structures", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"苯环、楔形键、波浪键与交叉键", u"宋体", 26, kBlack}}}}},
         false, u"双键的第二条线画在环内；交叉处上面的键断开。"},
        // The formulas go in after the runs their table names (SampleDeckFormulas.cpp).
        {SampleBackground::Master,
         {{{{{u"折射定律 Snell's Law", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"n", u"宋体", 28, kBlack}, {u" sin θ", u"宋体", 28, kBlack}, {u" = n", u"宋体", 28, kBlack},
             {u" sin θ", u"宋体", 28, kBlack}}},
           {{{u"积分：", u"宋体", 28, kBlack}, {u" = 2", u"宋体", 28, kBlack}}},
           {{{u"求和：", u"宋体", 28, kBlack}, {u" = n(n + 1) / 2", u"宋体", 28, kBlack}}},
           {{{u"向量：", u"宋体", 28, kBlack}, {u" 由 A 指向 B", u"宋体", 28, kNavy}}},
           {{{u"矩阵：", u"宋体", 28, kBlack}, {u" 是单位矩阵", u"宋体", 28, kNavy}}},
           {{{u"表格：", u"宋体", 28, kBlack}}}}},
         false, u"先由折射定律求出折射角，再看积分与求和的写法。"},
        // The board stands below the body's line (SampleDeckCircles.cpp).
        {SampleBackground::Master,
         {{{{{u"圆与弧 Circles and Arcs", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"扇形、圆弧与圆 ", u"宋体", 24, kBlack}, {u"a sector, an arc and a circle", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动半径点，把圆变成扇形或圆弧。"},
        // The board stands below the body's line (SampleDeckEllipses.cpp).
        {SampleBackground::Master,
         {{{{{u"椭圆 Ellipses", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"虚线半边、扇形、弧与相似椭圆 ", u"宋体", 24, kBlack}, {u"copies and images", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动分割点，让椭圆的一半画成虚线。"},
        // The board stands below the body's line (SampleDeckMotion.cpp).
        {SampleBackground::Master,
         {{{{{u"点的运动 Moving point", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"圆上点的运动与中点的轨迹 ", u"宋体", 24, kBlack}, {u"the midpoint's locus", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"按下动画按钮，看线段中点的轨迹。"},
        // The board stands below the body's line (SampleDeckConstructions.cpp).
        {SampleBackground::Master,
         {{{{{u"尺规作图 Constructions", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"垂线、平行线、弦与切线 ", u"宋体", 24, kBlack}, {u"lines built on lines and circles", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动圆或点，看作图怎样跟着变化。"},
        // The board stands below the body's line (SampleDeckFunctionGraphs.cpp).
        {SampleBackground::Master,
         {{{{{u"函数图像 Function Graphs", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"正弦、抛物线、双曲线与玫瑰线 ", u"宋体", 24, kBlack}, {u"curves in axis units", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"找出直线 y = 3 与抛物线的两个交点。"},
        // The board stands below the body's line (SampleDeckTriangles.cpp).
        {SampleBackground::Master,
         {{{{{u"三角形与填充 Triangles and Fills", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"等边、等腰直角与直角三角形 ", u"宋体", 24, kBlack}, {u"shapes kept while dragged", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动顶点，三角形保持它的形状；改变常量，等边三角形的颜色随之变化。"},
        // The board stands below the body's line (SampleDeckStrokes.cpp).
        {SampleBackground::Master,
         {{{{{u"笔顺与曲线 Strokes and Curves", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"角、垂足、箭头与曲线 ", u"宋体", 24, kBlack}, {u"marks, arrows and curves", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动贝塞尔曲线的控制点，或转动箭头的手柄。"},
        // The board stands below the body's line (SampleDeckApparatus.cpp).
        {SampleBackground::Master,
         {{{{{u"化学实验装置 Laboratory Apparatus", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"玻璃仪器、燃烧匙、蒸发皿与干燥管 ", u"宋体", 24, kBlack}, {u"drawn to their frames", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动装置的控制点改变它的大小，旋转它，双击它修改线型和填充。"},
        // The board stands below the body's line (SampleDeckMechanics.cpp).
        {SampleBackground::Master,
         {{{{{u"力学与测量 Mechanics and Measurement", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"小车、墙面、小球、重物、砝码、音叉与U型管 ", u"宋体", 24, kBlack}, {u"apparatus", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动小车的轮子，两个轮子一起变大或变小。"},
        // The board stands below the body's line (SampleDeckHeating.cpp).
        {SampleBackground::Master,
         {{{{{u"加热与夹持 Heating and Holding", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"酒精喷灯、火焰、试管夹、橡皮管夹、水滴与尖嘴管 ", u"宋体", 24, kBlack}, {u"apparatus", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"把火焰拖到灯芯上，火焰随灯移动。"},
        // The board stands below the body's line (SampleDeckCircuit.cpp).
        {SampleBackground::Master,
         {{{{{u"简单电路 Simple Circuit", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"电灯、电流表与开关连成电路 ", u"宋体", 24, kBlack}, {u"wires on terminals", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动电流表，导线跟着它的接线柱移动；双击电灯把它换成伏特表。"},
        // The board stands below the body's line (SampleDeckTitration.cpp).
        {SampleBackground::Master,
         {{{{{u"滴定与导管 Titration and Tubes", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"酸式与碱式滴定管、吸管、弯导管、直导管与冷凝管 ", u"宋体", 24, kBlack}, {u"tubes follow their points", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动导管连接的点，导管跟着它移动；拖动液面改变滴定管里液体的多少。"},
        // The board stands below the body's line (SampleDeckReagents.cpp).
        {SampleBackground::Master,
         {{{{{u"试剂与量器 Reagents and Volumetric Ware", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"锥形漏斗、试剂滴管、试剂瓶、分液漏斗、容量瓶与药勺 ", u"宋体", 24, kBlack},
             {u"liquids stay level", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动液面的控制点改变液体的多少；旋转试剂瓶，液面仍然水平。"},
        // The board stands below the body's line (SampleDeckCircuitSymbols.cpp).
        {SampleBackground::Master,
         {{{{{u"电路元件 Circuit Symbols", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"开关、三极管、电铃、天线、接地、扬声器、变阻器与变压器 ", u"宋体", 24, kBlack},
              {u"symbols", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动变阻器的滑片，双击三相开关换成三极管。"},
        // The graph stands below the body's line (SampleDeckGraph3D.cpp).
        {SampleBackground::Master,
         {{{{{u"三维图形 3-D Graph", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"曲面 z = sin(x)·cos(y) ", u"宋体", 24, kBlack}, {u"shaded", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"右击三维图形打开它的属性，旋转曲面或改变填充。"},
        // The board stands below the body's line (SampleDeckGasAtoms.cpp).
        {SampleBackground::Master,
         {{{{{u"气体制备与原子 Gas Generator and Atoms", u"黑体", 36, kNavy, true}}}}},
         {{{{{u"启普发生器、温度计、玻璃棒、尖嘴管、木块与核外电子 ", u"宋体", 24, kBlack},
             {u"shells of any element", u"Arial", 22, kGreen}},
            SampleList::None, 1}}},
         false, u"拖动启普发生器的液面控制点改变液体的多少；双击电子层图选择元素。"},
    };
    return s_slides;
}

// Multiplies before dividing, so the integer division loses less than one unit: 36 points give 36
// * 1024 / 72 = 512, and 20 points give 284 for 284.4.
int PointsToUnits(int nPoints)
{
    return nPoints * kDocUnits / kPointsPerInch;
}

// Marks go between paragraphs and not after the last, so three paragraphs get two marks. The last
// paragraph is ended by the mark that FillSampleText leaves standing in the target text.
std::u16string JoinParagraphs(const SampleText& sample)
{
    std::u16string str;
    for (size_t i = 0; i < sample.paragraphs.size(); ++i) {
        if (i > 0)
            str += static_cast<char16_t>(kParagraphMark);
        for (const SampleRun& run : sample.paragraphs[i].runs)
            str += run.pszText;
    }
    return str;
}

// Chapter has its own builder and leaves early. Picture and Symbol are tested next and whatever
// remains becomes a number, so None must be kept out by the caller, as SetParagraph does. The
// picture path matters for Picture alone. nFont comes from BulletFontOf and is the same for the
// whole text, so paragraphs of one list kind get equal records.
CBulletInfo MakeBullet(SampleList list, int nFont, LPCWSTR pszPicture)
{
    if (list == SampleList::Chapter)
        return MakeSampleChapterBullet(nFont);
    BULLETFORMAT format;
    format.nTextIndent = kBulletIndent;
    format.nFirstIndent = 0;
    format.nStartNumber = 1;
    if (list == SampleList::Picture) {
        format.SetKind(kBulletKindPicture);
        (void)format.SetPicturePath(pszPicture);
    } else if (list == SampleList::Symbol) {
        format.SetKind(kBulletKindSymbol);
        (void)format.SetSymbolChar(kBulletDot);
        (void)format.SetSymbolFace(u"宋体");
    } else {
        format.SetKind(kBulletKindNumber);
        // U+0001 stands for the number of level 1.
        (void)format.SetNumberText(u"\u0001.");
    }
    CBulletInfo bullet;
    (void)bullet.Set(FALSE, &format, &nFont);
    return bullet;
}

// The colour is not part of the font record; SetRun applies it in a call of its own.
CFontInfo FontOf(const SampleRun& run)
{
    CFontInfo font;
    (void)font.SetFaceName(run.pszFace);
    (void)font.SetSize(PointsToUnits(run.nPoints), 0);
    (void)font.SetBold(run.bBold ? TRUE : FALSE);
    (void)font.SetItalic(run.bItalic ? 1 : 0);
    return font;
}

void SetRun(CTextEditObj& text, int nStart, const SampleRun& run)
{
    // Counted in char16_t units up to the terminating null, just as JoinParagraphs appends the run
    // and FillSampleText advances past it.
    const int nCount = static_cast<int>(std::char_traits<char16_t>::length(run.pszText));
    const CFontInfo font = FontOf(run);
    // The mask names the four attributes that FontOf fills in.
    text.ApplyFontChange(nStart, nCount, font, kFontApplyFace | kFontApplyHeight | kFontApplyBold | kFontApplyItalic);
    text.ApplyColor(nStart, nCount, run.color);
}

// A list is numbered across its paragraphs only when they share one bullet record: the
// bullets of a text take the face and size of the first listed paragraph's first run.
int BulletFontOf(CDocData& data, const SampleText& sample)
{
    // On the goals slide the first listed paragraph starts in 宋体 at 24 points, so the bullet of
    // the Arial paragraph at 22 points takes 宋体 at 24 as well. When no listed paragraph has runs
    // the result is -1, and SetParagraph returns before using it.
    for (const SampleParagraph& paragraph : sample.paragraphs)
        if (paragraph.list != SampleList::None && !paragraph.runs.empty())
            return data.FindOrAddFontInfo(FontOf(paragraph.runs.front()), TRUE);
    return -1;
}

// Formats the paragraph that holds position nStart, so the text must already be inserted.
// Alignment is set first because paragraphs inside and outside a list both need it. A listed
// paragraph without runs gets its alignment but no bullet, since the bullet's colour is read from
// the first run.
void SetParagraph(CTextEditObj& text, int nStart, const SampleParagraph& paragraph, int nBulletFont,
                  LPCWSTR pszPicture)
{
    CParaInfo* pPara = text.GetParaOfPosition(nStart);
    if (pPara == nullptr)
        return;
    *pPara->GetAlignmentPtr() = paragraph.byAlignment;
    // A paragraph outside a list loses the bullet a body takes from its master, as an author
    // takes it off a caption.
    if (paragraph.list == SampleList::None) {
        // Index -1 stands for no bullet; the mask limits the change to the index, so the default
        // request supplies nothing.
        text.SetParagraphBullet(pPara, -1, TEXTBULLETREQUEST{}, kParaMaskBulletIndex);
        return;
    }
    CDocData* pData = text.GetDocData();
    if (pData == nullptr || paragraph.runs.empty())
        return;
    // The request below holds a pointer to this local record, so the record has to live until
    // SetParagraphBullet has returned.
    const CBulletInfo bullet = MakeBullet(paragraph.list, nBulletFont, pszPicture);
    // Equal records lead to one index in the document's data, which is what lets the paragraphs of
    // a list share a bullet and count on.
    const int nBullet = pData->FindOrAddBulletInfo(bullet, TRUE);
    TEXTBULLETREQUEST request;
    request.pBullet = &bullet;
    // Unlike the bullet's face and size, its colour is the paragraph's own: the three steps of the
    // experiment get black, red and green numbers within one list.
    request.crBullet = paragraph.runs.front().color;
    // On the contents slide the levels run 0, 1, 0, 1: two chapters with one heading under each.
    request.nLevel = paragraph.nListLevel;
    text.SetParagraphBullet(pPara, nBullet, request, kParaMaskBulletAny | kParaMaskBulletColor);
}

// PointsToUnits makes 256 document units of this.
constexpr int kNotesPoints = 18;

} // namespace

// Wraps the notes as one paragraph with one run, left aligned and without a list, so that they can
// go through FillSampleText like a slide's body. The index wraps as in GetSampleSlide.
SampleText GetSampleNotes(int nIndex)
{
    return SampleText{{{{{GetSampleSlide(nIndex).pszNotes, u"宋体", kNotesPoints, kBlack}}}}};
}

// The index wraps around the 30 slides of the table: 30 gives slide 0 again and 31 gives slide 1,
// so a longer deck repeats them. It must not be negative, because the cast to size_t makes a huge
// number of it: -1 gives slide 15, not slide 29.
const SampleSlide& GetSampleSlide(int nIndex)
{
    const std::vector<SampleSlide>& arrSlides = SampleSlides();
    return arrSlides[static_cast<size_t>(nIndex) % arrSlides.size()];
}

// The content goes in first because the formats are set by position, and the layout comes last
// because it depends on them. The document and the font lists are checked before anything changes,
// so a text that lacks one of them is left as it was.
BOOL FillSampleText(CTextEditObj& text, const SampleText& sample, LPCWSTR pszBulletPicture)
{
    if (text.GetDocData() == nullptr || text.GetLatinFontList() == nullptr || text.GetAsianFontList() == nullptr)
        return FALSE;
    const std::u16string str = JoinParagraphs(sample);
    TEXTINSERTATTR attr;
    // The first entries of the text's own lists serve as starting attributes for the whole string.
    // SetRun then puts face, size and colour over the runs; the marks between paragraphs belong to
    // no run and are not covered by it.
    attr.nLatinFont = text.GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = text.GetAsianFontList()->GetValueAt(0);
    attr.nColor = text.GetColorList().GetValueAt(0);
    // The range stops one short of the length, so the text's final paragraph mark stays and ends
    // the last new paragraph. In a text of length 1 the range is empty and the string is simply
    // inserted. A negative result means failure.
    if (text.InsertWithAttributes(0, text.GetLength() - 1, str.data(), static_cast<int>(str.size()), attr) < 0)
        return FALSE;
    // Found once before the loop, so that the listed paragraphs share one bullet font.
    const int nBulletFont = BulletFontOf(*text.GetDocData(), sample);
    // The position of the next character to format. On the light paths slide the first paragraph's
    // runs start at 0 and 3 and end before 7, where the mark stands, so the second paragraph
    // starts at 8.
    int nPos = 0;
    for (const SampleParagraph& paragraph : sample.paragraphs) {
        SetParagraph(text, nPos, paragraph, nBulletFont, pszBulletPicture);
        for (const SampleRun& run : paragraph.runs) {
            SetRun(text, nPos, run);
            nPos += static_cast<int>(std::char_traits<char16_t>::length(run.pszText));
        }
        // Without this step the formats would land one character too early in the second
        // paragraph, two in the third, and so on.
        ++nPos;  // the paragraph mark
    }
    // The bullets change the rows' indents: every row is broken again.
    text.RestyleRange(0, text.GetLength());
    // Row breaks depend on the run sizes as well as the indents, so the layout waits until both
    // are final.
    text.Relayout(0);
    // Called last, when content, formats and layout agree.
    text.OnContentChanged(nullptr);
    return TRUE;
}
