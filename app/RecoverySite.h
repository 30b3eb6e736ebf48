#pragma once
// What auto-save and recovery need of a document and of the application's document road.
// The document class and the application implement these; auto-save never reaches further.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CMemFile;

class CRecoveryDocument {
public:
    virtual ~CRecoveryDocument() = default;

    virtual CString GetPathName() const = 0;
    virtual CString GetTitle() const = 0;
    virtual BOOL IsModified() = 0;
    virtual void SetModifiedFlag(BOOL bModified) = 0;
    // A recovered document was opened from a recovery copy; it has no copy of its own.
    virtual BOOL IsRecovered() const = 0;
    // The copy it was opened from becomes its previous path name.
    virtual void SetRecovered(BOOL bRecovered, LPCWSTR pszPreviousPath) = 0;
    virtual CString GetPreviousPathName() const = 0;
    virtual CString GetRecoveryCopyPath() const = 0;
    virtual void SetRecoveryCopyPath(LPCWSTR pszCopyPath) = 0;
    // The path name, kept out of the recent-file list.
    virtual void SetRecoveredPathName(LPCWSTR pszPathName) = 0;
    // Writes the document as a save writes it, with the file header or without.
    virtual void WriteDocumentImage(CMemFile& file, BOOL bWithHeader) = 0;
};

class CRecoveryHost {
public:
    virtual ~CRecoveryHost() = default;
    // Opens a recovery copy as a document through the application; null when it fails.
    virtual CRecoveryDocument* OpenRecoveryCopy(LPCWSTR pszCopyPath) = 0;
};
