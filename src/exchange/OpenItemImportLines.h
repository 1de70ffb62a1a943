#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLineHandler.h"

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "books/datamodule/StatusIcons.h"
#include "platform/db/Statement.h"

#include <QString>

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
// generator, with the icon "E.ico" and no state, outside any settlement; nothing is booked and the
// partner is not looked up. A partner and voucher that an item holds already, or that an earlier
// line gives, is skipped and listed, so a second import adds nothing.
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
    struct Line {
        books::OpenItemRow item;
        bool exists = false;
    };

    books::Context& context_;
    books::AccountKind side_;
    books::StatusIcons icons_;
    platform::db::Statement readKeys_;
    std::set<std::pair<int, QString>> keys_;
    std::vector<Line> lines_;
};

}  // namespace exchange
