/*
 * Edits the ESR profiles. reset empties the page, reloads the code list from the ESR table and
 * shows the bookkeeping's profile. Choosing a code loads its row into the inputs. Saving checks
 * and parses the inputs, then writes the profile with an update-or-insert keyed on Code. Choosing
 * and saving both go through choose, which sets chosenCode_ and the state's ESR_Code together.
 * reset lets database errors propagate; the other handlers show them as messages.
 */
#include "app/settings/EsrPage.h"

#include "app/bookkeeping/EsrProfile.h"
#include "platform/ui/NumberInput.h"
#include "books/BookkeepingState.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

#include <array>

namespace app {

EsrPage::EsrPage(platform::db::Connection& connection, platform::Prompts& prompts, books::BookkeepingState& state)
    : connection_(connection)
    , prompts_(prompts)
    , state_(state)
{
}

void EsrPage::reset(const std::vector<TKontoInfo>& counterAccounts)
{
    cbCode.clear();
    cbCodeItems.clear();
    // Cleared so that only a code shown or saved from now on counts as chosen.
    chosenCode_.clear();
    cbGegenkonto.clear();
    cbGegenkonto.addItems(accountItems(counterAccounts));
    clearProfile();
    // The separation defaults to 0, the first entry of Separations.
    rgRecordsSeparation = 0;
    platform::db::Statement codes(connection_, QStringLiteral("select Code from ESR"));
    codes.execute();
    while (codes.next())
        cbCodeItems << (codes.isNull(0) ? QString() : codes.getString(0));
    codes.close();
    // The page opens on the profile the bookkeeping uses, as it was saved.
    if (!state_.ESR_Code.isEmpty() && cbCodeItems.contains(state_.ESR_Code)) {
        cbCode = state_.ESR_Code;
        cbCodePropertiesEditValueChanged();
    }
}

std::array<const QString*, 4> EsrPage::positionInputs() const
{
    return {&ePositionDeNr, &eZeichenDeNr, &ePositionReNr, &eZeichenReNr};
}

void EsrPage::clearProfile()
{
    // Clears the profile inputs only; the code and the separation choice keep their values.
    cbRecordType = -1;
    for (QString* input : {&eTeilnehmer_Nr, &ePositionDeNr, &eZeichenDeNr, &ePositionReNr, &eZeichenReNr})
        input->clear();
    cbGegenkonto.setItemIndex(-1);
}

void EsrPage::choose(const QString& code)
{
    chosenCode_ = code;
    state_.ESR_Code = code;
}

void EsrPage::cbCodePropertiesEditValueChanged()
{
    try {
        platform::db::Statement select(connection_, QStringLiteral(
            "select RecordType, Teilnehmer_Nr, RecordsSeparation, Positio_Debi, Zeichen_Debi, Positio_Re, Zeichen_Re, "
            "Gegenkonto from ESR where Code = :Code"));
        select.setString(QStringLiteral("Code"), cbCode).execute();
        // When no row has this code, the inputs keep whatever they showed before.
        if (select.next()) {
            const auto number = [&select](const QString& column) {
                // Integer columns are shown as text, and null shows as empty.
                return select.isNull(column) ? QString() : QString::number(select.getInt(column));
            };
            const QString recordTypeColumn = QStringLiteral("RecordType");
            const int recordType = select.isNull(recordTypeColumn) ? -1 : static_cast<int>(select.getInt(recordTypeColumn));
            // A stored value outside RecordTypes, e.g. 2, shows as no record type (-1), so one
            // must be picked before saving.
            cbRecordType = recordType >= 0 && recordType < RecordTypes.size() ? recordType : -1;
            eTeilnehmer_Nr = select.isNull(QStringLiteral("Teilnehmer_Nr")) ? QString()
                                                                             : select.getString(QStringLiteral("Teilnehmer_Nr"));
            const QString separationColumn = QStringLiteral("RecordsSeparation");
            rgRecordsSeparation = select.isNull(separationColumn) ? 0 : static_cast<int>(select.getInt(separationColumn));
            ePositionDeNr = number(QStringLiteral("Positio_Debi"));
            eZeichenDeNr = number(QStringLiteral("Zeichen_Debi"));
            ePositionReNr = number(QStringLiteral("Positio_Re"));
            eZeichenReNr = number(QStringLiteral("Zeichen_Re"));
            const QString gegenkonto = select.isNull(QStringLiteral("Gegenkonto")) ? QString()
                                                                                   : select.getString(QStringLiteral("Gegenkonto"));
            // The counter account is matched by its stored label text.
            cbGegenkonto.selectText(gegenkonto);
            select.close();
        }
    } catch (const platform::db::DbError& error) {
        prompts_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // The code becomes the chosen one even when no row exists or the query failed, so a newly
    // typed code also becomes the state's ESR_Code.
    choose(cbCode);
}

void EsrPage::bNeuESRClick()
{
    cbCode.clear();
    // Neu leaves chosenCode_ and the state untouched; only choosing or saving changes them.
    clearProfile();
}

bool EsrPage::bSaveESRClick()
{
    const TKontoInfo* gegenkonto = cbGegenkonto.current();
    const std::array<const QString*, 4> inputs = positionInputs();
    // The null check on gegenkonto matters, because it is dereferenced below for the label.
    bool complete = !cbCode.trimmed().isEmpty() && cbRecordType >= 0 && !eTeilnehmer_Nr.trimmed().isEmpty() && gegenkonto;
    for (const QString* input : inputs)
        complete = complete && !input->trimmed().isEmpty();
    if (!complete) {
        prompts_.message(IncompleteMessage, platform::MessageKind::Warning);
        return false;
    }
    std::array<int, 4> positions{};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Each position input must parse as an integer. The first that fails is named by
        // PositionCaptions at the same index.
        const auto value = platform::parseInteger(*inputs[i]);
        if (!value) {
            prompts_.message(platform::integerErrorMessage(PositionCaptions[i]), platform::MessageKind::Error);
            return false;
        }
        positions[i] = *value;
    }
    // The counter account is stored as its label, the same text the loader matches with
    // selectText.
    const books::TESRObject profile{cbCode,       cbRecordType, eTeilnehmer_Nr, rgRecordsSeparation, positions[0],
                             positions[1], positions[2], positions[3],   label(*gegenkonto)};
    try {
        // Keyed on Code, so saving an existing code overwrites its profile.
        platform::db::Statement store(connection_,
                                      EsrColumns().updateOrInsertSql(QStringLiteral("ESR"), QStringLiteral("Code")));
        EsrColumns().bind(store, profile);
        store.execute();
    } catch (const platform::db::DbError& error) {
        prompts_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    // A new code is appended to the list; a saved existing code is not added twice.
    if (!cbCodeItems.contains(profile.Code))
        cbCodeItems << profile.Code;
    choose(profile.Code);
    state_.ESRObject = profile;
    return true;
}

}  // namespace app
