/*
 * Writes one cached record change by running the chosen statement in a temporary TQuery on the
 * owning query's database. The parameters are filled from the record's new or old field values.
 * Assigning the lines makes the temporary query list its markers, which are then matched to fields
 * by name.
 */
#include "platform/data/TUpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/SqlScanner.h"
#include "platform/data/TQuery.h"

TUpdateSQL::~TUpdateSQL()
{
    // Goes through SetUpdateObject, so the query's pointer to this object is cleared as well.
    if (dataSet_ != nullptr) dataSet_->SetUpdateObject(nullptr);
}

bool TUpdateSQL::Writes(TUpdateKind kind) const
{
    return !SqlScanner::IsBlank(sql_[kind].Text());
}

bool TUpdateSQL::Apply(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old)
{
    if (!Writes(kind)) return false;
    if (dataSet_ == nullptr) throw EDatabaseError("The update object belongs to no query");
    TQuery statement(dataSet_->DatabaseName());
    statement.SQL().Assign(sql_[kind].AsStringList());
    for (int i = 0; i < statement.ParamCount(); ++i) {
        TParam& param = statement.Params()[i];
        // The length test keeps a marker named just OLD_ as a new-value marker. :OLD_SAL reads
        // field SAL from old, while :SAL reads it from values.
        const bool isOld = param.Name().size() > 4 && SameText(param.Name().substr(0, 4), "OLD_");
        const TField* field = dataSet_->FindField(isOld ? std::string_view(param.Name()).substr(4) : param.Name());
        // An unmatched marker stays unbound, and ExecSQL then raises.
        if (field == nullptr) continue;
        const std::vector<Variant>& source = isOld ? old : values;
        // The type is set first, so the value is converted to the field's type.
        param.SetDataType(field->DataType());
        // Index() selects the column in both vectors, so each must hold one entry per field of the
        // query.
        param.SetValue(source[static_cast<size_t>(field->Index())]);
    }
    statement.ExecSQL();
    // Zero rows, for example when the old values no longer match the stored row, fail just as two
    // rows do.
    if (statement.RowsAffected() != 1)
        throw EDatabaseError("Update failed: the statement changed " + IntToStr(statement.RowsAffected()) +
                             " rows instead of one");
    return true;
}
