#include "posting/OpenItemStages.h"

namespace posting {

OpenItemStages::OpenItemStages(books::Context& context, JournalWriter& journal)
    : items_(context, journal)
    , invoices_(items_)
    , settlement_(context, journal, items_, noHooks_)
{
}

}  // namespace posting
