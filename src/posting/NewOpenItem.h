#pragma once

#include "books/datamodule/OpenItemRow.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

namespace books {
struct TKonto;
}

namespace posting {

// A new open item in state "A" of `partner` for the voucher `beleg`, with the partner's terms:
// the discount date `SkontoTage` after the voucher date (the day before it when they are 0, none
// when negative) and the dunning date `MahnTage` after it. An empty text is stored as "e".
//
// Voucher 10.03.2025, 10 discount days, 30 dunning days: SkontoDatum 20.03., MahnDatum 09.04.
books::OpenItemRow NewOpenItem(int opNr, const books::TKonto& partner, const QString& beleg, const QString& text,
                               const QDate& belegDatum, platform::Money openBase, platform::Money open);

}  // namespace posting
