#include "program/ProgramOptions.h"

#include <charconv>
#include <cstring>

namespace {

// "WIDTHxHEIGHT", each side 1..kMaxRenderSide.
bool ParseSize(const std::string& strValue, int* pWidth, int* pHeight)
{
    const size_t nCross = strValue.find('x');
    if (nCross == std::string::npos)
        return false;
    const char* pBegin = strValue.data();
    const char* pEnd = pBegin + strValue.size();
    int nWidth = 0;
    int nHeight = 0;
    const auto width = std::from_chars(pBegin, pBegin + nCross, nWidth);
    const auto height = std::from_chars(pBegin + nCross + 1, pEnd, nHeight);
    if (width.ec != std::errc() || width.ptr != pBegin + nCross || height.ec != std::errc() || height.ptr != pEnd)
        return false;
    if (nWidth < 1 || nHeight < 1 || nWidth > kMaxRenderSide || nHeight > kMaxRenderSide)
        return false;
    *pWidth = nWidth;
    *pHeight = nHeight;
    return true;
}

// A count of 1..nMax.
bool ParseCount(const std::string& strValue, int nMax, int* pCount)
{
    int nCount = 0;
    const char* pEnd = strValue.data() + strValue.size();
    const auto result = std::from_chars(strValue.data(), pEnd, nCount);
    if (result.ec != std::errc() || result.ptr != pEnd || nCount < 1 || nCount > nMax)
        return false;
    *pCount = nCount;
    return true;
}

ProgramArguments BadUsage(std::string strError)
{
    ProgramArguments args;
    args.mode = ProgramMode::BadUsage;
    args.strError = std::move(strError);
    return args;
}

// The show of one document; the render's size and folder stand for the show's screen and
// frames.
ProgramArguments ShowArguments(ProgramArguments args, bool bRender, bool bSize, bool bOut,
                               std::vector<std::string> arrDocuments)
{
    if (bRender)
        return BadUsage("--show and --render go alone");
    if (args.render.bNotes || args.render.bMasters || !args.editor.strScreenshot.empty())
        return BadUsage("--notes, --masters and --screenshot do not go with --show");
    if (arrDocuments.size() != 1)
        return BadUsage("--show plays one document");
    args.mode = ProgramMode::Show;
    args.show.strDocument = arrDocuments.front();
    args.show.nJobs = args.render.nJobs;
    if (bSize) {
        args.show.nScreenWidth = args.render.nWidth;
        args.show.nScreenHeight = args.render.nHeight;
    }
    if (bOut)
        args.show.strOutFolder = args.render.strOutFolder;
    return args;
}

} // namespace

ProgramArguments ParseProgramArguments(int argc, const char* const* argv)
{
    ProgramArguments args;
    bool bRender = false;
    bool bShow = false;
    bool bSlides = false;
    bool bSize = false;
    bool bOut = false;
    bool bJobs = false;
    bool bOptionsEnded = false;
    std::vector<std::string> arrDocuments;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i] != nullptr ? argv[i] : "";
        if (bOptionsEnded || strArg.empty() || strArg[0] != '-' || strArg == "-") {
            arrDocuments.push_back(strArg);
            continue;
        }
        if (strArg == "--") {
            bOptionsEnded = true;
        } else if (strArg == "--help" || strArg == "-h") {
            args.mode = ProgramMode::Help;
            return args;
        } else if (strArg == "--render") {
            bRender = true;
        } else if (strArg == "--show") {
            bShow = true;
        } else if (strArg == "--slides") {
            if (i + 1 >= argc || argv[i + 1] == nullptr || !ParseCount(argv[i + 1], kMaxShowSlides, &args.show.nSlides))
                return BadUsage("--slides takes a count of 1 to " + std::to_string(kMaxShowSlides));
            bSlides = true;
            ++i;
        } else if (strArg == "--jobs") {
            if (i + 1 >= argc || argv[i + 1] == nullptr || !ParseCount(argv[i + 1], kMaxPictureJobs, &args.render.nJobs))
                return BadUsage("--jobs takes a count of 1 to " + std::to_string(kMaxPictureJobs));
            bJobs = true;
            ++i;
        } else if (strArg == "--notes") {
            args.render.bNotes = true;
        } else if (strArg == "--masters") {
            args.render.bMasters = true;
        } else if (strArg == "--size" || strArg == "--out" || strArg == "--screenshot") {
            if (i + 1 >= argc || argv[i + 1] == nullptr)
                return BadUsage(strArg + " needs a value");
            const std::string strValue = argv[++i];
            if (strArg == "--out" || strArg == "--screenshot") {
                if (strValue.empty())
                    return BadUsage(strArg + " needs a path");
                (strArg == "--out" ? args.render.strOutFolder : args.editor.strScreenshot) = strValue;
                bOut = bOut || strArg == "--out";
            } else if (!ParseSize(strValue, &args.render.nWidth, &args.render.nHeight)) {
                return BadUsage("--size takes WIDTHxHEIGHT, each side 1 to " + std::to_string(kMaxRenderSide));
            } else {
                bSize = true;
            }
        } else {
            return BadUsage("unknown option " + strArg);
        }
    }
    if (bShow)
        return ShowArguments(args, bRender, bSize, bOut, std::move(arrDocuments));
    if (bSlides)
        return BadUsage("--slides goes with --show");
    if (bJobs && !bRender)
        return BadUsage("--jobs goes with --render or --show");
    const bool bRenderOption = args.render.bNotes || args.render.bMasters;
    if (!bRender && bRenderOption)
        return BadUsage("--notes and --masters go with --render");
    if (bRender && !args.editor.strScreenshot.empty())
        return BadUsage("--screenshot goes with the editor, not with --render");
    if (bRender && arrDocuments.empty())
        return BadUsage("--render needs at least one document");
    // The editor takes one document on its command line, as a shell open does.
    if (!bRender && arrDocuments.size() > 1)
        return BadUsage("the editor opens one document at a time; --render takes several");
    args.mode = bRender ? ProgramMode::Render : ProgramMode::Editor;
    if (!bRender && !arrDocuments.empty())
        args.editor.strDocument = arrDocuments.front();
    args.render.arrDocuments = std::move(arrDocuments);
    return args;
}

std::string GetProgramUsage(const char* pszProgram)
{
    const std::string strProgram = pszProgram != nullptr && *pszProgram != 0 ? pszProgram : "Lumora";
    return "Usage:\n"
           "  " + strProgram + " [--screenshot FILE] [DOCUMENT]\n"
           "      Opens the editor, on DOCUMENT when given (a new document otherwise).\n"
           "      --screenshot  writes the main window as a PNG picture to FILE once it is\n"
           "                    shown, then ends (exit code 1 when it could not be written)\n"
           "  " + strProgram + " --render [--size WIDTHxHEIGHT] [--notes] [--masters] [--out FOLDER] [--jobs N]\n"
           "          DOCUMENT...\n"
           "      Opens each document without a window and writes every slide as a PNG picture,\n"
           "      FOLDER/<document>-<n>.png, n counting from 1; prints each path it wrote.\n"
           "      --size     the picture's size in pixels (default 1024x768); the page is fitted\n"
           "                 into it and centred\n"
           "      --notes    also writes the notes pages, FOLDER/<document>-notes-<n>.png\n"
           "      --masters  also writes the slide masters, FOLDER/<document>-master-<n>.png\n"
           "      --out      the folder the pictures go to (default out), made when missing\n"
           "      --jobs     the threads that encode and write the pictures while the next page\n"
           "                 is drawn (default: one a processor)\n"
           "      A document that cannot be opened is reported with the program's message on\n"
           "      standard error; the exit code is then 1, and 0 when every page was written.\n"
           "  " + strProgram + " --show [--size WIDTHxHEIGHT] [--slides N] [--out FOLDER] [--jobs N] DOCUMENT\n"
           "      Plays the slide show of DOCUMENT full screen on the display. Without a display\n"
           "      the show runs on a clock of its own, 15 ms a tick, with a click whenever it\n"
           "      waits for one, and every frame it shows is written as a PNG picture,\n"
           "      FOLDER/<document>-show-<slide>-<frame>.png (the end frame: -show-end-<frame>),\n"
           "      slides and frames counting from 1; prints each path it wrote.\n"
           "      --size     the screen the show fills, in pixels (default 1024x768)\n"
           "      --slides   plays the first N slides only\n"
           "      --out      the folder the pictures go to (default out), made when missing\n"
           "      --jobs     the threads that encode and write the frames (default: one a\n"
           "                 processor)\n"
           "  " + strProgram + " --help\n"
           "      Shows this text.\n"
           "\n"
           "Without a display the program runs on its headless host; LUMORA_HOST=sdl with DISPLAY\n"
           "set opens the editor's window (or the show) on the display.\n";
}
