#pragma once
// Auto-save and recovery: while auto-save is on, every open document has a recovery copy
// beside it ("~qx*.lmd", mode 0600), rewritten on the main frame's timer whenever the document
// has unsaved changes; the recovery list records which copy belongs to which document. At the
// next start the copies with changes are reopened as modified documents.

#include "app/RecoveryList.h"

class CRecoveryDocument;
class CRecoveryHost;
class CWinAppProfile;

constexpr UINT kIdsRecoveredSuffix = 34060;
constexpr UINT kIdsRecoveryCopyNotWritten = 34080;
constexpr UINT kAutoSaveTimerId = 111;
constexpr int kDefaultAutoSaveMinutes = 10;
constexpr int kMaxAutoSaveMinutes = 120;
constexpr int kMillisecondsPerMinute = 60000;

struct AUTOSAVESETTINGS {
    BOOL bBackup = FALSE;
    BOOL bEnabled = FALSE;
    int nIntervalMs = kDefaultAutoSaveMinutes * kMillisecondsPerMinute;
};

// Below 1 becomes 10, above 120 becomes 120.
int ClampAutoSaveMinutes(int nMinutes);
// "Settings" / "EnableAutoSaveBackup", "EnableAutoSaveFile" and "AutoSaveTimeInterval" (minutes,
// written back corrected).
AUTOSAVESETTINGS ReadAutoSaveSettings(CWinAppProfile& profile);

// CQLApp owns one, reads the settings at start-up and reopens the copies with itself as the
// CRecoveryHost; CQLDoc is the CRecoveryDocument and calls the save and close hooks.
// The main frame's timer 111 calls AutoSaveDocument for every document.
class CAutoSave {
public:
    CAutoSave() = default;
    CAutoSave(const CAutoSave&) = delete;
    CAutoSave& operator=(const CAutoSave&) = delete;

    CRecoveryList& GetRecoveryList() { return m_list; }
    void ApplySettings(const AUTOSAVESETTINGS& settings);
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    int GetInterval() const { return m_nIntervalMs; }
    void SetInterval(int nIntervalMs) { m_nIntervalMs = nIntervalMs; }
    BOOL IsBackupOnSave() const { return m_bBackup; }
    // 1 only while ReopenRecoveryCopies runs.
    BOOL IsRecovering() const { return m_bRecovering; }

    // A fresh empty copy beside the document and its record (flag 1); nothing while auto-save
    // is off or copies are being reopened. The document's recovered state ends.
    void PrepareRecoveryCopy(CRecoveryDocument& document);
    // The timer's work for one document: a modified one is written into its copy (flag 1), an
    // unmodified one gets flag 0. Failures leave the document and the list as they were.
    void AutoSaveDocument(CRecoveryDocument& document);
    // A session that ends without asking: a modified document is written into its copy and
    // listed as one to recover, whether auto-save is on or not (a copy is made when it has
    // none). FALSE when the copy could not be written, which goes to standard error: nobody
    // is there to answer a box.
    BOOL KeepForRecovery(CRecoveryDocument& document);
    // Start-up: reopens the copies that hold changes, deletes the rest, empties the list first.
    // Returns the number of documents reopened.
    int ReopenRecoveryCopies(CRecoveryHost& host);
    // After a successful save: the copy's flag becomes 0; the copy is replaced by a fresh one
    // when the path changed or the document was recovered.
    void OnDocumentSaved(CRecoveryDocument& document, BOOL bPathChanged);
    // Closing: a recovered document leaves its source copy listed with flag 0, so that it goes
    // at exit; any other document deletes its copy with its record.
    void OnDocumentClosed(CRecoveryDocument& document);

private:
    // Writes a modified document into its copy and flags it. A failure tells the user once
    // while failures last (the next timer tries again), or only standard error while the
    // session ends.
    enum class FailureReport { OnceToTheUser, StandardError };
    BOOL WriteModifiedDocument(CRecoveryDocument& document, const CString& strCopyPath, FailureReport report);

    CRecoveryList m_list;
    // Set once the user was told that a copy could not be written; a write that works again
    // clears it.
    BOOL m_bToldWriteFailure = FALSE;
    BOOL m_bEnabled = FALSE;
    BOOL m_bBackup = FALSE;
    BOOL m_bRecovering = FALSE;
    int m_nIntervalMs = kDefaultAutoSaveMinutes * kMillisecondsPerMinute;
};
