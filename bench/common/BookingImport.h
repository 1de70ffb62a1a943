#pragma once

// The booking import window of a bookkeeping in the program's session, for the benchmarks that
// import a booking file (header only: every benchmark links the whole program).

#include "support/TestSession.h"

#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"

namespace benchsupport {

// The booking import window shown with the file `path` chosen and each of its columns mapped to the
// field in the same place, ready for "Import" (`cxButton1Click`); close it with `FormClose`.
template <class Book>
exchange::TCSVBuchungenImport& bookingImportOf(testsupport::InSession<Book>& books, const QString& path)
{
    exchange::TCSVBuchungenImport& form = books.session().CsvImports().CSVBuchungenImport();
    form.FormShow();
    books.prompts().expectOpenFile(path);
    form.cxButtonEdit1PropertiesButtonClick();
    for (std::size_t f = 0; f < form.cxComboBox.size(); ++f)
        form.cxComboBox[f] = form.kind().fields[f].label;
    return form;
}

}  // namespace benchsupport
