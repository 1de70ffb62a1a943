#pragma once

#include "closing/ExchangeRates.h"
#include "closing/RoundingCompensation.h"
#include "platform/db/Statement.h"
#include "support/Amount.h"
#include "support/PostingBookkeeping.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>

namespace closingtest {

// The posting chart with a EUR expense account 4050 "Reisespesen EUR" ("Aufwand") beside 1025 Bank
// EUR ("Aktiv") and 2030 Darlehen EUR ("Passiv"), each booked through the engine at EUR -> CHF 1.08
// on 10.03.2025 (today is 15.03.2025):
//   1025 / 1020 1000.00 EUR = 1080.00 CHF, 1020 / 2030 500.00 EUR = 540.00 CHF,
//   4050 / 1020 100.00 EUR = 108.00 CHF.
// Over a bare context (`RevaluationBook`) it starts the rate pages and the rounding compensation
// itself; over the program's session (`Book` = `testsupport::InSession<...>`) it uses the session's.
template <class Book>
class RevaluationBookOn : public Book {
public:
    explicit RevaluationBookOn(bool booked = true)
    {
        this->addKonto(4050, QStringLiteral("Reisespesen EUR"), 3, 0, {}, QStringLiteral("Aufwand"),
                       QStringLiteral("EUR"));
        if (!this->reload())
            throw std::runtime_error("the posting engine did not start");
        if (!booked)
            return;
        bookForeign(1025, 1020, "1000.00");
        bookForeign(1020, 2030, "500.00");
        bookForeign(4050, 1020, "100.00");
    }

    closing::ExchangeRates& rates()
    {
        if constexpr (requires(Book& book) { book.session().ExchangeRates(); }) {
            return this->session().ExchangeRates();
        } else {
            // Nothing shows the pages here: the shell's calls go nowhere.
            if (!ownRates_) {
                closing::ExchangeRateShell shell;
                shell.setStatusText = [](const QString&) {};
                shell.showPage = [](closing::ExchangeRatePage) {};
                shell.setLastTS = [](const QString&) {};
                shell.printClick = [] {};
                ownRates_ = std::make_unique<closing::ExchangeRates>(this->session(), std::move(shell));
            }
            return *ownRates_;
        }
    }
    closing::RoundingCompensation& rounding()
    {
        if constexpr (requires(Book& book) { book.session().Rounding(); }) {
            return this->session().Rounding();
        } else {
            if (!ownRounding_)
                ownRounding_ = std::make_unique<closing::RoundingCompensation>(this->session());
            return *ownRounding_;
        }
    }
    // Runs the revaluation; the number of bookings, nullopt when refused.
    std::optional<int> revaluate() { return rates().RevaluationRun().Wechselkursdifferenzenerstellen(); }

    // A foreign amount booked through the engine.
    void bookForeign(int soll, int haben, const char* fwBetrag)
    {
        posting::Booking r = this->request(soll, haben, "0.00", QString());
        r.FWBetrag = testsupport::m(fwBetrag);
        const posting::PostingOutcome outcome = this->post(r);
        if (!outcome.committed())
            throw std::runtime_error("a foreign booking was not posted: " + outcome.message.toStdString());
    }
    // The table holds exactly these rows.
    void setRates(std::initializer_list<closing::WechselkursRow> rows)
    {
        this->execute(QStringLiteral("delete from Wechselkurs"));
        for (const closing::WechselkursRow& row : rows) {
            platform::db::Statement insert(this->connection(), QStringLiteral(
                "insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                "values (:Von, :Nach, '', :Kurs)"));
            insert.setString(QStringLiteral("Von"), row.AusgangsWaehrung)
                .setString(QStringLiteral("Nach"), row.ZielWaehrung)
                .setDouble(QStringLiteral("Kurs"), row.AktuellerWechselKurs)
                .execute();
        }
    }
    int revaluationBookings() { return count("select count(*) from Buchung where BuchungsTyp = 'KursDiffBuchung'"); }
    int count(const char* sql)
    {
        platform::db::Statement select(this->connection(), QString::fromLatin1(sql));
        select.execute();
        select.next();
        const int n = static_cast<int>(select.getInt(0));
        select.close();
        return n;
    }

private:
    std::unique_ptr<closing::ExchangeRates> ownRates_;
    std::unique_ptr<closing::RoundingCompensation> ownRounding_;
};

using RevaluationBook = RevaluationBookOn<testsupport::PostingBookkeeping>;

}  // namespace closingtest
