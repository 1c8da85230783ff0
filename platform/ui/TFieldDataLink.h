#pragma once

#include "platform/data/TDataLink.h"

#include <functional>
#include <string>
#include <string_view>

class QObject;
class TField;

// The link of a data-aware control to one field of its data source's current record. It
// tells the control when to show the field again (OnDataChange), when the data set's state
// changed (OnEditingChange) and when to hand its typed text to the field (OnUpdateData, before
// a post, only while the control holds a change). Notifications that come from another
// thread than the user-interface thread are passed on later, on the UI thread, as one
// OnDataChange.
class TFieldDataLink : public TDataLink {
public:
    explicit TFieldDataLink(QObject* context);

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string_view name);
    // The field of that name in the open data set, or none.
    TField* Field() const;
    // The data set is in edit or insert state.
    bool Editing() const;
    bool CanModify() const;

    // The control holds typed input not yet written to the field.
    bool IsModified() const { return modified_; }
    void Modified() { modified_ = true; }
    void Reset() { modified_ = false; }
    // Writes pending input now (OnUpdateData) and clears the mark.
    void UpdateRecord();

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void DataChange();
    bool OnUiThread();

    QObject* context_;
    std::string fieldName_;
    bool modified_ = false;
    bool refreshPosted_ = false;
};
