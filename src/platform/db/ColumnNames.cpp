#include "platform/db/ColumnNames.h"

#include <cstdint>

namespace platform::db {

namespace {

// Whether `name` upper-cased is `key`, without making the upper-cased string. Letters beyond ASCII
// must match as they are: their upper case may be longer (ß), which the full lookup decides.
bool namesKey(const QString& name, const QString& key)
{
    if (name.size() != key.size())
        return false;
    const QChar* a = name.constData();
    const QChar* b = key.constData();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = a[i].unicode();
        const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
        if (upper != b[i].unicode())
            return false;
    }
    return true;
}

}  // namespace

ColumnNames::ColumnNames(QStringList names)
    : names_(std::move(names))
{
    for (int i = 0; i < names_.size(); ++i) {
        const QString key = names_[i].toUpper();
        keys_ << key;
        if (!columnsByKey_.contains(key))
            columnsByKey_.insert(key, i);
    }
}

std::size_t ColumnNames::slotOf(const QChar* data)
{
    // Literals lie a few bytes apart: a multiplicative hash spreads them over the slots.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
    return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 58) % kSlots;
}

int ColumnNames::resolve(const QString& name) const
{
    const auto found = columnsByKey_.constFind(name.toUpper());
    return found == columnsByKey_.constEnd() ? -1 : found.value();
}

void ColumnNames::forgetKept() const
{
    kept_.fill({});
    keptCount_ = 0;
}

int ColumnNames::find(const QString& name) const
{
    const QChar* data = name.constData();
    std::size_t slot = slotOf(data);
    while (kept_[slot].data && (kept_[slot].data != data || kept_[slot].size != name.size()))
        slot = (slot + 1) % kSlots;
    Kept& kept = kept_[slot];
    if (kept.data) {
        if (namesKey(name, keys_[kept.column]))
            return kept.column;
        // Other characters where a kept spelling lay.
        const int column = resolve(name);
        if (column >= 0)
            kept.column = column;
        return column;
    }
    const int column = resolve(name);
    if (column < 0)
        return column;
    if (keptCount_ == kMostKept) {
        forgetKept();
        return find(name);
    }
    kept = {data, name.size(), column};
    ++keptCount_;
    return column;
}

}  // namespace platform::db
