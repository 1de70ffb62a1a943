/*
 * Builds the session's account collection from the data module's rows and keeps it current. Each
 * loader reads its rows, turns them into `TKonto` or `TKostenKonto` lists and moves the finished
 * list into the shared collection holder. `guarded` turns a database error into a message and
 * false, and tells the registered followers after each read that succeeds. `followChange` and
 * `refreshBalances` react to committed writes. The first reloads partner and cost lists, and the
 * second updates balances in place. The list loaders other than `LoadInCS` do nothing and return
 * false while the holder is empty.
 */
#include "books/collection/ContoCollectionLoader.h"

#include "books/Messages.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace books {
namespace {

// A row of the chart proper (classes 1 to 4); its class is known. The row's texts move into the
// account: a chart of thousands of accounts is loaded without copying them.
std::unique_ptr<TKonto> chartKonto(KontoRow&& row, ColumnClass spalte)
{
    auto konto = std::make_unique<TKonto>();
    konto->Konto_Nr = row.Konto_Nr;
    konto->Konto_Name = std::move(row.Name);
    konto->Spalte = spalte;
    konto->StructAB_Nr = row.StructAB_Nr;
    konto->StructAB_Name = std::move(row.StructAB_Name);
    konto->StructA_Nr = row.StructA_Nr;
    konto->MwSt_Konto = std::move(row.MwSt_Konto);
    konto->Kurs_Konto = std::move(row.Kurs_Konto);
    konto->FremdWaehrung = std::move(row.Fremdwaehrung);
    konto->Saldo = row.Saldo;
    konto->FWSaldo = row.FW_Saldo;
    konto->Kennzahl = std::move(row.Kennzahl);
    konto->Kategorie = row.Kategorie;
    // An empty VAT rate text is stored as the none marker, so code that tests for the marker also
    // matches accounts without a rate.
    konto->MwSt_Code = row.MwSt_Satz.isEmpty() ? platform::NoneMarker::kText : std::move(row.MwSt_Satz);
    konto->EKostenStelle = row.EKostenStelle;
    konto->KostenVerteilungs_Nr = row.KostenVerteilungs_Nr;
    konto->Kind = AccountKind::Ledger;
    return konto;
}

// Partner rows are copied rather than moved, because the caller's row vector is const. Every
// partner gets the personal column class and the none VAT code.
std::unique_ptr<TKonto> partnerKonto(const PartnerRow& row)
{
    auto konto = std::make_unique<TKonto>();
    konto->Konto_Nr = row.Nr;
    konto->Konto_Name = row.Name;
    konto->Kind = row.Kind;
    konto->Spalte = ColumnClass::Personal;
    konto->FremdWaehrung = row.Waehrung;
    konto->SkontoTage = row.SkontoTage;
    konto->SkontoSatz = row.SkontoSatz;
    konto->MahnTage = row.MahnenNach;
    konto->Count_SP = row.Count_SP;
    konto->Count_Mahnen = row.Count_Mahnen;
    konto->MwSt_Code = platform::NoneMarker::kText;
    // Write-off percent and dunning stop are taken only for debtors. A debtor without `A_Prozent`
    // gets 0, and a missing `MahnStopBis` leaves the account's own value.
    if (konto->isDebtor()) {
        konto->AusbuchenProzent = row.A_Prozent.value_or(0.0);
        konto->MahnStop = row.MahnStop;
        if (row.MahnStopBis)
            konto->MahnStopBis = *row.MahnStopBis;
    }
    return konto;
}

KontoList partnerList(const std::vector<PartnerRow>& rows)
{
    KontoList list;
    list.reserve(rows.size());
    for (const PartnerRow& row : rows)
        list.push_back(partnerKonto(row));
    return list;
}

KostenKontoList kostenList(const std::vector<KostenStelleRow>& rows)
{
    KostenKontoList list;
    list.reserve(rows.size());
    for (const KostenStelleRow& row : rows)
        list.push_back(std::make_unique<TKostenKonto>(TKostenKonto{row.KS_Nr, row.KS_Name}));
    return list;
}

}  // namespace

// Keeps a reference to the caller's holder rather than a collection, so a later `LoadInCS` that
// replaces the collection is seen by every loader method.
ContoCollectionLoader::ContoCollectionLoader(TDataModule1& dataModule, platform::Prompts& prompts,
                                             std::unique_ptr<TContoCollection>& collection)
    : dataModule_(dataModule)
    , prompts_(prompts)
    , collection_(collection)
{
}

// Only `platform::db::DbError` is caught. Any other exception propagates, and the followers are
// not told.
bool ContoCollectionLoader::guarded(const std::function<void()>& read)
{
    try {
        read();
    } catch (const platform::db::DbError&) {
        prompts_.message(messages::kDbError, platform::MessageKind::Error);
        return false;
    }
    // A copy: a follower may start or stop following.
    const std::map<int, std::function<void()>> followers = followers_;
    for (const auto& [id, reloaded] : followers)
        reloaded();
    return true;
}

// Ids count up from 1 and are never reused, so forgetting a stale id cannot remove a newer
// follower.
int ContoCollectionLoader::follow(std::function<void()> reloaded)
{
    const int id = nextFollower_++;
    followers_.emplace(id, std::move(reloaded));
    return id;
}

void ContoCollectionLoader::forget(int id)
{
    followers_.erase(id);
}

// Does nothing while no bookkeeping is open. Each flagged list is read again through its own
// loader, and each successful reload tells the followers.
void ContoCollectionLoader::followChange(const BooksChange& change)
{
    if (!collection_)
        return;
    if (change.masterData.contains(MasterData::Debtors))
        LoadInDebitorenList();
    if (change.masterData.contains(MasterData::Creditors))
        LoadInKreditorenList();
    if (change.masterData.contains(MasterData::CostCentres))
        LoadInKSList();
}

// The constructor registers the follower, and the destructor forgets it by its id, so the callback
// cannot outlive its owner. The loader must outlive this object.
CollectionFollower::CollectionFollower(ContoCollectionLoader& loader, std::function<void()> reloaded)
    : loader_(loader)
    , id_(loader.follow(std::move(reloaded)))
{
}

CollectionFollower::~CollectionFollower()
{
    loader_.forget(id_);
}

// All five reads finish before the old collection is released. A `DbError` from any of them leaves
// the previous collection and its lists untouched.
bool ContoCollectionLoader::LoadInCS()
{
    return guarded([this] {
        std::vector<KontoRow> konten = dataModule_.readKonto();
        const std::vector<PartnerRow> debitoren = dataModule_.readDebitoren();
        const std::vector<PartnerRow> kreditoren = dataModule_.readKreditoren();
        const std::vector<KostenStelleRow> kostenStellen = dataModule_.GetKostenStellen();
        const std::vector<KostenStelleRow> kostenTraeger = dataModule_.GetKostenTraeger();
        // Every read succeeded: the old accounts go before the new ones are made, which then take
        // their memory instead of growing the program by a second chart.
        collection_.reset();
        auto fresh = std::make_unique<TContoCollection>();
        for (KontoRow& row : konten) {
            const std::optional<ColumnClass> spalte = row.Spalte;
            // A row without a column class, or with a class that has no chart list, is dropped.
            // Only classes that `chartList` maps end up in the chart lists.
            if (KontoList* list = spalte ? fresh->chartList(*spalte) : nullptr)
                list->push_back(chartKonto(std::move(row), *spalte));
        }
        fresh->Debitoren_KList = partnerList(debitoren);
        fresh->Kreditoren_KList = partnerList(kreditoren);
        fresh->KostenStellen_KList = kostenList(kostenStellen);
        fresh->KostenTraeger_KList = kostenList(kostenTraeger);
        collection_ = std::move(fresh);
    });
}

// Reads one column class into a new list and replaces that list only after the read completes. The
// other lists keep their accounts.
bool ContoCollectionLoader::loadChartList(ColumnClass spalte)
{
    if (!collection_)
        return false;
    return guarded([this, spalte] {
        KontoList list;
        for (KontoRow& row : dataModule_.readKonto(spalte))
            list.push_back(chartKonto(std::move(row), spalte));
        *collection_->chartList(spalte) = std::move(list);
    });
}

bool ContoCollectionLoader::LoadInDebitorenList()
{
    if (!collection_)
        return false;
    return guarded([this] { collection_->Debitoren_KList = partnerList(dataModule_.readDebitoren()); });
}

bool ContoCollectionLoader::LoadInKreditorenList()
{
    if (!collection_)
        return false;
    return guarded([this] { collection_->Kreditoren_KList = partnerList(dataModule_.readKreditoren()); });
}

bool ContoCollectionLoader::LoadInKSList()
{
    if (!collection_)
        return false;
    // Both cost lists are built before either is assigned, so a failed second read leaves both old
    // lists in place.
    return guarded([this] {
        KostenKontoList stellen = kostenList(dataModule_.GetKostenStellen());
        KostenKontoList traeger = kostenList(dataModule_.GetKostenTraeger());
        collection_->KostenStellen_KList = std::move(stellen);
        collection_->KostenTraeger_KList = std::move(traeger);
    });
}

// Opening accounts carry only number, name, kind and column class. They have no balances or VAT
// data.
bool ContoCollectionLoader::LoadInEroeffnungList()
{
    if (!collection_)
        return false;
    return guarded([this] {
        KontoList list;
        for (const KontoRow& row : dataModule_.readKonto(ColumnClass::Opening)) {
            auto konto = std::make_unique<TKonto>();
            konto->Konto_Nr = row.Konto_Nr;
            konto->Konto_Name = row.Name;
            konto->Kind = AccountKind::Opening;
            konto->Spalte = ColumnClass::Opening;
            list.push_back(std::move(konto));
        }
        collection_->Eroeffnung_KList = std::move(list);
    });
}

// Returns false when no chart editor has been installed. Otherwise the installed callback does the
// filling and showing.
bool ContoCollectionLoader::LoadTree()
{
    if (!chartEditor_)
        return false;
    chartEditor_();
    return true;
}

// Balances the write reported are copied directly. Accounts the write touched but did not report
// are collected and read below. Numbers that the collection cannot find are skipped.
void ContoCollectionLoader::refreshBalances(const BooksChange& change)
{
    if (!collection_)
        return;
    std::vector<TKonto*> unknown;
    for (const int kontoNr : change.accounts) {
        TKonto* konto = collection_->FindKonto(kontoNr);
        if (!konto)
            continue;
        if (const auto known = change.balances.find(kontoNr); known != change.balances.end()) {
            konto->Saldo = known->second.Saldo;
            konto->FWSaldo = known->second.FW_Saldo;
        } else {
            unknown.push_back(konto);
        }
    }
    if (unknown.empty())
        return;
    // One short transaction for all the reads: starting one per read costs more than the read.
    platform::db::Connection& connection = dataModule_.UniDBConnection1();
    // A transaction is opened only when none is running, so a caller's transaction is joined
    // rather than nested. Only a transaction opened here is committed here.
    std::optional<platform::db::TransactionGuard> reading;
    if (!connection.inTransaction())
        reading.emplace(connection);
    for (TKonto* konto : unknown) {
        // When no balances come back for an account, its old balance stays.
        if (const std::optional<KontoSaldi> saldi = dataModule_.GetKontoSaldi(konto->Konto_Nr)) {
            konto->Saldo = saldi->Saldo;
            konto->FWSaldo = saldi->FW_Saldo;
        }
    }
    if (reading)
        reading->commit();
}

}  // namespace books
