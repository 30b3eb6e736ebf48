// Writes the seed corpus of the animation fuzz target. Usage: MakeAnimationSeeds <output folder>.

#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "fuzz/FuzzSetup.h"

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    return WriteSeedFolder(argc, argv, "MakeAnimationSeeds", MakeAnimationSeeds());
}
