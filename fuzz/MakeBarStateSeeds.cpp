// Writes the seed corpus of the bar state fuzz target. Usage: MakeBarStateSeeds <output folder>.

#include "fuzz/BarStateFuzzSupport.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "fuzz/FuzzSetup.h"

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    return WriteSeedFolder(argc, argv, "MakeBarStateSeeds", MakeBarStateSeeds());
}
