#pragma once

#include <istream>
#include <string>
#include <vector>

class QWidget;

// One line of a driver script: a verb, a target (a window or a part of the current window, found
// by object name) and the rest of the line as its argument. Blank lines and lines starting with
// '#' are skipped. The verbs:
//
//   window NAME          wait for the visible top-level window NAME; it becomes the current window
//   set PART TEXT        focus PART and set its text (edit, editable combo box, memo) or value (spin box)
//   type PART TEXT       focus PART and type TEXT key by key
//   key PART KEY         focus PART ("." = the focused widget) and press KEY: Return, Enter, Escape,
//                        Tab, Backtab, F1..F12, Up, Down, Left, Right, Home, End, Insert, Delete,
//                        Space, PageUp, PageDown, a single character; "Ctrl+" / "Shift+" / "Alt+" prefixes
//   click PART           click a button, or trigger a menu action of that name
//   pick PART TEXT       choose the combo box item TEXT, as a user picks it
//   check PART on|off    set a check box or radio button as a click would
//   cell PART ROW COL    make that grid cell current and focus the grid
//   dblclick PART ROW COL  double-click that grid cell
//   title PART COL       click the grid's column title COL
//   expect PART TEXT     wait until PART shows TEXT (PART:enabled / :visible / :checked / :focus /
//                        :maximized give "1"/"0", PART:widths a grid's column widths, PART:rows its row
//                        count, PART:size "WxH")
//   print PART           report "PART=<text>" (the same suffixes)
//   items PART           report "PART items=<item>|<item>|..." of a combo box
//   rows PART [N]        report "PART rows=<count>", the titles and the first N rows (default 20)
//   answer BUTTON        wait for a message box, report "message=<text>" and press BUTTON
//                        (its caption without '&', or its object name: Yes, No, OK, Cancel)
//   files PATH;PATH...   wait for a file dialog, choose these files and accept it
//   cancel-files         wait for a file dialog and cancel it
//   screenshot FILE      save the current window as PNG
//   grab PART FILE       save PART as it is drawn (all of it, scrolled out of sight or not) as PNG
//   close                close the current window
//   wait-gone NAME       wait until no visible top-level window is named NAME
//   pause MS             let MS milliseconds pass
//   quit                 close korva-host's main window
// Rows and cells count from 0. Targets may name a part of another top-level window as
// WINDOW/PART.
struct ScriptCommand {
    int line = 0;
    std::string text;
    std::string verb;
    std::string target;
    std::string argument;
};

// The commands of a script; a line with an unknown verb sets `error`.
std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error);

// What one attempt at a command gave.
struct Outcome {
    enum State { Done, Waiting, Failed } state = Done;
    std::string reason;               // why it waits or failed
    std::vector<std::string> report;  // lines for the report
};

// What the commands share: the current window and the pause under way.
struct DriverContext {
    QWidget* window = nullptr;
    long long pauseUntil = 0;
};

Outcome Run(const ScriptCommand& command, DriverContext& context);
