#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLineHandler.h"

#include "books/costs/CostInstanceWriter.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <set>
#include <vector>

namespace books {
class Context;
}
namespace journal {
class TKostenBuchungsErfassung;
}

namespace exchange {

enum CostCentreField { CentreNr, CentreName };
enum CostBookingField { CostBelegdatum, CostKostenart, CostBeleg, CostKostenstelle, CostBetrag };

inline const QString kKostenbuchungNichtGespeichertText = QStringLiteral("Die Kostenbuchung wurde nicht gespeichert.");
inline const QString kKostenstelleExistiertText = QStringLiteral("Kostenstelle %1 existiert bereits!");

// "Kostenstellen importieren aus CSV-File" and "Kostenbuchungen importieren aus CSV-File".
const CsvImportKind& costCentreImportKind();
const CsvImportKind& costBookingImportKind();

// The lines of a cost-centre file: each a new cost centre; a number that `Kosten_ST` holds
// already (centre or object), or that an earlier line gives, is skipped and listed. The cost
// centres are loaded into the account collection after the commit, so cost bookings can use them.
class CostCentreImportLines final : public CsvLineHandler {
public:
    explicit CostCentreImportLines(books::Context& context);

    bool prepare() override;
    void check(const CsvLine& line, CsvProblems& problems) override;
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::optional<QString> write(int index) override;
    void writeEnd() override;
    void finish() override;
    void end() override { lines_.clear(); }

private:
    struct Line {
        books::CostInstance centre;
        bool exists = false;
    };

    books::Context& context_;
    books::CostInstanceWriter writer_;
    std::set<int> taken_;
    std::vector<Line> lines_;
};

// The lines of a cost-booking file, each entered through the cost booking dialog as the user
// would fill it: cost type (an expense or revenue account, as the file writes its number),
// voucher date and number, the amount as total and as the one line of its cost centre. What the
// dialog would refuse ("Bitte vervollständige Sie die Daten!") is found before anything is written.
class CostBookingImportLines final : public CsvLineHandler {
public:
    CostBookingImportLines(books::Context& context, journal::TKostenBuchungsErfassung& capture);

    bool prepare() override;
    void check(const CsvLine& line, CsvProblems& problems) override;
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::optional<QString> write(int index) override;
    void end() override;

private:
    struct Line {
        QString kostenArt;     // the picker labels
        QString kostenStelle;
        QDate belegDatum;
        QString beleg;
        platform::Money betrag;
    };

    books::Context& context_;
    journal::TKostenBuchungsErfassung& capture_;
    std::vector<Line> lines_;
};

}  // namespace exchange
