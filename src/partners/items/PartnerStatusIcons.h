#pragma once

#include "books/AccountKind.h"

namespace books {

class TDataModule1;
class StatusIcons;

// The one rule for a partner's icons, whatever changed its items: `StatusVerbuchen` is "SP.ico"
// while the partner has an item in state B, `StatusMahnen` "M.ico" while it has one in state M,
// each "E.ico" otherwise. Runs in the caller's transaction; throws on a database error or a
// missing icon file.
class PartnerStatusIcons {
public:
    PartnerStatusIcons(TDataModule1& dataModule, StatusIcons& icons);

    void refresh(AccountKind side, int partnerNr);

private:
    TDataModule1& dataModule_;
    StatusIcons& icons_;
};

}  // namespace books
