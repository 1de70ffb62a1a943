#pragma once

#include "platform/grid/GridData.h"

#include <QString>

#include <functional>
#include <memory>

namespace books {
class Context;
}

namespace accounts {

class TAfAData;

inline const QString kAnlagenCaption = QStringLiteral("Anlagegüter-Spiegel");

// "Anlagegüter-Spiegel": the asset accounts (categories 111–113), under each its assets, under
// each asset its schedule rows, read by statements of its own, so no filter is left on shared data.
class TAnlagen {
public:
    TAnlagen(books::Context& context, TAfAData& afaData);

    std::shared_ptr<platform::grid::GridData> Konten;
    std::shared_ptr<platform::grid::GridData> AnlageObjekte;
    std::shared_ptr<platform::grid::GridData> Abschreibungen;

    // Reads the three levels.
    void FormShow();
    // "Flex-Report": the print preview of the grid with every level, through the hook the window
    // (or the report entry of the main menu) installs.
    std::function<void()> printPreview;
    void cxButton1Click();
    // "AfA-Buchungen generieren"; the overview is read again afterwards.
    void bGenerateBookingsClick();

private:
    books::Context& context_;
    TAfAData& afaData_;
};

}  // namespace accounts
