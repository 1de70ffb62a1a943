#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLineHandler.h"

#include "books/AccountKind.h"
#include "books/datamodule/StatusIcons.h"
#include "books/partners/PartnerRecord.h"
#include "books/partners/PartnerWriter.h"
#include "partners/PartnerEntryCurrencies.h"

#include <map>
#include <optional>
#include <vector>

namespace books {
class Context;
}

namespace exchange {

// The fields of the debtor and creditor imports, in the order of their mapping combos.
enum PartnerField { PartnerNr, PartnerName, MahnTage, SkontoTage, SkontoSatz, Strasse, PLZ, Ort, Waehrung };

inline const QString kPartnerNummerText = QStringLiteral("Die Nummer muss grösser als 0 sein!");
inline const QString kPartnerTageText = QStringLiteral("Die Tage dürfen nicht negativ sein!");
inline const QString kPartnerSkontoSatzText = QStringLiteral("Der Skonto-Satz muss zwischen 0 und 100 liegen!");
// The value of the file and the base currency.
inline const QString kPartnerNurBasiswaehrungText = QStringLiteral(
    "Die Buchhaltung führt keine Fremdwährungen: die Währung „%1“ ist nicht die Basiswährung %2!");

// The import window of one side: "Debitoren …" or "Kreditoren importieren aus CSV-File (Konsolidierung)".
const CsvImportKind& partnerImportKind(books::AccountKind side);

// The lines of a debtor or creditor file. A partner whose number exists is updated in the columns
// the file maps (and its personal account renamed); a new one is inserted by the partner writer
// with its personal account, with both icons "E.ico" and no dunning stop.
// A new number that another `Konto` row holds is refused. "Währung" keeps a partner in a foreign
// currency (where the bookkeeping has them; without foreign currencies it may name only the base
// currency); without it a new partner is kept in the base currency.
// As in the partner windows, the currency must be one the bookkeeping knows
// (`PartnerEntryCurrencies`), and a partner with bookings keeps its currency.
class PartnerImportLines final : public CsvLineHandler {
public:
    PartnerImportLines(books::Context& context, books::AccountKind side);

    bool prepare() override;
    void check(const CsvLine& line, CsvProblems& problems) override;
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::optional<QString> write(int index) override;
    void writeEnd() override;
    void finish() override;
    void end() override;

private:
    // One checked line: the record to write and whether it is new.
    struct Line {
        books::PartnerRecord record;
        bool insert = false;
    };
    books::PartnerRecord recordOf(const CsvLine& line, const books::PartnerRecord& before,
                                  const std::optional<QString>& waehrung) const;
    // The line's currency as stored; none when the line keeps the partner's (or is refused).
    std::optional<QString> currencyOf(const CsvLine& line, CsvProblems& problems) const;

    books::Context& context_;
    books::AccountKind side_;
    books::PartnerWriter writer_;
    books::StatusIcons icons_;
    std::optional<partners::PartnerEntryCurrencies> currencies_;
    std::map<int, books::PartnerRecord> partners_;   // the side's rows as the file leaves them
    std::vector<Line> lines_;
};

}  // namespace exchange
