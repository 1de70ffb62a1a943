#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "accounts/assets/TAfAData.h"
#include "accounts/assets/TAnlagenErfassung.h"

#include "platform/ui/Progress.h"

#include <gtest/gtest.h>

namespace assetstest {

using platform::Money;

Money m(const char* text);

// The posting chart with asset accounts 1500 Maschinen and 1510 Mobiliar (category 111) and the
// depreciation account 6820 (category 307); the period is 2025. The asset dialog and the booking
// dialog work on it as the program's windows do; the sale-year dialog answers `abschreibung` and
// `preis` (or is closed when `saleConfirmed` is false).
class AssetBook : public testing::Test, public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    AssetBook();

    struct NewAsset {
        QString name;
        QString nr;
        const char* wert;
        QDate bought;
        int years;
        int konto = 1500;
        bool monatsgenau = false;
    };
    // Enters an asset through the dialog with a linear schedule and saves it; returns its key.
    int saveLinear(const NewAsset& asset);
    // Fills the dialog's inputs for a new asset, after "Neue Anlage/ Zugang".
    void fill(const NewAsset& asset);
    // Chooses an existing asset in the dialog.
    void choose(int anlageId);

    // "Jahr BuchwertAnfang AfABetrag Abgang BuchwertEnde Gebucht" per row of an asset.
    QStringList schedule(int anlageId);
    int count(const QString& sql);

    accounts::TAnlagenErfassung dialog{session()};
    platform::SilentProgress progress;
    accounts::TAfAData afa{session(), progress};

    bool saleConfirmed = true;
    const char* abschreibung = "500";
    const char* preis = "3000";
};

}  // namespace assetstest
