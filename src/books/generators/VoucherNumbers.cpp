#include "books/generators/VoucherNumbers.h"

#include "books/generators/Generators.h"

#include <algorithm>

namespace books {

VoucherNumbers::VoucherNumbers(platform::db::Connection& connection)
    : connection_(connection)
{
}

// What is known of another bookkeeping's generator says nothing about this one's.
void VoucherNumbers::forgetOtherThan(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    shown_.clear();
    reached_ = 0;
}

QString VoucherNumbers::proposal(const QString& file)
{
    forgetOtherThan(file);
    reached_ = std::max(reached_, generatorValue(connection_, Generator::BelegNr));
    shown_ = QString::number(reached_ + 1);
    return shown_;
}

bool VoucherNumbers::showsProposal(const QString& field) const
{
    return !shown_.isEmpty() && field.trimmed() == shown_;
}

QString VoucherNumbers::shownAgain(const QString& file, const QString& field)
{
    forgetOtherThan(file);
    return showsProposal(field) ? proposal(file) : field;
}

QString VoucherNumbers::draw(const QString& file)
{
    forgetOtherThan(file);
    const int drawn = GetNextID(connection_, Generator::BelegNr);
    reached_ = std::max<std::int64_t>(reached_, drawn);
    // Drawn is drawn: the number shown is no longer the next one.
    shown_.clear();
    return QString::number(drawn);
}

void VoucherNumbers::keepDrawn(const QString& file, const QString& drawn)
{
    forgetOtherThan(file);
    reached_ = std::max<std::int64_t>(reached_, drawn.toLongLong());
    shown_.clear();
}

void VoucherNumbers::typed(const QString& file, const QString& belegNr)
{
    forgetOtherThan(file);
    const QString text = belegNr.trimmed();
    bool number = false;
    const int nr = text.toInt(&number);
    // Only a number the generator would write as it stands ("42", not "042" or "+42").
    if (!number || nr <= 0 || text != QString::number(nr))
        return;
    // The generator never goes back: a number it has reached needs no statement.
    if (nr <= reached_)
        return;
    reached_ = raiseGenerator(connection_, Generator::BelegNr, nr);
}

QString VoucherNumbers::forSaving(const QString& file, const QString& field)
{
    forgetOtherThan(file);
    if (showsProposal(field))
        return draw(file);
    typed(file, field);
    return field;
}

}  // namespace books
