#pragma once
// What a library that carries the custom shows dialogs gives them: both templates, the id of
// each control and the texts of new and copied shows. A button id of 0 has no action.

#include "platform/base/WinTypes.h"

class CDialogTemplate;

struct SCustomShowsLayout {
    // Null: the template of the id from the current resources.
    const CDialogTemplate* pListTemplate = nullptr;
    UINT nListTemplateId = 0;
    UINT nList, nNew, nEdit, nDelete, nCopy, nPlay;
    const CDialogTemplate* pDefinitionTemplate = nullptr;
    UINT nDefinitionTemplateId = 0;
    UINT nDefName, nDefPresentationSlides, nDefShowSlides, nDefAdd, nDefRemove;
    UINT nDefMoveUp = 0, nDefMoveDown = 0;
    // A new show's name is this text and its number; a copy's this text and the name copied.
    UINT nNewNameString, nCopyPrefixString;
};

// The main program's dialogs: templates 537 and 538 with their ids and texts.
const SCustomShowsLayout& ProgramCustomShowsLayout();
