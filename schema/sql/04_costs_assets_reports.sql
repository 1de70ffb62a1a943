-- Cost centres and distribution keys, fixed assets, budgets, statement layouts, report staging
-- tables and the result rows of the business evaluation and the VAT statements.

-- Cost centres (ST 0) and cost objects (ST 1).
CREATE TABLE Kosten_ST (
    KS_Nr      INTEGER NOT NULL,
    KS_Name    VARCHAR(100) DEFAULT '' NOT NULL,
    ST         INTEGER DEFAULT 0 NOT NULL,
    Bemerkung  VARCHAR(255) DEFAULT '' NOT NULL,
    CONSTRAINT PK_Kosten_ST PRIMARY KEY (KS_Nr)
);

CREATE TABLE KostenVerteilung (
    KostenVerteilungs_Nr  INTEGER NOT NULL,
    Bezeichnung           VARCHAR(100) DEFAULT '' NOT NULL,
    BezugsGroesse         VARCHAR(100) DEFAULT '' NOT NULL,
    GesamtMenge           NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KostenVerteilung PRIMARY KEY (KostenVerteilungs_Nr)
);

CREATE TABLE KostenVerteilung_Lists (
    ID                    INTEGER NOT NULL,
    KostenVerteilungs_Nr  INTEGER DEFAULT 0 NOT NULL,
    KostenStelle_Nr       INTEGER DEFAULT 0 NOT NULL,
    KostenStelle          VARCHAR(100) DEFAULT '' NOT NULL,
    KostenTraeger_Nr      INTEGER DEFAULT 0 NOT NULL,
    KostenTraeger         VARCHAR(100) DEFAULT '' NOT NULL,
    Menge                 NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KostenVerteilung_Lists PRIMARY KEY (ID)
);

CREATE INDEX IX_KostenVerteilung_Lists_Key ON KostenVerteilung_Lists (KostenVerteilungs_Nr);

CREATE TABLE KS_Tree (
    KS_Nr          INTEGER DEFAULT 0 NOT NULL,
    KS_Name        VARCHAR(100) DEFAULT '' NOT NULL,
    StructA_Nr     INTEGER DEFAULT 0 NOT NULL,
    StructA_Name   VARCHAR(100) DEFAULT '' NOT NULL,
    StructAB_Nr    INTEGER DEFAULT 0 NOT NULL,
    StructAB_Name  VARCHAR(100) DEFAULT '' NOT NULL
);

-- Fixed assets.
CREATE TABLE AnlageObjekte (
    Anlage_ID             INTEGER NOT NULL,
    Nr                    VARCHAR(50) DEFAULT '' NOT NULL,
    Bezeichnung           VARCHAR(255) DEFAULT '' NOT NULL,
    Anlage_Konto_Nr       INTEGER DEFAULT 0 NOT NULL,
    AfA_Konto_Nr          INTEGER DEFAULT 0 NOT NULL,
    Wert                  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    AnschaffungsDatum     DATE,
    Nutzungsdauer         INTEGER DEFAULT 0 NOT NULL,
    Abschreibungsmethode  INTEGER DEFAULT 0 NOT NULL,
    AfaMonatsgenauAJahr   SMALLINT DEFAULT 0 NOT NULL,
    Standort              VARCHAR(100) DEFAULT '' NOT NULL,
    ZugangZuNr            VARCHAR(50) DEFAULT '' NOT NULL,
    Sold                  SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_AnlageObjekte PRIMARY KEY (Anlage_ID)
);

-- Depreciation schedule: one row per asset and year.
CREATE TABLE Abschreibungen (
    ID              INTEGER NOT NULL,
    Anlage_ID       INTEGER DEFAULT 0 NOT NULL,
    Jahr            INTEGER DEFAULT 0 NOT NULL,
    BuchwertAnfang  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Abschreibung    DOUBLE PRECISION DEFAULT 0 NOT NULL,
    AfABetrag       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Abgang          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BuchwertEnde    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Gebucht         SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_Abschreibungen PRIMARY KEY (ID)
);

CREATE INDEX IX_Abschreibungen_Anlage_Jahr ON Abschreibungen (Anlage_ID, Jahr);

-- Budgets, one row per account and year.
CREATE TABLE Sollwerte (
    Konto_Nr      INTEGER DEFAULT 0 NOT NULL,
    Konto_Name    VARCHAR(100) DEFAULT '' NOT NULL,
    Jahr          VARCHAR(10) DEFAULT '' NOT NULL,
    Januar        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Februar       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Maerz         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    April         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mai           NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Juni          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Juli          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    August        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    September     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Oktober       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    November      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Dezember      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    JanuarIst     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FebruarIst    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MaerzIst      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    AprilIst      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MaiIst        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    JuniIst       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    JuliIst       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    AugustIst     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SeptemberIst  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    OktoberIst    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    NovemberIst   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    DezemberIst   NUMERIC(18,2) DEFAULT 0 NOT NULL
);

CREATE INDEX IX_Sollwerte_Konto_Nr ON Sollwerte (Konto_Nr);

-- Budget report staging: filled by "Insert Into SWReport Select * from SollWerte", so its
-- columns are exactly those of Sollwerte in the same order. Per connection, like the other
-- report staging tables.
CREATE GLOBAL TEMPORARY TABLE SWREPORT (
    Konto_Nr      INTEGER DEFAULT 0 NOT NULL,
    Konto_Name    VARCHAR(100) DEFAULT '' NOT NULL,
    Jahr          VARCHAR(10) DEFAULT '' NOT NULL,
    Januar        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Februar       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Maerz         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    April         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mai           NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Juni          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Juli          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    August        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    September     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Oktober       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    November      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Dezember      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    JanuarIst     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FebruarIst    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MaerzIst      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    AprilIst      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MaiIst        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    JuniIst       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    JuliIst       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    AugustIst     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SeptemberIst  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    OktoberIst    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    NovemberIst   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    DezemberIst   NUMERIC(18,2) DEFAULT 0 NOT NULL
) ON COMMIT PRESERVE ROWS;

-- User-defined layouts of income statement (Type 1) and business evaluation (Type 2).
CREATE TABLE GuV_BWA_Template (
    ID           INTEGER NOT NULL,
    Bezeichnung  VARCHAR(100) DEFAULT '' NOT NULL,
    Type         INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_GuV_BWA_Template PRIMARY KEY (ID)
);

CREATE TABLE Template_Kategorie (
    ID                   INTEGER NOT NULL,
    GuV_BWA_Template_ID  INTEGER DEFAULT 0 NOT NULL,
    Kategorie_ID         INTEGER DEFAULT 0 NOT NULL,
    Name                 VARCHAR(100) DEFAULT '' NOT NULL,
    CONSTRAINT PK_Template_Kategorie PRIMARY KEY (ID)
);

CREATE TABLE Template_Konto (
    ID                     INTEGER NOT NULL,
    Template_Kategorie_ID  INTEGER DEFAULT 0 NOT NULL,
    Konto_ID               INTEGER DEFAULT 0 NOT NULL,
    Name                   VARCHAR(100) DEFAULT '' NOT NULL,
    CONSTRAINT PK_Template_Konto PRIMARY KEY (ID)
);

-- Report staging tables, emptied and filled by each report run.
CREATE GLOBAL TEMPORARY TABLE Konto_Report (
    Spalten_Nr                 INTEGER DEFAULT 0 NOT NULL,
    Spalten_Name               VARCHAR(50) DEFAULT '' NOT NULL,
    StructA_Nr                 INTEGER DEFAULT 0 NOT NULL,
    StructA_Name               VARCHAR(100) DEFAULT '' NOT NULL,
    StructAB_Nr                INTEGER DEFAULT 0 NOT NULL,
    StructAB_Name              VARCHAR(100) DEFAULT '' NOT NULL,
    Konto_Nr                   INTEGER DEFAULT 0 NOT NULL,
    Name                       VARCHAR(100) DEFAULT '' NOT NULL,
    Kategorie_Nr               INTEGER DEFAULT 0 NOT NULL,
    Saldo                      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Saldo_Minus                NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FW_Saldo                   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    ZweitWaehrung_Saldo        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    ZweitWaehrung_Saldo_Minus  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonat            NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonatPM          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonatKum         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonatKumPM       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PSummeBasisMonat           NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PSummeBasisMonatKum        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BasisMonatDiff             NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BasisMonatKumDiff          NUMERIC(18,2) DEFAULT 0 NOT NULL
) ON COMMIT PRESERVE ROWS;

CREATE TABLE KontoPosition_Report (
    Buchung_Nr       INTEGER DEFAULT 0 NOT NULL,
    Konto_Nr         INTEGER DEFAULT 0 NOT NULL,
    Konto_Name       VARCHAR(150) DEFAULT 'e' NOT NULL,
    GegenKonto_Nr    INTEGER DEFAULT 0 NOT NULL,
    Beleg_Nr         VARCHAR(100) DEFAULT '' NOT NULL,
    BelegDatum       DATE,
    Text1            VARCHAR(255) DEFAULT '' NOT NULL,
    SollBasis        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    HabenBasis       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SHBasis          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwStID           VARCHAR(50) DEFAULT '' NOT NULL,
    KostenStelle_ID  VARCHAR(100) DEFAULT '' NOT NULL
);

CREATE GLOBAL TEMPORARY TABLE Buchungs_Report (
    Buchung_Nr     INTEGER DEFAULT 0 NOT NULL,
    BelegDatum     DATE,
    Text1          VARCHAR(255) DEFAULT '' NOT NULL,
    Text2          VARCHAR(255) DEFAULT '' NOT NULL,
    SollKonto_Nr   INTEGER DEFAULT 0 NOT NULL,
    HabenKonto_Nr  INTEGER DEFAULT 0 NOT NULL,
    Soll           VARCHAR(150) DEFAULT '' NOT NULL,
    Haben          VARCHAR(150) DEFAULT '' NOT NULL,
    BasisBetrag    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Fremdwaehrung  VARCHAR(10) DEFAULT 'e' NOT NULL,
    Betrag         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwSt_Code      VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Prozent   DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Beleg_Nr       VARCHAR(100) DEFAULT '' NOT NULL
) ON COMMIT PRESERVE ROWS;

-- Business evaluation: one row (inserted with the catalogue rows); a column "Kateg" + code for
-- every code of KategZiffern.
CREATE GLOBAL TEMPORARY TABLE BWA_REPORT (
    Kateg301          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg302          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg303          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg304          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg305          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3051         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg306          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3061         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg307          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3071         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg308          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3081         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3082         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3083         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3084         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3085         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3086         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3087         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg310          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg311          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg312          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg314          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg315          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg318          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg319          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg321          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Kateg3211         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Gesamtleistung    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Rohertrag         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Gesamtkosten      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Betriebsergebnis  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Vorlergebnis      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Aussergebnis      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Jahresergebnis    NUMERIC(18,2) DEFAULT 0 NOT NULL
) ON COMMIT PRESERVE ROWS;

-- VAT statement by the effective method: one row; a column "Ziffer" + figure for every
-- figure of Kennziffern.
CREATE TABLE Kennziffern_Wert (
    Ziffer200   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer205   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer220   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer221   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer225   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer230   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer235   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer280   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer289   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer299   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer300   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer301   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer310   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer311   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer340   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer341   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer380   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer381   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer399   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3005  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3015  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3105  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3115  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3405  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3415  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3815  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer400   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer405   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer410   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer415   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer420   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer479   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer500   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer510   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer900   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer910   NUMERIC(18,2) DEFAULT 0 NOT NULL
);

-- VAT statement by the saldo method: one row; a column for every figure of Kennziffern2.
CREATE TABLE Kennziffern_Wert2 (
    Ziffer200   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer220   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer221   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer225   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer230   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer235   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer280   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer289   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer299   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer321   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer331   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer381   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3215  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3315  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3815  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer399   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer470   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer471   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer479   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer500   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer510   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer900   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer910   NUMERIC(18,2) DEFAULT 0 NOT NULL
);

-- The cost plan keeps its rows in the order the tree shows them.
ALTER TABLE KS_Tree ADD Reihenfolge INTEGER DEFAULT 0 NOT NULL;

-- A cost instance's delete check looks for cost-booking lines that name it.
CREATE INDEX IX_KostenBuchung_Pos_Stelle ON KostenBuchung_Positionen (KostenStelle_Nr);
CREATE INDEX IX_KostenBuchung_Pos_Traeger ON KostenBuchung_Positionen (KostenTraeger_Nr);
