#pragma once
// What a group asks of the object that takes over an old function graph (stored type 28000):
// the group creates the object of the new type and lets it read the old record.

#include "platform/base/WinTypes.h"

class CEasyFile;

class CLegacyGraphReader {
public:
    virtual ~CLegacyGraphReader() = default;
    // Reads the old record from the stream; FALSE when it could not be read.
    virtual BOOL LoadLegacyGraph(CEasyFile* pFile) = 0;
};
