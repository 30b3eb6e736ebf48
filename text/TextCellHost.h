#pragma once
// What a text frame asks of the table cell that hosts it. The tables stand above the text
// engine, so the cell answers through this interface; a frame whose parent is no cell takes
// the plain frame's road.

#include "platform/base/WinTypes.h"

class CDocObject;

class CTextCellHost {
public:
    virtual ~CTextCellHost() = default;
    // The content of the hosted text changed: the cell relays out its table when the text's
    // height changed, and otherwise only repaints itself.
    virtual void OnTextSizeChanged() = 0;
    // Whether the cell is cut into areas (a table spread over several places).
    virtual BOOL HasAreas() const = 0;
    // How far row nRow of the hosted text moves down from where its own layout puts it: 0
    // unless the cell is cut into areas.
    virtual int GetRowShift(int /*nRow*/) const { return 0; }
};

// The cell that hosts a text frame, found from the frame's parent; null for any other parent.
CTextCellHost* GetTextCellHost(CDocObject* pParent);
