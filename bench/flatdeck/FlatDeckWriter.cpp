// Writes the render benchmark's shared slides (SharedSlides.h) as a flat OpenDocument
// presentation, for the benchmark that sets the program's render beside an office suite's export
// of the same slides: FlatDeckWriter PATH SLIDES. The same page size, titles and bodies (faces, sizes, colours, bold and italic,
// alignment, symbol, number and picture bullets), backgrounds (the two-colour diagonal
// gradient, the stretched and the tiled picture), the highlighter stroke, the framed boxes and
// the slide number, with the generator's own pictures at their own sizes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/flatdeck/SharedSlides.h"
#include "mathkit/Base64.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckText.h"

namespace flatdeck {

// Turns the sample slides into one XML string in memory and writes it to the given path. Document
// drives the work: Slide builds each page from Frame, TextBody and Paragraph, and these ask a
// shared CStyles for style names as they go. CStyles gathers the definitions meanwhile, so the
// pages must be built before its XML is placed in the header ahead of them. Positions stay in
// document units until Cm turns them into text, and sample text passes through Escaped on its way
// into the markup.
constexpr int kPageWidth = 10240;
constexpr int kPageHeight = 7680;
// A document unit is 1/1024 inch, so the page of 10240 by 7680 units comes out as 25.400cm by
// 19.050cm.
constexpr double kCentimetresPerUnit = 2.54 / 1024;
constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 240;
constexpr int kBulletSide = 32;
constexpr int kScreenDpi = 96;
constexpr RECT kNumberFrame = {7680, 7104, 9830, 7565};
constexpr int kHighlighterWidth = 400;   // 1/100 mm

// The frame is in document units before turning, and dDegrees turns it clockwise about its centre;
// Frame does the conversion.
struct FramedBox {
    RECT rc;
    COLORREF crLine;
    COLORREF crFill;
    double dDegrees;
    SampleRun run;
};

const FramedBox kBoxes[] = {
    {{5300, 2000, 9500, 3100}, RGB(200, 0, 0), RGB(255, 250, 205), 0, {u"注意安全 Safety first", u"宋体", 24, RGB(200, 0, 0), true}},
    {{5600, 4300, 9200, 5400}, RGB(0, 0, 128), RGB(220, 235, 255), 10, {u"光沿直线传播", u"宋体", 24, RGB(0, 0, 128)}},
};
// Page coordinates in document units. Their bounds are 1230 to 6300 across and 2585 to 2605 down,
// which Slide works out afresh, so points can be changed here alone.
constexpr POINT kHighlighter[] = {{1230, 2600}, {2600, 2585}, {3900, 2605}, {5200, 2590}, {6300, 2600}};
// Compared with the index within the shared slides, so the stroke comes back each time the deck
// repeats them.
constexpr int kInkedSlide = 1;

// Three decimals keep a hundredth of a millimetre: 1230 units give "3.051cm". The decimal mark is
// a point because the program never leaves the C locale.
std::string Cm(double dUnits)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%.3fcm", dUnits * kCentimetresPerUnit);
    return sz;
}

// The buffer holds exactly the hash, six digits and the terminator. A COLORREF keeps red in its
// low byte, so the channels are taken one by one: RGB(200, 0, 0) gives "#c80000".
std::string Colour(COLORREF cr)
{
    char sz[8];
    std::snprintf(sz, sizeof(sz), "#%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return sz;
}

// Works byte by byte on UTF-8, which is sound because the four escaped characters are ASCII and
// never occur inside a multi-byte sequence. The quote is escaped too, since font names land in
// attribute values. Call it once per string: a second pass would turn "&lt;" into "&amp;lt;".
std::string Escaped(const char16_t* psz)
{
    std::string str;
    for (const char c : Utf16ToUtf8(reinterpret_cast<LPCWSTR>(psz))) {
        if (c == '<') str += "&lt;";
        else if (c == '>') str += "&gt;";
        else if (c == '&') str += "&amp;";
        else if (c == '"') str += "&quot;";
        else str += c;
    }
    return str;
}

// The generator's picture as a base64 PNG.
std::string PictureData(int nWidth, int nHeight, int nVariant)
{
    // An image that cannot be created or encoded gives an empty string.
    CImageData image;
    if (!image.Create(nWidth, nHeight))
        return {};
    // The generated pixels replace the frame's own, so they must be made at the same width and
    // height as Create was given.
    image.m_arrFrames[0].m_arrPixels = MakeSamplePicture(nWidth, nHeight, nVariant);
    std::vector<BYTE> bytes;
    if (WritePng(image, bytes) != ImageError::None)
        return {};
    // The string is made one longer than the encoded size, then cut to the count the encoder
    // returns, so no padding zeros reach the XML.
    std::string str(static_cast<size_t>(Base64EncodedSize(static_cast<int>(bytes.size()))) + 1, '\0');
    str.resize(static_cast<size_t>(Base64Encode(bytes.data(), static_cast<int>(bytes.size()), str.data(), static_cast<int>(str.size()))));
    return str;
}

// The automatic styles, one per distinct text run, paragraph alignment and list kind.
class CStyles {
public:
    // Face, size, weight and slant are each given twice, for Western and for Asian characters,
    // because the runs mix both and the format styles them apart. The run's text takes no part, so
    // runs that look alike share a style.
    std::string Run(const SampleRun& run)
    {
        std::ostringstream props;
        const std::string strFace = Escaped(run.pszFace);
        props << "fo:font-family=\"" << strFace << "\" style:font-family-asian=\"" << strFace << "\" fo:font-size=\""
              << run.nPoints << "pt\" style:font-size-asian=\"" << run.nPoints << "pt\" fo:color=\"" << Colour(run.color)
              << "\"";
        if (run.bBold)
            props << " fo:font-weight=\"bold\" style:font-weight-asian=\"bold\"";
        if (run.bItalic)
            props << " fo:font-style=\"italic\" style:font-style-asian=\"italic\"";
        return Find("T", "text", "<style:text-properties " + props.str() + "/>");
    }
    // 1 centres, 2 aligns to the end, and every other value falls back to the start.
    std::string Paragraph(BYTE byAlignment)
    {
        const char* pszAlign = byAlignment == 1 ? "center" : byAlignment == 2 ? "end" : "start";
        return Find("P", "paragraph", std::string("<style:paragraph-properties fo:text-align=\"") + pszAlign + "\"/>");
    }
    // The colour goes into the symbol and number styles but not the picture style, and strBullet
    // into the picture style alone, so an argument that a kind does not use never splits it into
    // several styles. Any kind other than Symbol and Number takes the picture branch; TextBody
    // handles None before it gets here.
    std::string List(SampleList list, COLORREF cr, const std::string& strBullet)
    {
        const std::string strLevel = "<style:list-level-properties text:min-label-width=\"0.9cm\"/>";
        std::string strBody;
        if (list == SampleList::Symbol)
            strBody = "<text:list-level-style-bullet text:level=\"1\" text:bullet-char=\"●\">" + strLevel +
                      "<style:text-properties fo:font-family=\"宋体\" fo:color=\"" + Colour(cr) +
                      "\"/></text:list-level-style-bullet>";
        else if (list == SampleList::Number)
            strBody = "<text:list-level-style-number text:level=\"1\" style:num-format=\"1\" style:num-suffix=\".\">" +
                      strLevel + "<style:text-properties fo:color=\"" + Colour(cr) + "\"/></text:list-level-style-number>";
        else
            strBody = "<text:list-level-style-image text:level=\"1\"><office:binary-data>" + strBullet +
                      "</office:binary-data><style:list-level-properties text:min-label-width=\"0.9cm\" fo:width=\"0.6cm\" "
                      "fo:height=\"0.6cm\"/></text:list-level-style-image>";
        // The empty family tells Find to write a list style, which is an element of its own and
        // has no family.
        return Find("L", "", strBody);
    }
    std::string Graphic(const std::string& strProperties) { return Find("gr", "graphic", "<style:graphic-properties " + strProperties + "/>"); }
    const std::string& Xml() const { return m_strXml; }

private:
    // Returns the name of an earlier style with the same body, or defines a new one. The body
    // alone is the key: prefix and family need no comparing because each of the public makers
    // starts its body with a different element. A new maker must keep to that, or it could be
    // handed a name from another family.
    std::string Find(const char* pszPrefix, const char* pszFamily, const std::string& strBody)
    {
        for (size_t i = 0; i < m_arrBodies.size(); ++i)
            if (m_arrBodies[i] == strBody)
                return m_arrNames[i];
        // The number counts styles of all prefixes together, so the names may run T1, P2, L3. It
        // is taken before the body is stored, hence the one added.
        const std::string strName = pszPrefix + std::to_string(m_arrBodies.size() + 1);
        if (*pszFamily != 0)
            m_strXml += "<style:style style:name=\"" + strName + "\" style:family=\"" + pszFamily + "\">" + strBody + "</style:style>\n";
        else
            m_strXml += "<text:list-style style:name=\"" + strName + "\">" + strBody + "</text:list-style>\n";
        m_arrBodies.push_back(strBody);
        m_arrNames.push_back(strName);
        return m_arrNames.back();
    }
    // Bodies and names run in parallel, the same index meaning the same style, so both must grow
    // together.
    std::vector<std::string> m_arrBodies;
    std::vector<std::string> m_arrNames;
    // Definitions in the order they were first asked for; complete only once the last page has
    // been built.
    std::string m_strXml;
};

// Asking for the styles also registers them, so this must run before the style XML is read. A
// paragraph without runs still yields an empty paragraph element and keeps its line.
std::string Paragraph(CStyles& styles, const SampleParagraph& paragraph)
{
    std::string str = "<text:p text:style-name=\"" + styles.Paragraph(paragraph.byAlignment) + "\">";
    for (const SampleRun& run : paragraph.runs)
        str += "<text:span text:style-name=\"" + styles.Run(run) + "\">" + Escaped(run.pszText) + "</text:span>";
    return str + "</text:p>";
}

// The paragraphs, each run of listed paragraphs of one kind in one list, so that numbers count on.
std::string TextBody(CStyles& styles, const SampleText& text, const std::string& strBullet)
{
    std::string str;
    const std::vector<SampleParagraph>& arr = text.paragraphs;
    // The header does not advance i: a plain paragraph steps over itself, and a list steps over
    // all its items.
    for (size_t i = 0; i < arr.size();) {
        if (arr[i].list == SampleList::None) {
            str += Paragraph(styles, arr[i++]);
            continue;
        }
        // The whole list takes its marker colour from the first run of its first paragraph, or
        // black when that paragraph has no runs.
        const COLORREF cr = arr[i].runs.empty() ? 0 : arr[i].runs.front().color;
        str += "<text:list text:style-name=\"" + styles.List(arr[i].list, cr, strBullet) + "\">";
        const SampleList list = arr[i].list;
        // The first pass always succeeds because list was read from this same paragraph, so the
        // outer loop cannot stall. Number, Number, None, Number gives a list of two, a plain
        // paragraph and a second list.
        for (; i < arr.size() && arr[i].list == list; ++i)
            str += "<text:list-item>" + Paragraph(styles, arr[i]) + "</text:list-item>";
        str += "</text:list>";
    }
    return str;
}

// strText goes in as it stands, so it must already be finished XML. An unturned frame is placed by
// its corner, a turned one by a transform that carries the position itself.
std::string Frame(const std::string& strStyle, const RECT& rc, const std::string& strText, double dDegrees = 0)
{
    const double w = rc.right - rc.left;
    const double h = rc.bottom - rc.top;
    std::string strPlace = "svg:width=\"" + Cm(w) + "\" svg:height=\"" + Cm(h) + "\"";
    if (dDegrees == 0) {
        strPlace += " svg:x=\"" + Cm(rc.left) + "\" svg:y=\"" + Cm(rc.top) + "\"";
    } else {
        // Turned clockwise about its centre (the format turns counter-clockwise about the
        // corner, then moves the corner).
        const double a = -dDegrees * M_PI / 180;
        // Finds where the top left corner lands after the turn about the centre. The box at 5600,
        // 4300, sized 3600 by 1100 and turned 10 degrees, has its centre at 7400, 4850 and its
        // corner at about 5723, 3996, written as 14.195cm and 9.911cm.
        const double cx = rc.left + w / 2 - (w / 2 * std::cos(a) + h / 2 * std::sin(a));
        const double cy = rc.top + h / 2 - (-w / 2 * std::sin(a) + h / 2 * std::cos(a));
        char sz[160];
        std::snprintf(sz, sizeof(sz), " draw:transform=\"rotate (%.6f) translate (%s %s)\"", a, Cm(cx).c_str(), Cm(cy).c_str());
        strPlace += sz;
    }
    return "<draw:frame draw:style-name=\"" + strStyle + "\" " + strPlace + "><draw:text-box>" + strText +
           "</draw:text-box></draw:frame>\n";
}

// The names must match the drawing-page styles spelled out in Document. Master, like any value not
// listed, gets the plain white page.
const char* BackgroundStyle(SampleBackground background)
{
    switch (background) {
    case SampleBackground::Gradient: return "dpGradient";
    case SampleBackground::Picture: return "dpPicture";
    case SampleBackground::Tiled: return "dpTiled";
    case SampleBackground::Master: break;
    }
    return "dpPlain";
}

std::string Slide(CStyles& styles, int nSlide, const std::string& strBullet)
{
    // Content comes from the index within the shared slides, while the page name and printed
    // number use the full index, so repeated slides still count on.
    const int nShared = nSlide % kSharedSlides;
    const SampleSlide& slide = GetSampleSlide(nShared);
    // Asked for on every slide, but defined once, as CStyles hands back the same name for the same
    // properties.
    const std::string strPlain = styles.Graphic("draw:stroke=\"none\" draw:fill=\"none\" draw:auto-grow-height=\"false\" "
                                                "draw:textarea-vertical-align=\"top\"");
    std::string str = "<draw:page draw:name=\"Slide" + std::to_string(nSlide + 1) + "\" draw:style-name=\"" +
                      BackgroundStyle(slide.background) + "\" draw:master-page-name=\"Default\">\n";
    // Written ahead of the text frames, so the half-transparent stroke lies beneath the text:
    // later shapes are drawn over earlier ones.
    if (nShared == kInkedSlide) {
        // The stroke's frame is its points' bounds, over which the view box lies: the suite
        // places a polyline's points by their bounds, whatever box they were given in.
        RECT rcBounds = {kHighlighter[0].x, kHighlighter[0].y, kHighlighter[0].x, kHighlighter[0].y};
        std::string strPoints;
        for (const POINT& pt : kHighlighter) {
            strPoints += std::to_string(pt.x) + "," + std::to_string(pt.y) + " ";
            rcBounds = RECT{std::min(rcBounds.left, pt.x), std::min(rcBounds.top, pt.y), std::max(rcBounds.right, pt.x),
                            std::max(rcBounds.bottom, pt.y)};
        }
        const int nWidth = rcBounds.right - rcBounds.left;
        const int nHeight = rcBounds.bottom - rcBounds.top;
        const std::string strInk = styles.Graphic("draw:stroke=\"solid\" svg:stroke-color=\"#fff050\" svg:stroke-width=\"" +
                                                  std::to_string(kHighlighterWidth / 1000.0) + "cm\" svg:stroke-opacity=\"50%\" draw:fill=\"none\"");
        // The view box "1230 2585 5070 20" spans the same area as the frame, so one view unit
        // equals one document unit and the points can stay in page coordinates.
        str += "<draw:polyline draw:style-name=\"" + strInk + "\" svg:x=\"" + Cm(rcBounds.left) + "\" svg:y=\"" +
               Cm(rcBounds.top) + "\" svg:width=\"" + Cm(nWidth) + "\" svg:height=\"" + Cm(nHeight) + "\" svg:viewBox=\"" +
               std::to_string(rcBounds.left) + " " + std::to_string(rcBounds.top) + " " + std::to_string(nWidth) + " " +
               std::to_string(nHeight) + "\" draw:points=\"" + strPoints + "\"/>\n";
    }
    str += Frame(strPlain, GetSampleTitleFrame(), TextBody(styles, slide.title, strBullet));
    str += Frame(strPlain, GetSampleBodyFrame(nShared), TextBody(styles, slide.body, strBullet));
    // The boxes stand in the right half of the page, which a half-width body leaves free.
    if (slide.bHalfWidthBody) {
        for (const FramedBox& box : kBoxes) {
            const std::string strBox = styles.Graphic("draw:stroke=\"solid\" svg:stroke-color=\"" + Colour(box.crLine) +
                                                      "\" svg:stroke-width=\"0.1cm\" draw:fill=\"solid\" draw:fill-color=\"" +
                                                      Colour(box.crFill) + "\" draw:textarea-vertical-align=\"top\"");
            str += Frame(strBox, box.rc, TextBody(styles, SampleText{{{{box.run}, SampleList::None, 1}}}, strBullet), box.dDegrees);
        }
    }
    // The number is written into the field as its present text; a reader that evaluates the field
    // puts in its own page number.
    str += Frame(strPlain, kNumberFrame, "<text:p text:style-name=\"" + styles.Paragraph(2) + "\"><text:page-number>" +
                                             std::to_string(nSlide + 1) + "</text:page-number></text:p>");
    return str + "</draw:page>\n";
}

std::string Document(int nSlides)
{
    // Encoded once for the whole deck. The picture list style carries these bytes, and since its
    // body never varies the document defines that style at most once.
    const std::string strBullet = PictureData(kBulletSide, kBulletSide, 2);
    CStyles styles;
    std::string strPages;
    // Must finish before the header is put together below, because styles.Xml() holds just the
    // styles requested so far.
    for (int i = 0; i < nSlides; ++i)
        strPages += Slide(styles, i, strBullet);
    // A tile keeps the picture's size at 96 dots per inch: 320 pixels are 3413.33 units, or
    // 8.467cm, and 240 pixels are 6.350cm. The floating-point 1024.0 keeps the fraction that
    // integer division would drop.
    const std::string strTile = Cm(kPictureWidth * 1024.0 / kScreenDpi);
    const std::string strTileHeight = Cm(kPictureHeight * 1024.0 / kScreenDpi);
    std::string str =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
        "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">\n"
        "<office:styles>\n"
        "<draw:gradient draw:name=\"Diagonal\" draw:style=\"linear\" draw:start-color=\"#fff4d6\" "
        "draw:end-color=\"#8cbeeb\" draw:start-intensity=\"100%\" draw:end-intensity=\"100%\" draw:angle=\"3150\" "
        "draw:border=\"0%\"/>\n"
        "<draw:fill-image draw:name=\"Hills\"><office:binary-data>" + PictureData(kPictureWidth, kPictureHeight, 0) +
        "</office:binary-data></draw:fill-image>\n"
        "<draw:fill-image draw:name=\"Rings\"><office:binary-data>" + PictureData(kPictureWidth, kPictureHeight, 1) +
        "</office:binary-data></draw:fill-image>\n"
        "</office:styles>\n<office:automatic-styles>\n"
        "<style:page-layout style:name=\"PM1\"><style:page-layout-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" "
        "fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" fo:page-width=\"" + Cm(kPageWidth) + "\" fo:page-height=\"" +
        Cm(kPageHeight) + "\" style:print-orientation=\"landscape\"/></style:page-layout>\n"
        "<style:style style:name=\"dpPlain\" style:family=\"drawing-page\"><style:drawing-page-properties "
        "draw:background-size=\"full\" draw:fill=\"solid\" draw:fill-color=\"#ffffff\"/></style:style>\n"
        "<style:style style:name=\"dpGradient\" style:family=\"drawing-page\"><style:drawing-page-properties "
        "draw:background-size=\"full\" draw:fill=\"gradient\" draw:fill-gradient-name=\"Diagonal\"/></style:style>\n"
        "<style:style style:name=\"dpPicture\" style:family=\"drawing-page\"><style:drawing-page-properties "
        "draw:background-size=\"full\" draw:fill=\"bitmap\" draw:fill-image-name=\"Hills\" style:repeat=\"stretch\"/>"
        "</style:style>\n"
        "<style:style style:name=\"dpTiled\" style:family=\"drawing-page\"><style:drawing-page-properties "
        "draw:background-size=\"full\" draw:fill=\"bitmap\" draw:fill-image-name=\"Rings\" style:repeat=\"repeat\" "
        "draw:fill-image-width=\"" + strTile + "\" draw:fill-image-height=\"" + strTileHeight + "\"/></style:style>\n" +
        styles.Xml() +
        "</office:automatic-styles>\n"
        "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\" "
        "draw:style-name=\"dpPlain\"/></office:master-styles>\n"
        "<office:body><office:presentation>\n" + strPages +
        "</office:presentation></office:body></office:document>\n";
    return str;
}

} // namespace flatdeck

int main(int argc, char** argv)
{
    // A wrong number of arguments becomes a count of 0 and so ends in the same usage message as a
    // refused count, with exit status 2.
    const int nSlides = argc == 3 ? flatdeck::SlideCountOf(argv[2]) : 0;
    if (nSlides < 1) {
        std::cerr << "usage: " << argv[0] << " PATH SLIDES (1 to " << flatdeck::kMaxSlides << ")\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << flatdeck::Document(nSlides);
    // Closed before the check so that a failure in flushing the last bytes counts as well. A file
    // that could not be opened also ends here, since the stream stays failed through the writing.
    file.close();
    if (!file) {
        std::cerr << argv[0] << ": " << argv[1] << " could not be written\n";
        return 1;
    }
    return 0;
}
