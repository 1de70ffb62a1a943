#pragma once

#include "platform/ui/ModalDialogs.h"

class QWidget;

namespace books {
class Context;
}
namespace platform::grid {
class GridLayouts;
struct GridTexts;
}

namespace accounts {

class TKontoPositionen;

// Makes the ledger's window (modeless, beside `parent`) and binds its report and budget dialogs.
void bindLedgerDialogs(books::Context& context, TKontoPositionen& ledger, platform::grid::GridLayouts& layouts,
                       const platform::grid::GridTexts& texts, QWidget* parent);

}  // namespace accounts
