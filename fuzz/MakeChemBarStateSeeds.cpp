// Writes the seed corpus of the chemistry bar state fuzz target. Usage: MakeChemBarStateSeeds
// <output folder>.

#include "fuzz/ChemBarStateFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    return WriteSeedFolder(argc, argv, "MakeChemBarStateSeeds", MakeChemBarStateSeeds());
}
