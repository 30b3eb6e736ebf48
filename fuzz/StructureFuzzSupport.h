#pragma once
// What the chemical structure readers' fuzz targets and their seed makers share: the forms a
// structure is read in (the object stream, a clipboard copy, undo and redo states of each
// journal kind, the user's structure file), the structure a state is read into, the journal
// stream a state is put in, and the check of a read structure's links.

#include <vector>

#include "platform/base/WinTypes.h"

class CCDCollect;
class CEasyFile;
class CQLDoc;

enum StructureFuzzForm : BYTE {
    kStructureFuzzStream = 0,
    kStructureFuzzClipboard = 1,
    kStructureFuzzUndo = 2,
    kStructureFuzzRedo = 3,
    kStructureFuzzElementList = 4,
    kStructureFuzzFormCount = 5,
};

// The journal kinds a structure stores undo and redo states of.
inline constexpr int kStructureUndoKinds[] = {10, 11, 14, 15};
inline constexpr int kStructureRedoKinds[] = {2, 9, 11, 14, 15};

// The document the structures belong to, with a slide and a journal, made once.
CQLDoc& StructureFuzzDocument();
// A structure of the document holding a benzene ring, a chain of stereo bonds with brackets
// and a dotted atom, and two crossing bonds with 3-D display on; the caller destroys it.
CCDCollect* NewSeededStructure();
// An empty structure of the document; the caller destroys it.
CCDCollect* NewEmptyStructure();
// The journal's stream a state of the form is written to and read from, emptied.
CEasyFile* EmptyStateFile(BYTE byForm);
// The bytes of the file from its start.
std::vector<BYTE> FileBytes(CEasyFile* pFile);
// Every link of every element, and every selected element, points into the structure (or is
// null); a link that does not traps.
void CheckStructureLinks(CCDCollect* pStructure);
