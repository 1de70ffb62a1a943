/*
 * Builds a distribution key in memory and writes it whole. startKey resets the lines, the sum and
 * the inputs. bInsertClick takes lines against a total that is fixed from the first line on.
 * complete() holds only when there are lines and their sum equals that total. save, reached by
 * "Speichern" or by a close, draws a number, checks the named instances under lock, writes key and
 * lines in one transaction, then starts the next key and tells the listener.
 */
#include "accounts/costs/TKostenVerteilungsErfassung.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/TContoCollection.h"
#include "books/generators/Generators.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

#include <set>

namespace accounts {

namespace {

// 100 with two decimals, held as 10000 cents: the total each new key starts with.
const platform::Money kDefaultTotal = platform::Money::fromCents(100 * 100);

std::vector<platform::Picker<books::TKostenKonto>::Item> itemsOf(const books::KostenKontoList& list)
{
    std::vector<platform::Picker<books::TKostenKonto>::Item> items;
    for (const auto& konto : list)
        items.push_back({QString::number(konto->KostenKonto_Nr) + QLatin1Char(' ') + konto->KostenKonto_Name, *konto});
    return items;
}

}  // namespace

TKostenVerteilungsErfassung::TKostenVerteilungsErfassung(books::Context& context)
    : cbBezugsgroesse(kBezugsgroessen.front())
    , context_(context)
{
}

void TKostenVerteilungsErfassung::FormShow()
{
    cbKostenStelle.clear();
    cbKostenTraeger.clear();
    // Without a loaded collection both lists stay empty, and bInsertClick then refuses every line
    // for lack of a cost centre.
    if (const auto& collection = context_.ContoCollection()) {
        cbKostenStelle.addItems(itemsOf(collection->KostenStellen_KList));
        cbKostenTraeger.addItems(itemsOf(collection->KostenTraeger_KList));
    }
    startKey();
}

void TKostenVerteilungsErfassung::startKey()
{
    New = true;
    Lines.clear();
    SumMenge = platform::Money();
    eBezeichnung.clear();
    ceGesamtMenge.setValue(kDefaultTotal);
    ceGesamtMenge.Enabled = true;
    cbKostenStelle.setItemIndex(-1);
    cbKostenTraeger.setItemIndex(-1);
    ceMenge.setValue(platform::Money());
    bInsertEnabled = true;
}

bool TKostenVerteilungsErfassung::refuse(const QString& text)
{
    context_.prompts().message(text, platform::MessageKind::Warning);
    return false;
}

bool TKostenVerteilungsErfassung::complete() const
{
    // An empty key is never complete, whatever its total.
    return !Lines.empty() && SumMenge == total();
}

platform::Money TKostenVerteilungsErfassung::total() const
{
    return New ? ceGesamtMenge.Value() : fixedTotal_;
}

bool TKostenVerteilungsErfassung::bInsertClick()
{
    if (!bInsertEnabled)
        return false;
    const platform::Money menge = ceMenge.Value();
    // The total is the one the first line was taken against: its field is off from then on.
    if (SumMenge + menge > total())
        return refuse(kMengeUebersteigtText);
    const books::TKostenKonto* stelle = cbKostenStelle.current();
    if (!stelle)
        return refuse(kKostenstelleAuswaehlenText);
    // Zero and negative quantities are refused, so each taken line raises the sum.
    if (!ceMenge.isValid() || menge <= platform::Money())
        return refuse(kMengeWaehlenText);
    books::KeyLine line{.KostenStelle_Nr = stelle->KostenKonto_Nr, .KostenStelle = stelle->KostenKonto_Name, .Menge = menge};
    // The cost object is optional; without one the line keeps KeyLine's defaults for its object
    // fields.
    if (const books::TKostenKonto* traeger = cbKostenTraeger.current()) {
        line.KostenTraeger_Nr = traeger->KostenKonto_Nr;
        line.KostenTraeger = traeger->KostenKonto_Name;
    }
    // Frozen before `New` is cleared, because total() switches to `fixedTotal_` once `New` is
    // false.
    if (New)
        fixedTotal_ = ceGesamtMenge.Value();
    Lines.push_back(line);
    New = false;
    ceGesamtMenge.Enabled = false;
    cbKostenStelle.setItemIndex(-1);
    cbKostenTraeger.setItemIndex(-1);
    ceMenge.setValue(platform::Money());
    SumMenge = SumMenge + menge;
    // Since the sum cannot pass the total, reaching it exactly ends input. For example, 60 + 40 =
    // 100 switches "Einfügen" off.
    if (SumMenge == total())
        bInsertEnabled = false;
    return true;
}

bool TKostenVerteilungsErfassung::cxButton1Click()
{
    if (!complete())
        return refuse(kMengeKleinerText);
    return save();
}

bool TKostenVerteilungsErfassung::save()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    try {
        // The number is drawn before the transaction begins.
        const int nr = books::GetNextID(connection, books::Generator::KostenVerteilungNr);
        platform::db::TransactionGuard transaction(connection);
        // Each named instance is locked while the key is written, so none is deleted under it.
        platform::db::Statement instance(connection, QStringLiteral(
            "select KS_Nr from Kosten_ST where KS_Nr = :KS_Nr with lock"));
        // The set checks each instance once however many lines name it, in ascending number order.
        // Object number 0 means no object and is not looked up.
        std::set<int> named;
        for (const books::KeyLine& line : Lines) {
            named.insert(line.KostenStelle_Nr);
            if (line.KostenTraeger_Nr != 0)
                named.insert(line.KostenTraeger_Nr);
        }
        for (int ksNr : named) {
            instance.setInt(QStringLiteral("KS_Nr"), ksNr).execute();
            const bool found = instance.next();
            // Closed after each lookup, before the statement runs again with the next number.
            instance.close();
            // This return comes before the key insert, so nothing of the key is written and the
            // lines stay in the dialog.
            if (!found)
                return refuse(kKostenstelleAuswaehlenText);
        }
        platform::db::Statement key(connection, QStringLiteral(
            "insert into KostenVerteilung (KostenVerteilungs_Nr, Bezeichnung, GesamtMenge, BezugsGroesse) "
            "values (:Nr, :Bezeichnung, :GesamtMenge, :BezugsGroesse)"));
        key.setInt(QStringLiteral("Nr"), nr)
            .setString(QStringLiteral("Bezeichnung"), eBezeichnung)
            .setMoney(QStringLiteral("GesamtMenge"), total())
            .setString(QStringLiteral("BezugsGroesse"), cbBezugsgroesse)
            .execute();
        books::KeyLineStore lines(connection);
        for (const books::KeyLine& line : Lines)
            lines.insert(nr, line);
        transaction.commit();
        // Set only after the commit, so it names a key that was written.
        AktKostenVerteilungs_Nr = nr;
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    // Reached only after a successful commit. On an error the lines stay so the save can be tried
    // again.
    startKey();
    if (saved_)
        saved_();
    return true;
}

bool TKostenVerteilungsErfassung::FormClose()
{
    // An empty key closes without a question. A complete one closes only if its save succeeds. An
    // incomplete one is dropped on "yes", and "no" keeps the dialog open.
    if (Lines.empty())
        return true;
    if (complete())
        return save();
    if (!context_.prompts().question(kVerteilungUnvollstaendigFrage))
        return false;
    startKey();
    return true;
}

}  // namespace accounts
