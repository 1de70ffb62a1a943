#pragma once

#include "accounts/ChartRow.h"
#include "platform/db/Statement.h"

#include <QString>

#include <functional>

namespace accounts {

// The statements of the chart editor on `Konto`, one per change. Every statement on a
// super-group or group names the column class; an account row is found by class and number.
// Writers throw `DbError`; the ones of more than one statement run in one transaction.
class KontoPlanStatements {
public:
    explicit KontoPlanStatements(platform::db::Connection& connection);

    // Hands each row of the four tree classes to `each`, in the order "Spalten_Nr, StructA_Nr,
    // StructAB_Nr, Konto_Nr", without holding them: a chart of thousands of rows is read straight
    // into the trees.
    void readTreeRows(const std::function<void(ChartRow&&)>& each);

    // Inserts one row (a new element, or the placeholder of a new group).
    void QueryAddConto(const ChartRow& row);
    void QryInsertSub(const ChartRow& row) { QueryAddConto(row); }
    // The placeholder of group `row.StructAB_Nr` takes the account of `row`.
    void QryUpdateKontoSub(const ChartRow& row);
    // The placeholder of an empty super-group becomes the placeholder of its first group.
    void QryUpdateGroupSub(int spalte, int superGroupNr, int groupNr, const QString& groupName);
    void QryUpdTop(int spalte, int superGroupNr, const QString& name);
    void QryUpdateNameGroup(int spalte, int superGroupNr, int groupNr, const QString& name);
    // A root group: only rows outside every super-group.
    void QryUpdGrp2(int spalte, int groupNr, const QString& name);
    // Name, Kennzahl, category, VAT code and mark, cost type and distribution key; the transit
    // mark, which no dialog shows, stays as stored.
    void QryUpdateNameKonto(const ChartRow& row);
    void QryDeleteTop(int spalte, int superGroupNr);
    void QryDeleteAEGroup(int spalte, int groupNr);
    void QryDeleteGroup(int spalte, int superGroupNr, int groupNr);
    // The only group of a super-group is deleted: its placeholder becomes the super-group's.
    void QryUpdateABDel(int spalte, int superGroupNr);
    bool QryExistKontoPosition(int kontoNr);
    void QryDeleteConto(int spalte, int kontoNr);
    // The last account of a group becomes the group's placeholder, with every account column
    // back at its default.
    void QryUpdateContoDel(int spalte, int kontoNr);
    // The last account directly under a super-group becomes the super-group's placeholder.
    void QryUpdateCABDel(int spalte, int kontoNr);
    // Moves an account's row into another group of its class, keeping the row; the group it
    // leaves keeps a placeholder when it becomes empty, and the target's placeholder goes.
    void moveKonto(int spalte, int kontoNr, const ChartRow& leftBehind, bool sourceBecomesEmpty,
                   const ChartRow& target, bool targetWasEmpty);

    // Questions the dialogs ask before they accept a number.
    bool kontoNrExists(int kontoNr);
    bool groupNrExists(int spalte, int superGroupNr, int groupNr);
    bool superGroupNrExists(int superGroupNr);

private:
    // The column class, super-group and group of an account's row.
    ChartRow pathOf(int spalte, int kontoNr);
    void insertPlaceholder(const ChartRow& placeholder);
    platform::db::Connection& connection_;
    // Prepared once: the editor reads its trees each time it opens.
    platform::db::Statement treeRows_;
};

}  // namespace accounts
