#pragma once

#include "exchange/CsvImportForm.h"

namespace exchange {

// "Buchungen importieren aus CSV-File (Konsolidierung)": bookings posted through a poster of its
// own (see `BookingImportLines`). While the window is shown the poster takes the booking date
// from the file (`In_BuchungsDatum`).
class TCSVBuchungenImport final : public CsvImportForm {
public:
    static const CsvImportKind& Kind();

    explicit TCSVBuchungenImport(books::Context& context);

    void FormShow() override;
    void FormClose() override;
};

}  // namespace exchange
