#pragma once

#include "support/Amount.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "app/Session.h"
#include "partners/Letters.h"
#include "partners/Partners.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportEngine.h"

#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace partnertests {

// A posting bookkeeping with the letters' settings and three debtors: 100001 in CHF (salutation,
// address, 2 % discount in 10 days), 100002 in EUR (no salutation, in Germany), 100003 in CHF
// without items. The report choice answers "Standard" and "OK"; the preview records the pages it
// shows and, while `exportPdf` is set, exports them to a PDF file as the user would.
class LettersBookkeeping : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    LettersBookkeeping();

    partners::Letters& letters() { return session().Partners().Letters(); }

    // What the report choice answers.
    int choice = partners::TRMStdInd::Standard;
    QString designFile;
    bool confirmChoice = true;
    // What the preview does: export to `pdfPath()` or close.
    bool exportPdf = true;
    // Runs in the preview before the export (another user's change).
    std::function<void()> beforeExport;
    int previews = 0;
    QStringList shownTexts;
    QString pdfPath() const { return folder_.filePath(QStringLiteral("letters.pdf")); }
    // The text of the exported PDF, read back with pdftotext.
    QString pdfText() const;

    int opNr(int partner, const char* beleg);
    QString letter(int opNr);
    QByteArray statusIcon(int opNr);
    QByteArray partnerMahnIcon(int debitorNr);
    QByteArray iconFile(const char* file);
    // Every row of a query as "a|b|c" lines.
    QStringList rowsOf(const QString& sql);

    // What must not move when a letter is printed.
    struct Figures {
        int journal = 0;
        int ledger = 0;
        platform::Money total;
        platform::Money debtors;
        bool operator==(const Figures&) const = default;
    };
    Figures figures();

private:
    QTemporaryDir folder_;
};

}  // namespace partnertests
