#include "journal/VoucherNumbers.h"

#include "books/generators/Generators.h"

#include <algorithm>

namespace journal {

VoucherNumbers::VoucherNumbers(platform::db::Connection& connection)
    : connection_(connection)
    // One statement, so that a number drawn by another user meanwhile is not drawn twice.
    , QryPassBelegNr(connection, QStringLiteral("Select gen_id(GEN_BELEG_NR, maxvalue(cast(:Beleg_Nr as bigint) "
                                                "- gen_id(GEN_BELEG_NR, 0), 0)) as NewID from rdb$database"))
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
        unused_ = books::GetNextID(connection_, books::Generator::BelegNr);
        reached_ = std::max(reached_, *unused_);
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
    // The generator moves when the row is fetched.
    QryPassBelegNr.setInt(QStringLiteral("Beleg_Nr"), nr).execute();
    if (QryPassBelegNr.next())
        reached_ = static_cast<int>(QryPassBelegNr.getInt(0));
    QryPassBelegNr.close();
}

}  // namespace journal
