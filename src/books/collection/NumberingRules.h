#pragma once

#include "books/ChartType.h"
#include "books/ColumnClass.h"
#include "books/collection/ChartElement.h"
#include "books/collection/TContoCollection.h"

#include <QString>

namespace books {

// The numbers allowed for a new element of the chart at one place. When no number is free,
// `Insert_Possible` is false and `refusal` holds the message the editor shows; the bounds stay as
// computed. A bound a rule does not set stays 0.
struct NumberRange {
    int Min_Nr = 0;
    int Max_Nr = 0;
    bool Insert_Possible = true;
    QString refusal;

    static NumberRange between(int min, int max) { return NumberRange{min, max, true, {}}; }
};

// The rules read one chart list of the collection (classes 1 to 4) in its load order
// "Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr", placeholder rows included. Chart type 2 keeps a
// numbering system (account = class x 10000 + group x 100 + serial; groups 1..99 rising through
// the class; super-groups from 1 for assets and 26 for liabilities); the other types only bound
// groups and super-groups loosely.

// A new element of the same kind goes right before the selected element `ActNode_Nr`.
NumberRange GetRangeInsertPrev(const KontoList& list, ColumnClass spalte, ChartType chart, int ActNode_Nr,
                               ChartElement ActNode_Typ);

// A new element goes at the end of the selected element's sub-list: an account into group
// `ActNode_Nr` (whose super-group is `ParentNode_Nr`, 0 at the root), or a group into super-group
// `ActNode_Nr`. `NoSub`: the selected element has no sub-element of that kind yet.
NumberRange GetRangeInsertSub(const KontoList& list, ColumnClass spalte, ChartType chart, bool NoSub,
                              int ParentNode_Nr, ChartElement ActNode_Typ, int ActNode_Nr);

namespace numbering {
inline const QString kNoKontoHere = QStringLiteral("An dieser Stelle kann kein Konto mehr eingefügt werden!");
inline const QString kNoGroupHere = QStringLiteral("An dieser Stelle kann keine Gruppe mehr eingefügt werden!");
inline const QString kNoGroupInSystem =
    QStringLiteral("Das Nummernsystem erlaubt keine weitere Gruppe an dieser Stelle!");
}  // namespace numbering

}  // namespace books
