/*
 * Applies the framework's Enter convention to one key press: a grid steps its column, a memo may
 * keep the key, and anywhere else Enter is consumed and focus moves on.
 */
#include "framework/EnterKey.h"

#include "platform/ui/TDBGrid.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMemo.h"

namespace {

constexpr char16_t kEnter = 13;

}  // namespace

void HandleEnterKey(TForm& form, char16_t& key, MemoEnter memo)
{
    if (key != kEnter)
        return;
    TWinControl* focused = form.ActiveControl();
    if (auto* grid = dynamic_cast<TDBGrid*>(focused)) {
        // With 5 columns, index 2 becomes 3 and index 4 wraps to 0.
        grid->SetSelectedIndex(grid->SelectedIndex() < grid->ColumnCount() - 1 ? grid->SelectedIndex() + 1 : 0);
        return;
    }
    if (memo == MemoEnter::KeepsLine && dynamic_cast<TMemo*>(focused))
        return;
    key = 0;
    form.SelectNext(focused, true, true);
}
