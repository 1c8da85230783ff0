#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TDataLink.h"
#include "platform/ui/QtControl.h"
#include "platform/ui/TFieldDataLink.h"

#include <QComboBox>

#include <string>
#include <vector>

class TDataSource;
class TField;

// A drop-down list of the records of a list source: it shows the ListField of the record
// whose KeyField equals KeyValue. Setting KeyValue (by the program, or by the user's choice)
// moves the list source's data set to that record when there is one, and shows nothing when
// there is none. With a DataSource and DataField as well, the key is that field's value and a
// choice writes it there. The list is read whole when it is shown.
class TDBLookupComboBox : public QtControl<QComboBox, TWinControl> {
public:
    explicit TDBLookupComboBox(TWinControl* parent, std::string_view name = {});
    ~TDBLookupComboBox() override;

    const char* ClassName() const override { return "TDBLookupComboBox"; }

    TDataSource* ListSource() const { return listLink_.DataSource(); }
    void SetListSource(TDataSource* source);
    std::string KeyField() const { return keyField_; }
    void SetKeyField(std::string_view name);
    std::string ListField() const { return listField_; }
    void SetListField(std::string_view name);

    TDataSource* DataSource() const { return dataLink_.DataSource(); }
    void SetDataSource(TDataSource* source) { dataLink_.SetDataSource(source); }
    std::string DataField() const { return dataLink_.FieldName(); }
    void SetDataField(std::string_view name) { dataLink_.SetFieldName(name); }

    Variant KeyValue() const { return keyValue_; }
    void SetKeyValue(const Variant& key);
    // The shown text: the list field of the key's record, or "".
    std::string Text() const;

protected:
    bool ClicksOnMouseRelease() const override { return false; }
    void showPopup() override;

private:
    class ListLink : public TDataLink {
    public:
        explicit ListLink(TDBLookupComboBox& owner) : owner_(owner) {}
        void ActiveChanged() override;
        void DataSetChanged() override;

    private:
        TDBLookupComboBox& owner_;
    };

    void ListChanged(bool reopened);
    void EnsureItems();
    void ShowKey();
    void LocateKey();
    void UserChose(int index);

    ListLink listLink_;
    TFieldDataLink dataLink_;
    std::string keyField_;
    std::string listField_;
    Variant keyValue_;
    std::vector<Variant> keys_;
    bool stale_ = true;
    bool showPosted_ = false;
    int quiet_ = 0;
};
