// Binds the table, its cells and their texts to their type ids.

#include "framework/TypeRegistration.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableCollect.h"

BIND_OBJECT_TYPE(CTableCollect);
BIND_OBJECT_TYPE(CTableCell);
BIND_OBJECT_TYPE(CTableCellText);
