#pragma once
// CDocManager: the application's document templates and the commands on documents that no
// single document answers: new (one template makes it at once; several would ask which),
// open (the file dialog, then the template whose type matches; an open document is
// activated instead of opened twice), saving all and closing all.

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();  // deletes the templates
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The manager owns the template from here on.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocumentCount() const;

    virtual void OnFileNew();
    virtual void OnFileOpen();
    // Shows the open or save dialog with every template's filter and all files; fileName is
    // the proposed name in and the chosen path out.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // Activates the document already open under that path, else opens it with the best
    // matching template. Null when it cannot be opened.
    virtual CDocument* OpenDocumentFile(LPCWSTR pszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

protected:
    std::vector<std::unique_ptr<CDocTemplate>> m_arrTemplates;
};
