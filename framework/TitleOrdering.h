#pragma once

#include "framework/SqlMarkers.h"

#include <string>

class TDataSource;

// Orders the query behind a grid's data source by rewriting its text and opening it again,
// under the hourglass cursor (the normal cursor comes back on every path). `rewrite` is one
// of the marker rewrites of the windows (sql_markers::ApplyListOrder, ApplyEditorOrder).
//
// Changing the text closes the query; its parameters keep their values (the rewrite touches
// no parameter). When the new text fails to open, the query stays closed holding it and the
// error goes on. A source without a query behind it raises EInvalidOperation and changes
// nothing.
void ReorderByTitle(TDataSource* source, std::string orderLine, void (*rewrite)(sql_markers::Lines&, std::string));
