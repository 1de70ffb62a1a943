#pragma once

#include "exchange/CsvImportForm.h"

namespace posting {
class TBuchungsErfassung;
}

namespace exchange {

// "Buchungen importieren aus CSV-File (Konsolidierung)": bookings posted through the posting
// engine (see `BookingImportLines`). While the window is shown the engine takes the booking date
// from the file (`In_BuchungsDatum`).
class TCSVBuchungenImport final : public CsvImportForm {
public:
    static const CsvImportKind& Kind();

    TCSVBuchungenImport(books::Context& context, posting::TBuchungsErfassung& engine);

    void FormShow() override;
    void FormClose() override;
};

}  // namespace exchange
