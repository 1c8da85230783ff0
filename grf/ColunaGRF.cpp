#include "grf/ColunaGRF.h"

#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

// Creates a column through the view, named `name` and bound to `field`, then sets its caption,
// width, centred header and read-only editing, and returns it.
TcxGridDBColumn* ColunaGRF(TcxGridDBTableView* view, std::string_view name, std::string_view field,
                           std::string_view caption, int width)
{
    TcxGridDBColumn* coluna = view->CreateColumn(name, field);
    coluna->SetCaption(caption);
    coluna->SetWidth(width);
    coluna->SetHeaderAlignmentHorz(TAlignment::taCenter);
    coluna->SetEditing(false);
    return coluna;
}
