#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace accounts {

class TKontoPositionenRange;

// "Kontopositionen Report": "Von Konto"/"Bis Konto" and "Von Datum"/"Bis Datum".
class KontoPositionenRangeDialog : public QDialog {
public:
    KontoPositionenRangeDialog(TKontoPositionenRange& logic, QWidget* parent = nullptr);

private:
    TKontoPositionenRange& logic_;
    platform::FormBinder binder_;
};

}  // namespace accounts
