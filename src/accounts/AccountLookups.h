#pragma once

#include "accounts/KategorieEntry.h"
#include "books/ChartType.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {
class Connection;
}

namespace accounts {

struct KennzifferEntry {
    QString Kennzahl;
    QString Bezeichnung;
};

struct KostenVerteilungEntry {
    int Kostenverteilungs_Nr = 0;
    QString Bezeichnung;
    QString text() const { return QString::number(Kostenverteilungs_Nr) + QLatin1Char(' ') + Bezeichnung; }
};

// The lists the account dialog offers, read afresh on every showing. Reads throw `DbError`.
class AccountLookups {
public:
    explicit AccountLookups(platform::db::Connection& connection) : connection_(connection) {}

    std::vector<KategorieEntry> Kategorie();
    // The figures of the effective return, or of the saldo return ("KennziffernInfos2").
    std::vector<KennzifferEntry> KennziffernInfos();
    std::vector<KennzifferEntry> KennziffernInfos2();
    // Every Kennzahl of "KennziffernInfos" and "KennziffernInfos2".
    QStringList knownKennzahlen();
    // The codes of the chart type's VAT table by code, each with the text its list shows
    // (`books::VatCodeLabel`); none for a chart type without one.
    struct VatCodeEntry {
        QString Code;
        QString Label;
    };
    std::vector<VatCodeEntry> vatCodes(books::ChartType chart);
    std::vector<KostenVerteilungEntry> KostenVerteilung();

private:
    platform::db::Connection& connection_;
};

}  // namespace accounts
