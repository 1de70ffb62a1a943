#pragma once

#include <QString>

#include <optional>
#include <set>

namespace books {
class Context;
}

namespace partners {

// Names the currency and why it cannot keep a partner.
inline const QString kWaehrungUnbekanntText = QStringLiteral(
    "Die Währung „%1“ ist weder die Basiswährung noch die zweite Währung noch in der Wechselkurs-Tabelle!");

// The currencies a partner may be kept in: the base currency, the second currency and every
// currency of the rate table; any other has no rate to book the partner's amounts at. A code is
// compared as the rate table's window keeps codes, trimmed and in capitals.
//
//     base CHF, table EUR -> CHF:   " eur" -> "EUR",  "chf" -> "CHF",  "XYZ" -> none
class PartnerEntryCurrencies {
public:
    // Reads the rate table's currencies; a DbError propagates.
    explicit PartnerEntryCurrencies(books::Context& context);

    // A code as it is stored.
    static QString normalised(const QString& code);
    // The code as stored when the bookkeeping knows it; none when not.
    std::optional<QString> known(const QString& code) const;

private:
    std::set<QString> codes_;
};

}  // namespace partners
