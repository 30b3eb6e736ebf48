#pragma once
// The creation tool: the tool that draws a new object of the kind a creation command armed.
// FIXME: its input, feedback and the creation of the armed object come with the creation
// tool's own work; until then it is a tool that takes no input and draws nothing, and the view
// only holds it and makes it current.

#include "view/ObjectTool.h"

class CObjCreateTool : public CObjectTool {
    DECLARE_DYNAMIC(CObjCreateTool)
public:
    CObjCreateTool() = default;
    ~CObjCreateTool() override = default;
};
