#pragma once

#include <string>

class QMessageBox;
class QWidget;

// Finding and reading widgets by object name, for the driver.

QWidget* VisibleTopLevel(const std::string& name);
QMessageBox* VisibleMessageBox();
// The object names of the visible top-level windows, comma-separated.
std::string VisibleTopLevelNames();
// The visible child named `name` (the first one, depth first), else any child of that name.
QWidget* Child(QWidget* window, const std::string& name);
// What a widget shows: the text of an edit, label, button or memo, a combo box's current text,
// a spin box's text, a window's title. "" for none.
std::string TextOf(QWidget* widget);
// A property shown as text: "enabled", "visible", "checked", "focus" give "1" or "0"; "widths"
// the widths of a grid's shown columns, "|"-separated; "size" the widget's width and height
// as "WxH"; "rows" a grid's rows fetched so far; "" is TextOf.
std::string PropertyOf(QWidget* widget, const std::string& property);
