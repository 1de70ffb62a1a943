#include "journal/VoucherNumbers.h"

#include "books/generators/Generators.h"

namespace journal {

VoucherNumbers::VoucherNumbers(platform::db::Connection& connection)
    : connection_(connection)
    // One statement, so that a number drawn by another user meanwhile is not drawn twice.
    , QryPassBelegNr(connection, QStringLiteral("Select gen_id(GEN_BELEG_NR, maxvalue(cast(:Beleg_Nr as bigint) "
                                                "- gen_id(GEN_BELEG_NR, 0), 0)) as NewID from rdb$database"))
{
}

int VoucherNumbers::propose(const QString& file)
{
    if (!unused_ || unusedFile_ != file) {
        unused_ = books::GetNextID(connection_, books::Generator::BelegNr);
        unusedFile_ = file;
    }
    return *unused_;
}

void VoucherNumbers::saved(const QString& belegNr)
{
    const QString text = belegNr.trimmed();
    bool number = false;
    const int nr = text.toInt(&number);
    // Only a number the generator would write as it stands ("42", not "042" or "+42").
    if (!number || nr <= 0 || text != QString::number(nr))
        return;
    if (unused_ && nr == *unused_)
        unused_.reset();
    // The generator moves when the row is fetched.
    QryPassBelegNr.setInt(QStringLiteral("Beleg_Nr"), nr).execute();
    QryPassBelegNr.next();
    QryPassBelegNr.close();
}

}  // namespace journal
