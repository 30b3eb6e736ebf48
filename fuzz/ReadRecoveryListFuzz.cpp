// Feeds arbitrary bytes to the recovery list's reader. A list is either read whole, every
// record naming a recovery copy and written back to the same records, or refused; nothing on
// disk is touched.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "app/RecoveryList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    std::vector<RECOVERYRECORD> arrRecords;
    if (!ParseRecoveryList(pData, nSize, arrRecords)) {
        if (!arrRecords.empty())
            std::abort(); // a refused list gives no records
        return 0;
    }
    for (const RECOVERYRECORD& record : arrRecords)
        if (!IsRecoveryCopyPath(record.strCopyPath) || record.strDocumentPath.GetLength() >= kRecoveryPathChars)
            std::abort();
    const std::vector<BYTE> arrWritten = FormatRecoveryList(arrRecords);
    std::vector<RECOVERYRECORD> arrAgain;
    if (!ParseRecoveryList(arrWritten.data(), arrWritten.size(), arrAgain) || arrAgain.size() != arrRecords.size())
        std::abort();
    for (size_t i = 0; i < arrRecords.size(); ++i)
        if (arrAgain[i].strDocumentPath != arrRecords[i].strDocumentPath ||
            arrAgain[i].strCopyPath != arrRecords[i].strCopyPath || arrAgain[i].wFlag != arrRecords[i].wFlag)
            std::abort();
    return 0;
}
