// Writes the seed corpus of the list-style fuzz target. Usage: MakeListStyleSeeds <output folder>.

#include "fuzz/FuzzSetup.h"
#include "fuzz/ListStyleFuzzSupport.h"
#include "fuzz/ReaderFuzzSupport.h"

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    return WriteSeedFolder(argc, argv, "MakeListStyleSeeds", MakeListStyleSeeds());
}
