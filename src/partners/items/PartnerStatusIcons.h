#pragma once

#include "books/AccountKind.h"

namespace books {
class StatusIcons;
class TDataModule1;
}

namespace partners {


// The one rule for a partner's icons, whatever changed its items: `StatusVerbuchen` is "SP.ico"
// while the partner has an item in state B, `StatusMahnen` "M.ico" while it has one in state M,
// each "E.ico" otherwise. Runs in the caller's transaction; throws on a database error or a
// missing icon file.
class PartnerStatusIcons {
public:
    PartnerStatusIcons(books::TDataModule1& dataModule, books::StatusIcons& icons);

    void refresh(books::AccountKind side, int partnerNr);

private:
    books::TDataModule1& dataModule_;
    books::StatusIcons& icons_;
};

}  // namespace partners
