/*
 * Prepares the VAT book for the VAT code page tests and scripts its editor. The constructor marks
 * accounts as input or output tax, adds 11700, and binds the modal editor to the user callback. A
 * test sets user before a table action opens the editor; while user is empty, the bound handler
 * leaves the dialog as it is.
 */
#pragma once

#include "VatFixture.h"

#include "books/datamodule/TDataModule1.h"
#include "closing/VatCodeTable.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace closingtest {

// The VAT code page and its editor over the VAT book; input tax on 1170 and 11700, output tax on
// 2200 and 2204.
template <class Book>
class VatCodeFixtureOn : public ::testing::Test {
protected:
    VatCodeFixtureOn()
    {
        book.execute(QStringLiteral("update Konto set MwSt_Konto = 'V' where Konto_Nr = 1170"));
        book.execute(QStringLiteral("update Konto set MwSt_Konto = 'M' where Konto_Nr in (2200, 2204)"));
        book.addKonto(11700, QStringLiteral("Vorsteuer Investitionen"), 1);
        book.execute(QStringLiteral("update Konto set MwSt_Konto = 'V' where Konto_Nr = 11700"));
        // Each modal showing of the editor calls user if one is set, so the script in user decides
        // whether the dialog saves, cancels or just closes.
        book.session().dialogs().bind(editor(), [this](closing::TMwStDAErfassung& dialog) {
            if (user)
                user(dialog);
        });
    }

    Book book;
    std::function<void(closing::TMwStDAErfassung&)> user;

    closing::TMwStDAErfassung& editor() { return book.statements().MwStDAErfassung(); }
    closing::VatCodeTable& table() { return book.statements().VatCodes(); }
    // Matches the stored EFirma codes by exact, case-sensitive QString equality and gives nullopt
    // when none matches.
    std::optional<books::MwStRow> code(const QString& name)
    {
        for (const books::MwStRow& row : book.session().DataModule1().readMwSt(books::ChartType::EFirma))
            if (row.Code == name)
                return row;
        return std::nullopt;
    }
    static void choose(closing::AccountPicker& picker, const QString& text) { picker.setItemIndex(picker.IndexOf(text)); }
    void focus(const QString& name)
    {
        table().reload(name);
        // reload(name) is expected to focus that code's row; as a gtest ASSERT in a helper, a
        // failure returns only from focus.
        ASSERT_EQ(table().Rows[static_cast<std::size_t>(table().FocusedRow)].Code, name);
    }
};

}  // namespace closingtest
