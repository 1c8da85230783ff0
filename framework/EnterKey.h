#pragma once

class TForm;

// Whether Enter in a multi-line memo stays in the memo (which then breaks the line) or moves
// on like Enter in an edit.
enum class MemoEnter { KeepsLine, MovesOn };

// The Enter convention of the framework windows, for a key press the window sees. Any other
// key: nothing. Enter while the active control is a data grid (TDBGrid or a descendant): the
// grid's selected column moves one to the right, from the last back to the first, and the
// grid still receives the key. Enter in a memo (TMemo or a descendant) under
// MemoEnter::KeepsLine: nothing. Enter anywhere else, no active control included: the key is
// consumed and the focus goes to the next control of the tab order.
void HandleEnterKey(TForm& form, char16_t& key, MemoEnter memo);
