// Writes the seed corpora of the 3-D graph fuzz targets into the two folders given: the sample
// coordinate system in both stored forms (the form byte first), and the formulas of the
// surface language's own cases, one per file, and the sample slide's 3-D graph in its stream and
// journal forms.

#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "fuzz/Graph3DFuzzSupport.h"
#include "fuzz/TextFuzzSupport.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "samples/SampleDeckGraph3D.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeGraph3DSeeds <coordinate folder> <formula folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    {
        CCoordinate3D coordinate(nullptr);
        BuildFuzzCoordinate(coordinate);
        WriteTextSeed(argv[1], "stream", kCoordinateFuzzStream, WriteCoordinateForm(coordinate, kCoordinateFuzzStream));
        WriteTextSeed(argv[1], "archive", kCoordinateFuzzArchive,
                      WriteCoordinateForm(coordinate, kCoordinateFuzzArchive));
        CCoordinate3D empty(nullptr);
        WriteTextSeed(argv[1], "empty", kCoordinateFuzzStream, WriteCoordinateForm(empty, kCoordinateFuzzStream));
        // The sample slide's graph.
        // The sample slide's graph, on the small grid of the seeds above, so that an input's
        // surfaces are computed again quickly.
        CGPGraphic3DIF graph;
        if (!BuildSampleGraph3DShape(graph) || graph.GetCoordinate()->GetCount() != 1)
            return 1;
        graph.GetCoordinate()->GetAt(0)->SetGridSize(6, 6);
        WriteTextSeed(argv[1], "graph-stream", kGraphFuzzStream, WriteGraphForm(graph, kGraphFuzzStream));
        WriteTextSeed(argv[1], "graph-undo", kGraphFuzzUndo, WriteGraphForm(graph, kGraphFuzzUndo));
    }
    const char* const kFormulas[] = {
        "sin(x)*cos(y)", "-x^2", "2^3^2", "x*(-1)", "log10(x)+ln(y)", "sqrt(abs(x-y))", "asin(x/3)+acos(y/3)",
        "exp(x)/(y-1)", "Pi*x", "(-8)^(1/3)", "1.2.3", "sin x", "((x)", "x)", "2(x)", "tanh(sinh(cosh(x)))",
    };
    int n = 0;
    for (const char* pszFormula : kFormulas) {
        std::ofstream out(std::string(argv[2]) + "/formula-" + std::to_string(n++), std::ios::binary);
        out << pszFormula;
    }
    return 0;
}
