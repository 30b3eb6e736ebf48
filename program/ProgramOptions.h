#pragma once
// The program's command line: the editor with the documents to open, the headless render of
// every page of the documents given, the show of a document, or the usage text.

#include <string>
#include <vector>

enum class ProgramMode { Editor, Render, Show, Help, BadUsage };

struct RenderOptions {
    // The picture of each page, in pixels; the page is fitted into it and centred.
    int nWidth = 1024;
    int nHeight = 768;
    // Also the notes pages, and the slide masters.
    bool bNotes = false;
    bool bMasters = false;
    std::string strOutFolder = "out";
    std::vector<std::string> arrDocuments;
    // The threads that encode and write the pictures; 0: as many as the machine's processors.
    int nJobs = 0;
};

struct ShowOptions {
    std::string strDocument;
    // Without a display: the screen the show fills, where every frame goes, and how many
    // slides play (0: all of them).
    int nScreenWidth = 1024;
    int nScreenHeight = 768;
    std::string strOutFolder = "out";
    int nSlides = 0;
    // The threads that encode and write the frames; 0: as many as the machine's processors.
    int nJobs = 0;
};

struct EditorOptions {
    // The document to open; empty for a new one.
    std::string strDocument;
    // When set, the main window is written there as a PNG once it is shown, and the program
    // ends.
    std::string strScreenshot;
};

struct ProgramArguments {
    ProgramMode mode = ProgramMode::Editor;
    EditorOptions editor;
    RenderOptions render;
    ShowOptions show;
    // What was wrong with the command line, for BadUsage.
    std::string strError;
};

constexpr int kMaxRenderSide = 8192;
constexpr int kMaxShowSlides = 10000;
constexpr int kMaxPictureJobs = 256;
// The exit code of a command line the program does not understand.
constexpr int kBadUsageExitCode = 2;

ProgramArguments ParseProgramArguments(int argc, const char* const* argv);
// The usage text of --help.
std::string GetProgramUsage(const char* pszProgram);
