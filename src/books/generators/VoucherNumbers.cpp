#include "books/generators/VoucherNumbers.h"

#include "books/generators/Generators.h"

#include <algorithm>

namespace books {

VoucherNumbers::VoucherNumbers(platform::db::Connection& connection)
    : connection_(connection)
    , GenBelegNr(connection, Generator::BelegNr)
{
}

// What is known of another bookkeeping's generator says nothing about this one's.
void VoucherNumbers::forgetOtherThan(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    unused_.reset();
    reached_ = 0;
}

int VoucherNumbers::propose(const QString& file)
{
    forgetOtherThan(file);
    if (!unused_) {
        unused_ = GenBelegNr.next();
        reached_ = std::max<std::int64_t>(reached_, *unused_);
    }
    return *unused_;
}

void VoucherNumbers::saved(const QString& file, const QString& belegNr)
{
    forgetOtherThan(file);
    const QString text = belegNr.trimmed();
    bool number = false;
    const int nr = text.toInt(&number);
    // Only a number the generator would write as it stands ("42", not "042" or "+42").
    if (!number || nr <= 0 || text != QString::number(nr))
        return;
    if (unused_ && nr == *unused_)
        unused_.reset();
    // The generator never goes back: a number it has reached needs no statement.
    if (nr <= reached_)
        return;
    reached_ = raiseGenerator(connection_, Generator::BelegNr, nr);
}

}  // namespace books
