#pragma once

#include "app/TForm1.h"
#include "exchange/OpenBookkeeping.h"

namespace app {

class Session;

// Backup and restore close and reopen the open bookkeeping through the main window's opening
// and closing; reopened, the main window shows the page it showed before.
class ExchangeBookkeeping final : public exchange::OpenBookkeeping {
public:
    explicit ExchangeBookkeeping(Session& session) : session_(session) {}

    QString openFile() const override;
    bool close() override;
    bool reopen(const QString& file) override;

private:
    Session& session_;
    TForm1::Page pageBeforeClosing_ = TForm1::Page::Logo;
};

}  // namespace app
