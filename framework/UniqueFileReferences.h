#pragma once
// What holds references that a save writes into the embedded-file store without their files
// being entries yet (the picture bullets of the document tables): the store asks it to add
// them before a save prepares its marks.

class CUniqueFileArray;

class CUniqueFileReferences {
public:
    virtual ~CUniqueFileReferences() = default;
    virtual void AddReferencedFiles(CUniqueFileArray& files) = 0;
};
