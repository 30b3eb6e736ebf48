#pragma once
// The editing view's graphic library commands: add the selected object to the library as an
// item file (34036), import an item or a picture into the page (34035) and open the library's
// manager (34034); and the item file these write.

#include <vector>

#include "platform/base/WinTypes.h"

class CDocData;
class CString;
class CDrawableObj;
class CQLView;
class CViewCommandFamilyHandler;

constexpr UINT ID_LIBRARY_MANAGE = 34034;
constexpr UINT ID_LIBRARY_IMPORT = 34035;
constexpr UINT ID_LIBRARY_ADD = 34036;
// The picture creation command and its geometry element.
constexpr UINT ID_CREATE_PICTURE = 33179;
constexpr WORD kTypeIdPgPicture = 11020;

// The kinds that can become library items: groups, geometry boards, chemical structures,
// legacy graphs and text boxes.
BOOL CanAddToGraphicLibrary(const CDrawableObj* pObject);
// The item file of the object around its picture (an enhanced metafile): the picture with its
// head scrambled, the tag, the information block and the object's data with the tables it
// refers to. FALSE when the object cannot write itself.
[[nodiscard]] BOOL BuildLibraryItem(CDrawableObj* pObject, CDocData* pDocData, const std::vector<BYTE>& arrPicture,
                                    std::vector<BYTE>* pItem);
// Steps of the add command after the file dialog: FALSE (nothing written) when the picture
// cannot be recorded or the file cannot be written.
[[nodiscard]] BOOL AddObjectToGraphicLibrary(CQLView* pView, CDrawableObj* pObject, LPCWSTR pszItemPath);
// Arms the creation for a picture or an item file by its extension, or shows why it cannot;
// bCancelFirst and bCheckExists are the picture import's first two steps.
void ImportLibraryFile(CQLView* pView, LPCWSTR pszPath, BOOL bCancelFirst, BOOL bCheckExists);
inline void ImportFileByPath(CQLView* pView, LPCWSTR pszPath)
{
    ImportLibraryFile(pView, pszPath, /*bCancelFirst=*/TRUE, /*bCheckExists=*/TRUE);
}
// Whether the path names a picture the page takes ("bmp", "jpg", ... "emf", without case).
BOOL IsLibraryPictureFile(LPCWSTR pszPath);
// Whether it names a library item ("qvh", "lqh", "kvh").
BOOL IsLibraryItemFile(LPCWSTR pszPath);

// The handler of the view's graphic library family; registered at start.
CViewCommandFamilyHandler* GetGraphicLibraryCommands();

// What the commands need of the library's dialogs: the open and save dialogs in the library
// folder and the manager dialog. The default shows the real dialogs.
class CGraphicLibraryDialogs {
public:
    virtual ~CGraphicLibraryDialogs() = default;
    // The chosen path, or FALSE when cancelled.
    virtual BOOL AskItemPath(CQLView* pView, BOOL bOpen, CString* pstrPath);
    virtual void RunManager(CQLView* pView);
};
CGraphicLibraryDialogs* GetGraphicLibraryDialogs();
// Null restores the default.
void SetGraphicLibraryDialogs(CGraphicLibraryDialogs* pDialogs);
