#include "partners/DunningEscalation.h"

#include "books/partners/OpenItemState.h"
#include "books/collection/TContoCollection.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

#include <set>

namespace partners {
namespace {

using platform::db::Statement;

// Table and column names of one side; only these reach SQL.
struct SideTables {
    QString items;
    QString partners;
    QString partnerColumn;
    QString partnerName;
};

SideTables tablesOf(books::AccountKind side)
{
    if (side == books::AccountKind::Debtor)
        return {QStringLiteral("Debitoren_OP"), QStringLiteral("Debitoren"), QStringLiteral("Debitor_Nr"), QStringLiteral("Debitor")};
    return {QStringLiteral("Kreditoren_OP"), QStringLiteral("Kreditoren"), QStringLiteral("Kreditor_Nr"), QStringLiteral("Kreditor")};
}

struct DueItem {
    int opNr = 0;
    int partnerNr = 0;
    QDate mahnDatum;
    int mahnStufe = 0;
};

// A dunning stop holds while it is set and its end date (if any) has not passed.
bool stopHolds(books::TKonto& partner, const QDate& today)
{
    if (partner.MahnStop == 1 && partner.MahnStopBis.isValid() && today > partner.MahnStopBis)
        partner.MahnStop = 0;
    return partner.MahnStop != 0;
}

}  // namespace

int escalateDunning(platform::db::Connection& connection, books::TContoCollection& collection, platform::Prompts& prompts,
                    books::AccountKind side, const QDate& today, int glob2Mahntage, const QByteArray& dunningIcon)
{
    const SideTables tables = tablesOf(side);
    // Only items that may be due are read: the walk runs at every opening of a window too.
    Statement items(connection, QStringLiteral(
        "select OP_Nr, %1, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe from %2 "
        "where MahnDatum <= :Today and OffenerBetrag > 0 and coalesce(Status_Sign, '') not in ('M', 'B')")
                                    .arg(tables.partnerColumn, tables.items));
    items.setDate(QStringLiteral("Today"), today).execute();

    std::vector<DueItem> due;
    std::set<int> missingPartners;
    while (items.next()) {
        const int partnerNr = static_cast<int>(items.getInt(tables.partnerColumn));
        books::TKonto* partner = side == books::AccountKind::Debtor ? collection.FindDebitorKonto(partnerNr)
                                                         : collection.FindKreditorKonto(partnerNr);
        if (!partner) {
            missingPartners.insert(partnerNr);
            continue;
        }
        if (side == books::AccountKind::Debtor && stopHolds(*partner, today))
            continue;
        if (partner->MahnTage <= 0 || items.isNull(QStringLiteral("MahnDatum")))
            continue;
        const QDate mahnDatum = items.getDate(QStringLiteral("MahnDatum"));
        const QString sign = QStringLiteral("Status_Sign");
        const books::OpenItemState state =
            items.isNull(sign) ? books::OpenItemState::None : books::stateOfLetter(items.getString(sign));
        if (today < mahnDatum || state == books::OpenItemState::M || state == books::OpenItemState::B
            || items.getMoney(QStringLiteral("OffenerBetrag")) <= platform::Money())
            continue;
        const QString stufe = QStringLiteral("MahnStufe");
        due.push_back({static_cast<int>(items.getInt(QStringLiteral("OP_Nr"))), partnerNr, mahnDatum,
                       items.isNull(stufe) ? 0 : static_cast<int>(items.getInt(stufe))});
    }

    for (int partnerNr : missingPartners) {
        prompts.message(QStringLiteral("Offene Posten ohne %1 %2 wurden beim Mahnen übersprungen.")
                            .arg(tables.partnerName)
                            .arg(partnerNr),
                        platform::MessageKind::Warning);
    }

    Statement escalate(connection, QStringLiteral(
        "update %1 set Status = :Status, Status_Sign = :Status_Sign, MahnDatum = :MahnDatum, MahnStufe = :MahnStufe "
        "where OP_Nr = :OP_Nr").arg(tables.items));
    std::set<int> dunnedPartners;
    for (const DueItem& item : due) {
        int level = item.mahnStufe + 1;
        if (level > 6) {
            prompts.message(QStringLiteral("Maximal 6 Mahnstufen!"));
            level = item.mahnStufe;
        }
        escalate.setBlob(QStringLiteral("Status"), dunningIcon)
            .setString(QStringLiteral("Status_Sign"), books::letterOf(books::OpenItemState::M))
            .setDate(QStringLiteral("MahnDatum"), item.mahnDatum.addDays(glob2Mahntage))
            .setInt(QStringLiteral("MahnStufe"), level)
            .setInt(QStringLiteral("OP_Nr"), item.opNr)
            .execute();
        dunnedPartners.insert(item.partnerNr);
    }

    Statement partnerIcon(connection, QStringLiteral("update %1 set StatusMahnen = :Icon where %2 = :Nr")
                                          .arg(tables.partners, tables.partnerColumn));
    for (int partnerNr : dunnedPartners)
        partnerIcon.setBlob(QStringLiteral("Icon"), dunningIcon).setInt(QStringLiteral("Nr"), partnerNr).execute();
    return static_cast<int>(due.size());
}

}  // namespace partners
