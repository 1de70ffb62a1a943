#pragma once

#include <QString>

#include <optional>

namespace books {
class Context;
}

namespace closing {

struct YearEndShell;

// The closed prior-period bookkeeping chosen for the comparison values or the balances, opened on
// `UniDBConnection2` with the login of the open one. It is refused when it is the open
// bookkeeping, no Firebird database, no bookkeeping or one of another chart type (the table
// import's texts); a bookkeeping of another company is taken only when the user says so.
class PriorPeriodSource {
public:
    static inline const QString OwnFileMessage =
        QStringLiteral("Die Import-DB darf nicht die geöffnete Buchhaltung sein!");
    static inline const QString NoBookkeepingMessage = QStringLiteral("Die Import-DB ist keine Buchhaltung!");
    static inline const QString OtherChartMessage =
        QStringLiteral("Die Import-DB hat einen anderen Kontenplan als die geöffnete Buchhaltung!");
    static QString otherCompanyQuestion(const QString& firma);

    explicit PriorPeriodSource(books::Context& context);
    ~PriorPeriodSource();

    // Opens and checks `database`; false (with the message shown) when it is refused or the user
    // declines. The source stays attached until this object goes.
    bool open(const QString& database);
    // Shows the start page, lets the user choose the closed period (file or server) and opens it;
    // false when the choice was cancelled or refused.
    bool choose(const YearEndShell& shell);

    QString Firma;
    QString Status;
    QString Bis;  // last day of its period, "dd.MM.yyyy"

private:
    std::optional<QString> refusal();

    books::Context& context_;
};

}  // namespace closing
