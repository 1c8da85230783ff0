/*
 * Sets the caption to the linked field's text on each OnDataChange, or to empty text when the link
 * finds no field.
 */
#include "platform/ui/TDBText.h"

#include "platform/data/TField.h"

TDBText::TDBText(TWinControl* parent, std::string_view name) : TLabel(parent, name), link_(this)
{
    SetAutoSize(false);
    SetBounds(0, 0, 65, 17);
    link_.OnDataChange = [this] {
        TField* field = link_.Field();
        SetCaption(field ? field->AsString() : std::string());
    };
}
