#pragma once

class QWidget;

namespace exchange {

class DataExchange;

// Binds "Import", "Backup" and "Restore" to their widgets over `parent` and gives the data
// exchange a progress dialog there.
void bindExchangeDialogs(DataExchange& exchange, QWidget* parent);

}  // namespace exchange
