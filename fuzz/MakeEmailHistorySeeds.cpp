// Writes the seed corpus of the e-mail history fuzz target. Usage: MakeEmailHistorySeeds <output folder>.

#include "fuzz/FuzzSetup.h"
#include "fuzz/EmailHistoryFuzzSupport.h"
#include "fuzz/ReaderFuzzSupport.h"

int main(int argc, char** argv)
{
    PrepareFuzzEnvironment();
    return WriteSeedFolder(argc, argv, "MakeEmailHistorySeeds", MakeEmailHistorySeeds());
}
