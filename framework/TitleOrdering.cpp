/*
 * Copies the grid query's text lines, lets `rewrite` change the copy, assigns it back and reopens
 * the query, restoring the parameter values copied beforehand.
 */
#include "framework/TitleOrdering.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/ui/HourglassCursor.h"

void ReorderByTitle(TDataSource* source, std::string orderLine, void (*rewrite)(sql_markers::Lines&, std::string))
{
    HourglassCursor hourglass;
    auto* query = dynamic_cast<TQuery*>(source ? source->DataSet() : nullptr);
    if (!query) throw EInvalidOperation("The grid shows no query to order");
    sql_markers::Lines lines = query->SQL().Lines();
    rewrite(lines, std::move(orderLine));
    // Copied before Assign so that AssignValues can put them back afterwards.
    const TParams kept = query->Params();
    query->SQL().Assign(lines);
    query->Params().AssignValues(kept);
    query->Open();
}
