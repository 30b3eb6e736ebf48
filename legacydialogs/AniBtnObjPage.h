#pragma once
// The object page of the animation-button sheet: the object's label with its font and colours,
// its visibility, and the parent and child objects the host offers, one of which the user may
// pick to edit that object instead.

#include <vector>

#include "app/ColourPicker.h"
#include "legacydialogs/AniBtnPage.h"

constexpr UINT kAniBtnObjTemplate = 212;

class CAniBtnObjPage : public CAniBtnPage {
public:
    CAniBtnObjPage();
    ~CAniBtnObjPage() override;

    // The host's objects for the parent (1301) and child (1302) lists, in the order it gave them.
    void AddParent(void* pObject, const WCHAR* pszName);
    void AddChild(void* pObject, const WCHAR* pszName);
    void ClearObjects();
    int GetParentCount() const { return static_cast<int>(m_arrParents.size()); }
    int GetChildCount() const { return static_cast<int>(m_arrChildren.size()); }
    // The page pUser names, when it is an object page alive now.
    static CAniBtnObjPage* FromUser(void* pUser);

    // Shows the sheet's working copy; again after every object switch.
    void Fill();
    BOOL OnInitDialog() override;

protected:
    void OnLabelLeft();
    void OnFlagClicked(UINT nID);
    void OnColourChosen();
    void OnFontClicked();
    void OnParentChosen();
    void OnChildChosen();
    DECLARE_MESSAGE_MAP()

private:
    struct HostObject {
        void* pObject = nullptr;
        CString strName;
    };
    void SetUpColourButton(COLORREF crObject);
    void FillList(UINT nID, const std::vector<HostObject>& arrObjects);
    void Choose(const std::vector<HostObject>& arrObjects, UINT nID);

    CColourPicker m_colourButton;  // control 1001
    std::vector<HostObject> m_arrParents;
    std::vector<HostObject> m_arrChildren;
};

// The library's PFNADDOBJECT functions for the two lists: pUser is the object page. A null
// name is added as an empty one; 0 and nothing added for a user that is no object page.
int AddParentObject(void* pObject, const WCHAR* pszName, void* pUser);
int AddChildObject(void* pObject, const WCHAR* pszName, void* pUser);
