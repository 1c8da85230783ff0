/*
 * Keeps a band's items as owned pointers in the order they were added, and finds them by pointer,
 * index or name.
 */
#include "platform/report/ReportBand.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <string>

ReportBand::ReportBand(BandKind kind, double height) : kind_(kind), height_(height) {}

bool ReportBand::RemoveItem(const ReportItem* item)
{
    const auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& own) { return own.get() == item; });
    if (it == items_.end()) return false;
    // Erasing the owning pointer frees the item; the items after it move down one index.
    items_.erase(it);
    return true;
}

ReportItem& ReportBand::Item(int index) const
{
    if (index < 0 || index >= ItemCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

ReportItem* ReportBand::FindItem(const QString& name) const
{
    // An empty name matches nothing, not even unnamed items; otherwise the first item added with
    // that name wins.
    if (name.isEmpty()) return nullptr;
    for (const auto& item : items_)
        if (item->Name() == name) return item.get();
    return nullptr;
}

double ReportBand::RightmostEdge() const
{
    // Starting at 0 means items lying left of the band's origin never give a negative edge.
    double edge = 0;
    for (const auto& item : items_) edge = std::max(edge, item->Right());
    return edge;
}
