/*
 * Copies the settings row into the bookkeeping state field by field. Integer flags become bools,
 * and empty optional columns become 0, an empty string or a default. The life-cycle flags,
 * BH_FileName, ESRObject, the unfed account fields and NewID and SelectionChanged keep whatever
 * they held. needsCashBasisDefaults tells whether the cash-basis VAT accounts are missing from the
 * row.
 */
#include "books/SettingsRowReader.h"

namespace books {

void readSettingsRow(const BuchhaltungRow& row, BookkeepingState& state)
{
    // A default-constructed state supplies the fallbacks, for example 0 for A when its column is
    // empty.
    const BookkeepingState start;
    state.Status = row.Status;
    state.BH_Firma = row.Firma;
    state.BH_Bezeichnung = row.Bezeichnung;
    state.BH_KontenPlan = row.BH_Typ;
    state.Datum_Eroeff = row.Datum_Eroeff.value_or(QString());
    state.Periode_Beginn = row.Von;
    state.Periode_Ende = row.Bis;
    state.Kontenplan_ID = chartTypeFromDatabase(row.KontenPlan_ID);
    state.DatumSperre = row.SperrDatum;
    state.A = row.A.value_or(start.A);
    state.AktBasisWaehrung = row.BasisWaehrung;
    state.AktZweitWaehrung = row.ZweitWaehrung;
    state.DebitorKonto_Nr = row.DebitorKonto_Nr;
    state.DebitorKonto = row.DebitorKonto;
    state.KreditorKonto_Nr = row.KreditorKonto_Nr;
    state.KreditorKonto = row.KreditorKonto;
    state.GewaehrteSkonti_Nr = row.GewaehrteSkonti_Nr;
    state.GewaehrteSkonti = row.GewaehrteSkonti;
    state.ErhalteneSkonti_Nr = row.ErhalteneSkonti_Nr;
    state.ErhalteneSkonti = row.ErhalteneSkonti;
    state.ESR_Code = row.ESR_Code.value_or(QString());
    // A flag counts as set only when its value is exactly 1; 0, 2 or any other value reads as
    // false.
    state.KPandFW = row.KPandFW == 1;
    state.UStFrei = row.UStFrei == 1;
    state.BH_MwSt_Nr = row.Steuernummer;
    state.SollVersteuerung = row.SollVersteuerung == 1;
    // These are reset first, so a bookkeeping with SollVersteuerung keeps no cash-basis accounts
    // left over from a bookkeeping read earlier into the same state.
    state.UStIstVKonto_Nr = start.UStIstVKonto_Nr;
    state.UStIstVKonto = start.UStIstVKonto;
    state.ErtragIstVKonto_Nr = start.ErtragIstVKonto_Nr;
    state.ErtragIstVKonto = start.ErtragIstVKonto;
    if (!state.SollVersteuerung) {
        state.UStIstVKonto_Nr = row.UStIstVKonto_Nr.value_or(0);
        state.UStIstVKonto = row.UStIstVKonto.value_or(QString());
        state.ErtragIstVKonto_Nr = row.ErtragIstVKonto_Nr.value_or(0);
        state.ErtragIstVKonto = row.ErtragIstVKonto.value_or(QString());
    }
    state.KursgewinnKonto_Nr = row.KGewinnKonto_Nr;
    state.KursgewinnKonto = row.KGewinnKonto;
    state.KursverlustKonto_Nr = row.KVerlustKonto_Nr;
    state.KursverlustKonto = row.KVerlustKonto;
    state.GlobVerzugsZins = row.Verzugszins;
    state.Glob2Mahntage = row.MahnTage2;
    state.Big = row.Big == 1;
    state.BigDlg = row.BigDlg == 1;
    state.AutoBelegNr = row.AutoBelegNr == 1;
    state.TabEnter = row.Enter == 1;
    state.RechnungsText = row.RechnungsText.value_or(QString());
    for (std::size_t level = 0; level < state.MahnungsText.size(); ++level) {
        state.MahnungsText[level] = TMRecord{};
        // Each level is cleared first. A level whose text column is empty keeps an empty text and
        // the default fee, and its fee column is not read. For example, an empty Mahnstufe[2]
        // leaves level 3 blank.
        if (row.Mahnstufe[level]) {
            state.MahnungsText[level].Text = *row.Mahnstufe[level];
            state.MahnungsText[level].Mahnkosten = row.Mahnkosten[level];
        }
    }
    state.In_BuchungsDatum = false;
}

bool needsCashBasisDefaults(const BuchhaltungRow& row, const BookkeepingState& state)
{
    // This is true only for cash-basis accounting with either account number column empty. Any
    // state with SollVersteuerung gives false.
    return !state.SollVersteuerung && (!row.UStIstVKonto_Nr || !row.ErtragIstVKonto_Nr);
}

}  // namespace books
