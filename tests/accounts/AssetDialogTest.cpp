// The asset dialog: a new asset is a draft until saved, the refusals, the account checks, the
// read-only view of an existing asset, and the disposal.

#include "AssetBook.h"

#include "platform/db/Statement.h"

namespace assetstest {
namespace {

// 10000 over five years is 2000 a year in the linear schedule: 1000 in 2015, 2000 in each year
// from 2016 to 2019, and the remaining 1000 in 2020.
const AssetBook::NewAsset kPresse{QStringLiteral("Presse"), QStringLiteral("P-1"), "10000", QDate(2015, 8, 15), 5};

TEST_F(AssetBook, NewComputeAndSaveWritesTheAssetWithItsUnbookedSchedule)
{
    dialog.bNewClick();
    EXPECT_TRUE(dialog.bCalc_Enabled);
    EXPECT_FALSE(dialog.inputsReadOnly);
    fill(kPresse);
    dialog.bCalcClick();
    EXPECT_TRUE(dialog.bSave_Enabled);
    EXPECT_TRUE(dialog.bUndo_Enabled);
    EXPECT_FALSE(dialog.bNew_Enabled);
    EXPECT_FALSE(dialog.cbAnlage_Enabled);
    // Computing writes no rows and opens no transaction.
    EXPECT_EQ(rows("AnlageObjekte"), 0) << "a computed schedule is a draft";
    EXPECT_FALSE(connection().inTransaction());

    dialog.bSaveClick();
    const int id = dialog.AktID;
    // Every row is unbooked (Gebucht 0), and each year's end value is the next year's start value.
    EXPECT_EQ(schedule(id), (QStringList{"2015 10000.00 1000.00 0.00 9000.00 0", "2016 9000.00 2000.00 0.00 7000.00 0",
                                         "2017 7000.00 2000.00 0.00 5000.00 0", "2018 5000.00 2000.00 0.00 3000.00 0",
                                         "2019 3000.00 2000.00 0.00 1000.00 0", "2020 1000.00 1000.00 0.00 0.00 0"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from AnlageObjekte where Anlage_ID = %1 and Bezeichnung = 'Presse' "
                                   "and Anlage_Konto_Nr = 1500 and AfA_Konto_Nr = 6820 and Wert = 10000 and Sold = 0")
                        .arg(id)),
              1);
    // The saved asset is listed as its name and number, with nothing selected.
    EXPECT_EQ(dialog.cbAnlage.texts(), QStringList{"Presse P-1"});
    EXPECT_EQ(dialog.cbAnlage.ItemIndex(), -1);
    EXPECT_TRUE(dialog.bNew_Enabled);
    EXPECT_FALSE(dialog.bSave_Enabled || dialog.bUndo_Enabled || dialog.bCalc_Enabled);
    EXPECT_TRUE(dialog.inputsReadOnly);

    // Showing the dialog again must list the asset with the same text as after the save.
    dialog.FormShow();
    EXPECT_EQ(dialog.cbAnlage.texts(), QStringList{"Presse P-1"}) << "the same text at showing and after a save";
}

// A way to leave a computed draft, and the action that takes it.
struct Discard {
    const char* name;
    void (*act)(accounts::TAnlagenErfassung&);
};

class DiscardingTheDraft : public AssetBook, public testing::WithParamInterface<Discard> {};

TEST_P(DiscardingTheDraft, WritesNothing)
{
    dialog.bNewClick();
    fill(kPresse);
    dialog.bCalcClick();
    // The save after discarding must find nothing to write.
    GetParam().act(dialog);
    dialog.bSaveClick();
    EXPECT_EQ(rows("AnlageObjekte"), 0);
    EXPECT_EQ(rows("Abschreibungen"), 0);
    EXPECT_FALSE(connection().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DiscardingTheDraft,
    testing::Values(Discard{"Undo", [](accounts::TAnlagenErfassung& d) { d.bUndoClick(); }},
                    Discard{"MethodChange",
                            [](accounts::TAnlagenErfassung& d) {
                                // Switching the method is one of the ways that drop the computed
                                // draft.
                                d.rgAbschreibungsmethode = accounts::Abschreibungsmethode::Prozentual;
                                d.rgAbschreibungsMethodePropertiesChange();
                            }},
                    Discard{"Close", [](accounts::TAnlagenErfassung& d) { d.FormClose(); }}),
    [](const testing::TestParamInfo<Discard>& info) { return info.param.name; });

TEST_F(AssetBook, UndoSaysTheAssetWasNotSaved)
{
    dialog.bNewClick();
    fill(kPresse);
    dialog.bCalcClick();
    dialog.bUndoClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Neue Anlage mit Abschreibungen wurde nicht gespeichert!"));
    EXPECT_TRUE(dialog.bNew_Enabled && dialog.cbAnlage_Enabled);
    EXPECT_TRUE(dialog.Abschreibungen().empty());
}

TEST_F(AssetBook, IncompleteInputIsRefusedAndComputeStaysOpen)
{
    dialog.bNewClick();
    fill(kPresse);
    // An empty name stands for missing input; a value of 0 is refused with the same message.
    dialog.eBezeichnung.Text = QString();
    dialog.bCalcClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte Eingabe-Felder vervollständigen!"));
    EXPECT_TRUE(dialog.bCalc_Enabled);
    EXPECT_FALSE(dialog.bSave_Enabled || dialog.bUndo_Enabled);
    EXPECT_TRUE(dialog.Abschreibungen().empty());

    dialog.eBezeichnung.Text = QStringLiteral("Presse");
    dialog.ceWert.setText(QStringLiteral("0"));
    dialog.bCalcClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte Eingabe-Felder vervollständigen!"));
}

TEST_F(AssetBook, PercentagesAreEnteredPerYearAndMustAddUpExactly)
{
    dialog.bNewClick();
    // A three-year life from March 2024 gives three percentage rows.
    fill({QStringLiteral("Server"), QString(), "1000", QDate(2024, 3, 1), 3});
    dialog.rgAbschreibungsmethode = accounts::Abschreibungsmethode::Prozentual;
    dialog.rgAbschreibungsMethodePropertiesChange();
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("Bitte geben Sie die jeweiligen Prozentsätze für die jährlichen Abschreibungen ein"));
    ASSERT_EQ(dialog.Abschreibungen().size(), 3u);
    EXPECT_TRUE(dialog.prozentEditable);
    EXPECT_TRUE(dialog.datesReadOnly && dialog.cAfAMonatsGenauA_ReadOnly && dialog.rgAbschreibungsmethode_ReadOnly);

    // 0.1 + 64.1 + 35 = 99.2, so Compute refuses; changing the last value to 35.8 makes the sum
    // 100.
    EXPECT_TRUE(dialog.setProzent(0, QStringLiteral("0.1")));
    EXPECT_TRUE(dialog.setProzent(1, QStringLiteral("64.1")));
    EXPECT_TRUE(dialog.setProzent(2, QStringLiteral("35")));
    // An unreadable percentage makes setProzent return false.
    EXPECT_FALSE(dialog.setProzent(2, QStringLiteral("x")));
    dialog.bCalcClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Gesamtprozent ist ungleich 100!"));
    EXPECT_TRUE(dialog.bCalc_Enabled);
    EXPECT_FALSE(dialog.bSave_Enabled);

    dialog.setProzent(2, QStringLiteral("35.8"));
    dialog.bCalcClick();
    dialog.bSaveClick();
    // 1000 × 0.1 % = 1.00, 1000 × 64.1 % = 641.00 and 1000 × 35.8 % = 358.00.
    EXPECT_EQ(schedule(dialog.AktID), (QStringList{"2024 1000.00 1.00 0.00 999.00 0", "2025 999.00 641.00 0.00 358.00 0",
                                                   "2026 358.00 358.00 0.00 0.00 0"}));
}

TEST_F(AssetBook, PercentagesNeedDateAndLifeFirst)
{
    dialog.bNewClick();
    dialog.rgAbschreibungsmethode = accounts::Abschreibungsmethode::Prozentual;
    dialog.rgAbschreibungsMethodePropertiesChange();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte geben Sie zuerst Anschaffungsdatum und Nutzungsdauer ein!"));
    // The refused switch leaves the method linear.
    EXPECT_EQ(dialog.rgAbschreibungsmethode, accounts::Abschreibungsmethode::Linear);
    EXPECT_TRUE(dialog.Abschreibungen().empty());
}

TEST_F(AssetBook, AnAccountOutsideTheListIsRefusedWhileEntering)
{
    // Each list holds only accounts of its category, so 1020 Bank is in neither list.
    EXPECT_EQ(dialog.cbAnlagenKonto.texts(), (QStringList{"1500 Maschinen", "1510 Mobiliar"}));
    EXPECT_EQ(dialog.cbAfaKonto.texts(), QStringList{"6820 Abschreibungen"});
    dialog.bNewClick();
    dialog.cbAnlagenKonto.selectText(QStringLiteral("1020 Bank"));
    EXPECT_FALSE(dialog.cbAnlagenKontoPropertiesEditValueChanged());
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte wählen Sie ein vorhandenes Konto!"));
    dialog.cbAfaKonto.selectText(QStringLiteral("6820 Abschreibungen"));
    EXPECT_TRUE(dialog.cbAfaKontoPropertiesEditValueChanged());
}

TEST_F(AssetBook, AnExistingAssetIsShownReadOnly)
{
    const int id = saveLinear(kPresse);
    dialog.FormShow();
    choose(id);
    EXPECT_EQ(dialog.eBezeichnung.Text(), QStringLiteral("Presse"));
    EXPECT_EQ(dialog.cbAnlagenKonto.Text(), QStringLiteral("1500 Maschinen"));
    EXPECT_EQ(dialog.Abschreibungen().size(), 6u);
    // An existing asset can only be viewed or disposed of.
    EXPECT_TRUE(dialog.inputsReadOnly && dialog.datesReadOnly);
    EXPECT_FALSE(dialog.prozentEditable || dialog.bCalc_Enabled);
    EXPECT_TRUE(dialog.bAbgang_Enabled && dialog.dVerkauf_Enabled);
}

// The disposal of Presse in 2017 (start value 7000.00), beside a second asset with a 2017 row.
class Disposal : public AssetBook {
protected:
    void SetUp() override
    {
        // A second asset with the same schedule on another account, so the disposal must touch
        // only Presse's rows.
        presse = saveLinear(kPresse);
        other = saveLinear({QStringLiteral("Stapler"), QString(), "10000", QDate(2015, 8, 15), 5, 1510});
        dialog.FormShow();
        choose(presse);
        // Row 2 is 2017, after 2015 and 2016.
        dialog.focusedRow = 2;
        dialog.dVerkauf = QDate(2017, 6, 30);
        before = schedule(presse);
    }
    int presse = 0;
    int other = 0;
    QStringList before;
};

TEST_F(Disposal, EndsTheScheduleInTheSaleYearAndMarksTheAssetSold)
{
    const QStringList otherBefore = schedule(other);
    dialog.bAbgangClick();
    EXPECT_EQ(schedule(presse), (QStringList{"2015 10000.00 1000.00 0.00 9000.00 0", "2016 9000.00 2000.00 0.00 7000.00 0",
                                             "2017 7000.00 500.00 3000.00 -3500.00 0"}));
    EXPECT_EQ(schedule(other), otherBefore);
    EXPECT_EQ(count(QStringLiteral("select Sold from AnlageObjekte where Anlage_ID = %1").arg(presse)), 1);
    // The 2017 row of Presse is marked in its Abschreibung column.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Abschreibungen where Anlage_ID = %1 and Jahr = 2017 "
                                   "and Abschreibung = 5").arg(presse)),
              1);
    EXPECT_FALSE(dialog.bAbgang_Enabled || dialog.dVerkauf_Enabled);

    dialog.FormShow();
    choose(presse);
    EXPECT_FALSE(dialog.bAbgang_Enabled) << "a sold asset cannot be disposed of again";
}

struct Refusal {
    const char* name;
    void (*prepare)(AssetBook&);
    const char* message;
};

class DisposalRefusal : public Disposal, public testing::WithParamInterface<Refusal> {};

// Each case spoils one input after SetUp; the schedule and the Sold flag must stay as they were,
// and the case's message must be the last one shown.
TEST_P(DisposalRefusal, ChangesNothing)
{
    GetParam().prepare(*this);
    dialog.bAbgangClick();
    EXPECT_EQ(schedule(presse), before);
    EXPECT_EQ(count(QStringLiteral("select Sold from AnlageObjekte where Anlage_ID = %1").arg(presse)), 0);
    EXPECT_EQ(prompts().lastMessage(), QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisposalRefusal,
    testing::Values(
        Refusal{"NoRow", [](AssetBook& f) { f.dialog.focusedRow = -1; }, "Bitte wählen Sie einen Satz aus!"},
        Refusal{"NoSaleDate", [](AssetBook& f) { f.dialog.dVerkauf = QDate(); }, "Wählen Sie bitte das Verkaufsdatum!"},
        Refusal{"OtherYear", [](AssetBook& f) { f.dialog.dVerkauf = QDate(2018, 1, 5); },
                "Jahr in Liste stimmt nicht mit Jahr des Verkaufsdatums überein!"},
        Refusal{"SaleDialogClosed", [](AssetBook& f) { f.saleConfirmed = false; }, ""},
        Refusal{"NoPositiveDepreciation", [](AssetBook& f) { f.abschreibung = "0"; }, "Bitte positive Abschreibung angeben!"},
        Refusal{"NoPositivePrice", [](AssetBook& f) { f.preis = "-1"; }, "Bitte positiven Verkaufspreis angeben!"},
        Refusal{"DepreciationAboveBookValue", [](AssetBook& f) { f.abschreibung = "7000.01"; },
                "Die Abschreibung darf den Buchwert am Jahresanfang nicht übersteigen!"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(Disposal, OfABookedRowWarnsAndLeavesTheNewAmountToBeBooked)
{
    // Marks the 2017 row as booked, then reopens the dialog and reselects the asset so that it
    // reads the flag.
    execute(QStringLiteral("update Abschreibungen set Gebucht = 1 where Anlage_ID = %1 and Jahr = 2017").arg(presse));
    dialog.FormShow();
    choose(presse);
    dialog.focusedRow = 2;
    dialog.dVerkauf = QDate(2017, 6, 30);
    dialog.bAbgangClick();
    EXPECT_TRUE(prompts().messages().contains(QStringLiteral(
        "Bitte Abschreibungsbuchung für aktuelles Jahr (Verkaufsjahr)und bereits gebuchte darauf folgende Jahre stornieren!")));
    // The new 2017 row is left unbooked (Gebucht 0), to be booked once the old booking is
    // cancelled.
    EXPECT_EQ(schedule(presse).last(), QStringLiteral("2017 7000.00 500.00 3000.00 -3500.00 0"));
}

TEST_F(Disposal, ThatFailsMidwayChangesNothing)
{
    // The constraint makes writing the Sold flag fail; the schedule must still come back
    // unchanged, so the earlier writes are undone too.
    execute(QStringLiteral("alter table AnlageObjekte add constraint NotSold check (Sold = 0)"));
    dialog.bAbgangClick();
    EXPECT_TRUE(prompts().lastMessage().startsWith(QStringLiteral("Fehler bei DB-Zugriff!")));
    EXPECT_EQ(schedule(presse), before);
    // The button stays enabled so that the disposal can be tried again.
    EXPECT_TRUE(dialog.bAbgang_Enabled);
}

}  // namespace
}  // namespace assetstest
