#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLineHandler.h"

#include "books/AccountKind.h"
#include "books/datamodule/LineHoldings.h"
#include "books/datamodule/OpenItemRow.h"
#include "books/datamodule/StatusIcons.h"
#include "platform/db/Statement.h"
#include "posting/ExchangeRateLookup.h"

#include <QString>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace books {
class Context;
}

namespace exchange {

// The fields of the open-item imports, in the order of their mapping combos.
enum OpenItemField { ItemPartner, ItemDatum, ItemBeleg, ItemText, ItemSkontodatum, ItemMahndatum, ItemUStKonto, ItemBetrag };

inline const QString kOffenerPostenExistiertText = QStringLiteral("Offener Posten %1 existiert bereits!");

// "Offene Posten Debitoren …" or "Offene Posten Kreditoren importieren aus CSV-File".
const CsvImportKind& openItemImportKind(books::AccountKind side);

// The lines of an open-item file: each a new item of its partner, numbered from the side's
// generator, with the icon "E.ico" and no state, outside any settlement; nothing is booked. Its
// base amount is its amount, converted at the table's rate for a partner kept in a foreign
// currency (a line without that rate is refused), and it holds what each of its rates holds as an
// older item is given it (`books::LineHoldings`). A partner and voucher that an item holds already,
// or that an earlier line gives, is skipped and listed, so a second import adds nothing.
class OpenItemImportLines final : public CsvLineHandler {
public:
    OpenItemImportLines(books::Context& context, books::AccountKind side);

    bool prepare() override;
    void check(const CsvLine& line, CsvProblems& problems) override;
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    std::optional<QString> write(int index) override;
    void writeEnd() override;
    void end() override;

private:
    // The item's amount in base currency; nullopt for a foreign partner's without a rate.
    std::optional<platform::Money> baseAmountOf(const books::OpenItemRow& item);

    struct Line {
        books::OpenItemRow item;
        bool exists = false;
    };

    books::Context& context_;
    books::AccountKind side_;
    books::StatusIcons icons_;
    platform::db::Statement readKeys_;
    std::optional<posting::ExchangeRateLookup> rates_;
    std::optional<books::LineHoldings> holdings_;
    std::set<std::pair<int, QString>> keys_;
    std::vector<Line> lines_;
};

}  // namespace exchange
