#pragma once

#include "accounts/assets/DepreciationSchedule.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace accounts {

// A row of `AnlageObjekte`.
struct AnlageRow {
    int Anlage_ID = 0;
    QString Nr;
    QString Bezeichnung;
    int Anlage_Konto_Nr = 0;
    int AfA_Konto_Nr = 0;
    QString Standort;
    platform::Money Wert;
    QDate AnschaffungsDatum;
    int Nutzungsdauer = 0;
    bool AfaMonatsgenauAJahr = false;
    Abschreibungsmethode Methode = Abschreibungsmethode::Linear;
    bool Sold = false;

    // The text of the asset in pick lists and booking texts: `Bezeichnung` + " " + `Nr`.
    QString text() const { return Bezeichnung + QLatin1Char(' ') + Nr; }
};

// A row of `Abschreibungen`.
struct AbschreibungRow {
    int ID = 0;
    int Anlage_ID = 0;
    ScheduleRow values;
    platform::Money Abgang;
    bool Gebucht = false;
};

// An account offered in the asset dialog's pick lists.
struct KontoChoice {
    int Konto_Nr = 0;
    QString Name;
};

// An unbooked schedule row of a year with what its booking needs.
struct BookableRow {
    int ID = 0;
    int AfA_Konto_Nr = 0;
    int Anlage_Konto_Nr = 0;
    QString Bezeichnung;
    QString Nr;
    platform::Money AfABetrag;
};

// The statements of the fixed-asset register and its depreciation bookings. Each runs in the
// transaction the caller has open, else in one of its own.
class AnlagenStatements {
public:
    explicit AnlagenStatements(platform::db::Connection& connection);

    // Accounts of categories 111–113, and of category 307, by number.
    std::vector<KontoChoice> QryAnlageKontos();
    std::vector<KontoChoice> QryAbschreibungsKontos();

    // Every asset by key, or one.
    std::vector<AnlageRow> AnlageObjekte();
    std::optional<AnlageRow> Anlage(int anlageId);
    // The schedule of one asset by year.
    std::vector<AbschreibungRow> Abschreibungen(int anlageId);

    void insertAnlage(const AnlageRow& row);
    void insertAbschreibung(const AbschreibungRow& row);

    // Deletes the asset's rows after `aktJahr`.
    void QryDelAbschreibungenAbgang(int anlageId, int aktJahr);
    // Rewrites the asset's row of `aktJahr` with the sale: depreciation, its rate, the sale price and
    // the end value; it is left unbooked. Returns the number of rows changed.
    std::int64_t QryEditAbschreibungenAbgang(platform::Money abschreibung, double abschreibungProzent,
                                             platform::Money verkaufsbetrag, platform::Money buchwertEnde,
                                             int anlageId, int aktJahr);
    void markSold(int anlageId);

    // The unbooked rows of a year with their assets, by asset account, asset and row.
    std::vector<BookableRow> QryBookingsAktYearStatusNotBooked(int jahr);
    // Marks a row booked while it is still unbooked; false when another run booked it first.
    bool QryUpdateABooked(int id);

private:
    platform::db::Connection& connection_;
    std::optional<platform::db::Statement> updateABooked_;   // prepared at its first use, run per row
};

}  // namespace accounts
