// The catalogue rows of the template: everything that later features read from it exists and
// fits together (categories, VAT codes and their accounts, VAT-form figures, result rows).

#include "platform/db/Statement.h"
#include "support/TempDatabase.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using platform::db::Statement;

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    // The first column of every row, as text.
    QStringList column(const QString& sql)
    {
        Statement rows(db.connection(), sql);
        rows.execute();
        QStringList values;
        while (rows.next()) {
            const platform::db::Value value = rows.value(0);
            if (const auto* number = std::get_if<std::int64_t>(&value))
                values << QString::number(*number);
            else
                values << rows.getString(0).trimmed();
        }
        return values;
    }

    QSet<QString> columnSet(const QString& sql)
    {
        const QStringList values = column(sql);
        return {values.begin(), values.end()};
    }

    QSet<QString> tableColumns(const QString& table)
    {
        Statement rows(db.connection(), QStringLiteral(
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = :T"));
        rows.setString("T", table.toUpper());
        rows.execute();
        QSet<QString> names;
        while (rows.next())
            names.insert(rows.getString(0));
        return names;
    }

    testsupport::TemplateCopy db;
};

TEST_F(CatalogueTest, CategoriesThatFeaturesRelyOnExist)
{
    const QSet<QString> categories = columnSet(QStringLiteral("select Kat_Code from Kategorie"));
    // fixed assets, debtors, money accounts, inventory, equity, creditors, depreciation
    for (const char* code : {"111", "112", "113", "122", "124", "131", "211", "212", "213", "214", "215", "241", "307"})
        EXPECT_TRUE(categories.contains(QString::fromLatin1(code))) << code;

    const QStringList evaluation = column(QStringLiteral("select Kat_Code from KategZiffern"));
    const QStringList expected{"301", "302", "303", "304", "305", "3051", "306", "3061", "307", "3071", "308", "3081",
                               "3082", "3083", "3084", "3085", "3086", "3087", "310", "311", "312", "314", "315",
                               "318", "319", "321", "3211"};
    EXPECT_EQ(QSet<QString>(evaluation.begin(), evaluation.end()), QSet<QString>(expected.begin(), expected.end()));
    for (const QString& code : evaluation)
        EXPECT_TRUE(categories.contains(code)) << code.toStdString();

    // The trial balance joins every account with its category.
    const QStringList withoutCategory = column(QStringLiteral(
        "select Konto_Nr from KR_EFIRMA where Konto_Nr <> 0 and Kategorie not in (select Kat_Code from Kategorie)"));
    EXPECT_TRUE(withoutCategory.isEmpty()) << withoutCategory.join(", ").toStdString();
}

TEST_F(CatalogueTest, EveryFigureHasItsColumnInTheResultRow)
{
    struct Case { const char* catalogue; const char* prefix; const char* resultTable; };
    const Case cases[] = {
        {"select Kat_Code from KategZiffern", "KATEG", "BWA_REPORT"},
        {"select Kennziffer from Kennziffern", "ZIFFER", "Kennziffern_Wert"},
        {"select Kennziffer from Kennziffern2", "ZIFFER", "Kennziffern_Wert2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resultTable);
        const QSet<QString> columns = tableColumns(QString::fromLatin1(c.resultTable));
        const QStringList figures = column(QString::fromLatin1(c.catalogue));
        EXPECT_FALSE(figures.isEmpty());
        for (const QString& figure : figures)
            EXPECT_TRUE(columns.contains(QLatin1String(c.prefix) + figure)) << figure.toStdString();
    }
}

TEST_F(CatalogueTest, OneRowTablesHoldTheirRow)
{
    // The VAT statements' result rows are per connection: each run writes its own.
    for (const char* sql : {"select count(*) from MTexte"})
        EXPECT_EQ(column(QString::fromLatin1(sql)), QStringList{"1"}) << sql;
    const QStringList texts = column(QStringLiteral("select Mahntext1 || Mahntext2 || Mahntext3 from MTexte"));
    EXPECT_TRUE(texts.value(0).contains(QStringLiteral("Sehr geehrte")));
}

TEST_F(CatalogueTest, OpeningAccountsAreInClassFive)
{
    EXPECT_EQ(column(QStringLiteral(
                  "select Konto_Nr || ':' || Spalten_Nr from KR_EFIRMA where Konto_Nr in (9000, 9008, 9009) "
                  "order by Konto_Nr")),
              (QStringList{"9000:5", "9008:5", "9009:5"}));
}

TEST_F(CatalogueTest, DefaultAccountsOfTheChartExistWithTheirNamesAndClasses)
{
    EXPECT_EQ(column(QStringLiteral("select KontenPlan_ID from KontenPlan")), QStringList{"3"});

    struct Case { const char* numberColumn; const char* nameColumn; int columnClass; };
    const Case cases[] = {
        {"DebitorKonto_Nr", "DebitorKonto", 1},        {"KreditorKonto_Nr", "KreditorKonto", 2},
        {"GewaehrteSkonti_Nr", "GewaehrteSkonti", 4},  {"ErhalteneSkonti_Nr", "ErhalteneSkonti", 3},
        {"KGewinnKonto_Nr", "KGewinnKonto", 4},        {"KVerlustKonto_Nr", "KVerlustKonto", 3},
        {"ErtragIstVKonto_Nr", "ErtragIstVKonto", 4},  {"UStIstVKonto_Nr", "UStIstVKonto", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberColumn);
        const QStringList found = column(QStringLiteral(
            "select k.Spalten_Nr from KontenPlan p join KR_EFIRMA k on k.Konto_Nr = p.%1 and k.Name = p.%2 "
            "where p.KontenPlan_ID = 3").arg(QLatin1String(c.numberColumn), QLatin1String(c.nameColumn)));
        EXPECT_EQ(found, QStringList{QString::number(c.columnClass)});
    }
    // The collective debtor account is offered by the settings as a category-122 account.
    EXPECT_EQ(column(QStringLiteral(
                  "select k.Kategorie from KontenPlan p join KR_EFIRMA k on k.Konto_Nr = p.DebitorKonto_Nr")),
              QStringList{"122"});
}

TEST_F(CatalogueTest, VatCodesUseTodaysRatesAndAccountsOfTheChart)
{
    // Every input-tax and output-tax account a code names is in the chart, marked V or M, same name.
    EXPECT_TRUE(column(QStringLiteral(
        "select m.Code from Mehrwertsteuer_EFirma m where m.Vorsteuer_Konto_Nr <> 0 and not exists ("
        " select 1 from KR_EFIRMA k where k.Konto_Nr = m.Vorsteuer_Konto_Nr and k.MwSt_Konto = 'V'"
        " and k.Name = m.Vorsteuer_Konto_Name)")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral(
        "select m.Code from Mehrwertsteuer_EFirma m where m.USt_Konto_Nr <> 0 and not exists ("
        " select 1 from KR_EFIRMA k where k.Konto_Nr = m.USt_Konto_Nr and k.MwSt_Konto = 'M'"
        " and k.Name = m.USt_Konto_Name)")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral(
        "select Code from Mehrwertsteuer_EFirma where Vorsteuer_Konto_Nr = 0 and USt_Konto_Nr = 0")).isEmpty());

    // Each rate has gross (Netto 0) and net (Netto 1) codes for input (V) and output tax (U).
    const QSet<QString> kinds = columnSet(QStringLiteral(
        "select cast(MwSt_Prozent as numeric(5,1)) || ' ' || Netto || ' ' || iif(Vorsteuer_Konto_Nr <> 0, 'V', 'U')"
        " from Mehrwertsteuer_EFirma where Skonto = 0 and (Vorsteuer_Konto_Nr = 0 or USt_Konto_Nr = 0)"));
    for (const char* rate : {"8.1", "2.6", "3.8"})
        for (const char* net : {" 0", " 1"})
            for (const char* side : {" V", " U"})
                EXPECT_TRUE(kinds.contains(QLatin1String(rate) + QLatin1String(net) + QLatin1String(side)))
                    << rate << net << side;
    EXPECT_EQ(column(QStringLiteral("select count(*) from Mehrwertsteuer_EFirma where MwSt_Prozent not in (8.1, 2.6, 3.8)")),
              QStringList{"0"});
    // No rate change is pending in the template.
    EXPECT_EQ(column(QStringLiteral(
                  "select count(*) from Mehrwertsteuer_EFirma where MwSt_Prozent_Neu <> 0 or Ab is not null")),
              QStringList{"0"});

    // The default VAT code of every account is a code of the chart's VAT table.
    EXPECT_TRUE(column(QStringLiteral(
        "select Konto_Nr from KR_EFIRMA where MwSt <> '' and MwSt not in (select Code from Mehrwertsteuer_EFirma)"))
                    .isEmpty());
}

TEST_F(CatalogueTest, AccountFiguresAreFiguresOfTheVatReturn)
{
    EXPECT_TRUE(column(QStringLiteral(
        "select Konto_Nr from KR_EFIRMA where Kennzahl <> '0' and Kennzahl not in (select Kennziffer from Kennziffern)"))
                    .isEmpty());
    // The VAT accounts feed the statement: input tax 400/405, tax due at the rates from 2024 on.
    EXPECT_EQ(column(QStringLiteral("select Kennzahl from KR_EFIRMA where MwSt_Konto in ('V', 'M') order by Konto_Nr")),
              (QStringList{"400", "405", "3035", "3135", "3435", "3835"}));
    EXPECT_TRUE(column(QStringLiteral(
        "select Kennziffer from Kennziffern where Kennziffer not in (select Kennzahl from KennziffernInfos)")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral(
        "select Kennziffer from Kennziffern2 where Kennziffer not in (select Kennzahl from KennziffernInfos2)")).isEmpty());
}

TEST_F(CatalogueTest, ChartCopiesIntoKontoAsATree)
{
    // As the creation of a bookkeeping copies it: every row fits Konto and its unique numbers.
    db.connection().execute(QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name,"
        " Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie, FremdWaehrung, Kennzahl, MwSt_Satz)"
        " select Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name,"
        " Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie, FremdWaehrung, Kennzahl, MwSt"
        " from KR_EFIRMA order by Spalten_Nr, Konto_Nr"));
    EXPECT_EQ(column(QStringLiteral("select distinct Spalten_Nr from Konto order by 1")),
              (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_GT(column(QStringLiteral("select count(*) from Konto where Konto_Nr <> 0")).value(0).toInt(), 100);
    // At least one empty group keeps its placeholder row.
    EXPECT_FALSE(column(QStringLiteral("select StructAB_Nr from Konto where Konto_Nr = 0 and StructAB_Nr <> 0")).isEmpty());

    // Group and super-group numbers follow the numbering rules: 1 to 99, super-groups unique
    // across the column classes.
    EXPECT_TRUE(column(QStringLiteral(
        "select Konto_Nr from Konto where StructAB_Nr not between 1 and 99 or StructA_Nr not between 0 and 99")).isEmpty());
    EXPECT_TRUE(column(QStringLiteral(
        "select StructA_Nr from Konto where StructA_Nr <> 0 group by StructA_Nr having count(distinct Spalten_Nr) > 1"))
                    .isEmpty());
    // Debtor and creditor numbers start far above every chart account.
    EXPECT_LT(column(QStringLiteral("select max(Konto_Nr) from Konto")).value(0).toInt(), 100000);
}

TEST_F(CatalogueTest, StatusReasonCodesHaveGermanDescriptions)
{
    const QStringList accountClosed = column(QStringLiteral("select Bezeichnung from StatusCodes where Code = 'AC04'"));
    EXPECT_EQ(accountClosed, QStringList{QStringLiteral("Konto aufgelöst")});
    EXPECT_GE(column(QStringLiteral("select count(*) from StatusCodes")).value(0).toInt(), 40);
    EXPECT_EQ(column(QStringLiteral("select count(*) from StatusCodes where Bezeichnung = ''")), QStringList{"0"});
}

TEST_F(CatalogueTest, DefaultAccountsStandInTheSettingsLists)
{
    // The settings dialog offers debtors accounts of category 122, creditors and "USt nicht fällig" of 241.
    const auto categoryOf = [this](const char* numberColumn) {
        return column(QStringLiteral("select k.Kategorie from KontenPlan p join KR_EFIRMA k on k.Konto_Nr = p.%1 "
                                     "where p.KontenPlan_ID = 3").arg(QString::fromLatin1(numberColumn)));
    };
    EXPECT_EQ(categoryOf("DebitorKonto_Nr"), QStringList{"122"});
    EXPECT_EQ(categoryOf("KreditorKonto_Nr"), QStringList{"241"});
    EXPECT_EQ(categoryOf("UStIstVKonto_Nr"), QStringList{"241"});
}

}  // namespace
