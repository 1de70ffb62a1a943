-- Settings, chart of accounts and reference tables of a bookkeeping.
--
-- Conventions of every table file:
-- * Column order is part of the schema: the new booking period and the table import copy rows
--   between two databases made from this template column by column by position.
-- * Every column that a writer may leave out has the default its readers expect: "e" for the
--   none-marker columns, '0' for Kennzahl, 0 for numbers and money, the empty text for other texts.
--   Only the columns that may legitimately be empty accept NULL (dates, icons, and a few settings).
-- * Money is NUMERIC(18,2): the books hold whole cents, four decimals live only in memory.
--   Quantities are NUMERIC(18,4); rates and percentages are DOUBLE PRECISION; period and lock
--   dates are VARCHAR(10) texts "dd.MM.yyyy".

-- The one settings row of the bookkeeping; inserted when the bookkeeping is created.
CREATE TABLE Buchhaltung (
    Firma               VARCHAR(100) DEFAULT 'e' NOT NULL,
    Bezeichnung         VARCHAR(100) DEFAULT 'e' NOT NULL,
    Strasse             VARCHAR(100) DEFAULT '' NOT NULL,
    PLZ                 VARCHAR(20) DEFAULT '' NOT NULL,
    Ort                 VARCHAR(100) DEFAULT '' NOT NULL,
    Land                VARCHAR(100) DEFAULT '' NOT NULL,
    EMail               VARCHAR(100) DEFAULT '' NOT NULL,
    Steuernummer        VARCHAR(50) DEFAULT '' NOT NULL,
    UStID               VARCHAR(50) DEFAULT '' NOT NULL,
    Ref_Nr              VARCHAR(50) DEFAULT '' NOT NULL,
    BH_Typ              VARCHAR(100) DEFAULT '' NOT NULL,
    KontenPlan_ID       INTEGER DEFAULT 0 NOT NULL,
    Von                 VARCHAR(10) DEFAULT '' NOT NULL,
    Bis                 VARCHAR(10) DEFAULT '' NOT NULL,
    Datum_Eroeff        VARCHAR(10) DEFAULT 'e',
    SperrDatum          VARCHAR(10) DEFAULT 'e' NOT NULL,
    Status              VARCHAR(20) DEFAULT 'Current' NOT NULL,
    BasisWaehrung       VARCHAR(10) DEFAULT '' NOT NULL,
    ZweitWaehrung       VARCHAR(10) DEFAULT 'e' NOT NULL,
    KPandFW             SMALLINT DEFAULT 0 NOT NULL,
    UStFrei             SMALLINT DEFAULT 0 NOT NULL,
    SollVersteuerung    SMALLINT DEFAULT 1 NOT NULL,
    DebitorKonto_Nr     INTEGER DEFAULT 0 NOT NULL,
    DebitorKonto        VARCHAR(100) DEFAULT '' NOT NULL,
    KreditorKonto_Nr    INTEGER DEFAULT 0 NOT NULL,
    KreditorKonto       VARCHAR(100) DEFAULT '' NOT NULL,
    VorsteuerKonto_Nr   INTEGER DEFAULT 0 NOT NULL,
    VorsteuerKonto      VARCHAR(100) DEFAULT '' NOT NULL,
    MwStKonto_Nr        INTEGER DEFAULT 0 NOT NULL,
    MwStKonto           VARCHAR(100) DEFAULT '' NOT NULL,
    GewaehrteSkonti_Nr  INTEGER DEFAULT 0 NOT NULL,
    GewaehrteSkonti     VARCHAR(100) DEFAULT '' NOT NULL,
    ErhalteneSkonti_Nr  INTEGER DEFAULT 0 NOT NULL,
    ErhalteneSkonti     VARCHAR(100) DEFAULT '' NOT NULL,
    KGewinnKonto_Nr     INTEGER DEFAULT 0 NOT NULL,
    KGewinnKonto        VARCHAR(100) DEFAULT 'e' NOT NULL,
    KVerlustKonto_Nr    INTEGER DEFAULT 0 NOT NULL,
    KVerlustKonto       VARCHAR(100) DEFAULT 'e' NOT NULL,
    ErtragIstVKonto_Nr  INTEGER DEFAULT 0,
    ErtragIstVKonto     VARCHAR(100) DEFAULT '',
    UStIstVKonto_Nr     INTEGER DEFAULT 0,
    UStIstVKonto        VARCHAR(100) DEFAULT '',
    Mahnstufe1          BLOB SUB_TYPE TEXT DEFAULT '',
    Mahnstufe2          BLOB SUB_TYPE TEXT DEFAULT '',
    Mahnstufe3          BLOB SUB_TYPE TEXT DEFAULT '',
    Mahnstufe4          BLOB SUB_TYPE TEXT DEFAULT '',
    Mahnstufe5          BLOB SUB_TYPE TEXT DEFAULT '',
    Mahnstufe6          BLOB SUB_TYPE TEXT DEFAULT '',
    Mahnkosten1         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mahnkosten2         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mahnkosten3         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mahnkosten4         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mahnkosten5         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Mahnkosten6         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MahnTage2           INTEGER DEFAULT 15 NOT NULL,
    Verzugszins         DOUBLE PRECISION DEFAULT 0 NOT NULL,
    RechnungsText       BLOB SUB_TYPE TEXT DEFAULT '',
    Rechnungs_Nr        INTEGER DEFAULT 0 NOT NULL,
    L_Abrech_Nr         INTEGER DEFAULT 0 NOT NULL,
    ERFilterTitle       VARCHAR(255) DEFAULT 'e' NOT NULL,
    MwStTitle           VARCHAR(255) DEFAULT 'e' NOT NULL,
    DiffBetrag          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    ChangedContoStart   SMALLINT DEFAULT 0 NOT NULL,
    AutoBelegNr         SMALLINT DEFAULT 1 NOT NULL,
    Enter               SMALLINT DEFAULT 1 NOT NULL,
    StapelInB           SMALLINT DEFAULT 1 NOT NULL,
    Big                 SMALLINT DEFAULT 0 NOT NULL,
    BigDlg              SMALLINT DEFAULT 0 NOT NULL,
    A                   INTEGER DEFAULT 0,
    B                   INTEGER DEFAULT 0 NOT NULL,
    ESR_Code            VARCHAR(50) DEFAULT '',
    Passwort            VARCHAR(100) DEFAULT '' NOT NULL
);

-- The chart of accounts of the bookkeeping with its tree, balances and report work columns.
-- Placeholder rows of empty groups carry Konto_Nr 0, so the number alone is no primary key;
-- a non-zero number is unique (see the index below).
CREATE TABLE Konto (
    Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    Name                  VARCHAR(100) DEFAULT '' NOT NULL,
    Spalten_Nr            INTEGER DEFAULT 0 NOT NULL,
    Spalten_Name          VARCHAR(50) DEFAULT '' NOT NULL,
    StructA_Nr            INTEGER DEFAULT 0 NOT NULL,
    StructA_Name          VARCHAR(100) DEFAULT '' NOT NULL,
    StructAB_Nr           INTEGER DEFAULT 0 NOT NULL,
    StructAB_Name         VARCHAR(100) DEFAULT '' NOT NULL,
    Fremdwaehrung         VARCHAR(10) DEFAULT 'e' NOT NULL,
    Kurs_Konto            VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Konto            VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Satz             VARCHAR(20) DEFAULT '' NOT NULL,
    Kennzahl              VARCHAR(10) DEFAULT '0' NOT NULL,
    Kategorie             INTEGER DEFAULT 0 NOT NULL,
    EKostenStelle         SMALLINT DEFAULT 0 NOT NULL,
    KostenVerteilungs_Nr  INTEGER DEFAULT 0 NOT NULL,
    TransitKonto          SMALLINT DEFAULT 0 NOT NULL,
    EueR_Code             INTEGER DEFAULT 0 NOT NULL,
    Budget_Setted         SMALLINT DEFAULT 0 NOT NULL,
    Saldo                 NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FW_Saldo              NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SaldoPM               NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FinalContoChanged     SMALLINT DEFAULT 0 NOT NULL,
    LastSaldo             NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Vorjahres_Saldo       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Vorjahres_FW_Saldo    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    ZweitWaehrung_Saldo   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SaldoPM_ZweitWaehrung NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonat       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonatPM     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonatKum    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisMonatKumPM  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeFWMonat          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisSoll        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SummeBasisHaben       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PSummeBasisMonat      NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PSummeBasisMonatKum   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BasisMonatDiff        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BasisMonatKumDiff     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PJanuar               NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PFebruar              NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PMaerz                NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PApril                NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PMai                  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PJuni                 NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PJuli                 NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PAugust               NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PSeptember            NUMERIC(18,2) DEFAULT 0 NOT NULL,
    POktober              NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PNovember             NUMERIC(18,2) DEFAULT 0 NOT NULL,
    PDezember             NUMERIC(18,2) DEFAULT 0 NOT NULL,
    -- The VAT figure of the method the books do not follow now, kept from the last change of
    -- method so that changing back restores it; empty: none kept, the figure is derived.
    KennzahlAndereMethode VARCHAR(10) DEFAULT '' NOT NULL
);
-- A chart account and a partner never share a number: balance updates by number must hit one row.
CREATE UNIQUE INDEX UX_Konto_Konto_Nr ON Konto COMPUTED BY (NULLIF(Konto_Nr, 0));
-- Lookups and balance updates "where Konto_Nr = :Konto_Nr" cannot use the expression index.
CREATE INDEX IX_Konto_Konto_Nr ON Konto (Konto_Nr);
-- The natural order of the chart, used by the account collection, the tree and the reports.
CREATE INDEX IX_Konto_Tree ON Konto (Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr);
CREATE INDEX IX_Konto_Kategorie ON Konto (Kategorie);

CREATE TABLE Kategorie (
    Kat_Code          INTEGER NOT NULL,
    Kategorie         VARCHAR(100) DEFAULT '' NOT NULL,
    Spalten_Name      VARCHAR(50) DEFAULT '' NOT NULL,
    Kontenklasse_Nr   INTEGER DEFAULT 0 NOT NULL,
    Kontenklasse      VARCHAR(150) DEFAULT '' NOT NULL,
    GuV_Gruppe_Nr     INTEGER DEFAULT 0 NOT NULL,
    GuV_Gruppe        VARCHAR(100) DEFAULT '' NOT NULL,
    BWA_Gruppe_Nr     INTEGER DEFAULT 0 NOT NULL,
    BWA_Gruppe        VARCHAR(100) DEFAULT '' NOT NULL,
    Kat_Reihenfolge   INTEGER DEFAULT 0 NOT NULL,
    Selected          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_Kategorie PRIMARY KEY (Kat_Code)
);

-- Catalogue of chart templates with the default accounts a new bookkeeping takes over.
CREATE TABLE KontenPlan (
    KontenPlan_ID       INTEGER NOT NULL,
    Bezeichnung         VARCHAR(100) DEFAULT '' NOT NULL,
    Land                VARCHAR(100) DEFAULT '' NOT NULL,
    DebitorKonto_Nr     INTEGER DEFAULT 0 NOT NULL,
    DebitorKonto        VARCHAR(100) DEFAULT '' NOT NULL,
    KreditorKonto_Nr    INTEGER DEFAULT 0 NOT NULL,
    KreditorKonto       VARCHAR(100) DEFAULT '' NOT NULL,
    GewaehrteSkonti_Nr  INTEGER DEFAULT 0 NOT NULL,
    GewaehrteSkonti     VARCHAR(100) DEFAULT '' NOT NULL,
    ErhalteneSkonti_Nr  INTEGER DEFAULT 0 NOT NULL,
    ErhalteneSkonti     VARCHAR(100) DEFAULT '' NOT NULL,
    KGewinnKonto_Nr     INTEGER DEFAULT 0 NOT NULL,
    KGewinnKonto        VARCHAR(100) DEFAULT '' NOT NULL,
    KVerlustKonto_Nr    INTEGER DEFAULT 0 NOT NULL,
    KVerlustKonto       VARCHAR(100) DEFAULT '' NOT NULL,
    ErtragIstVKonto_Nr  INTEGER DEFAULT 0,
    ErtragIstVKonto     VARCHAR(100) DEFAULT '',
    UStIstVKonto_Nr     INTEGER DEFAULT 0,
    UStIstVKonto        VARCHAR(100) DEFAULT '',
    CONSTRAINT PK_KontenPlan PRIMARY KEY (KontenPlan_ID)
);

-- Chart templates of the chart types 1, 2 and 3; same layout, copied into Konto on creation.
CREATE TABLE KR_KMU (
    Spalten_Nr     INTEGER DEFAULT 0 NOT NULL,
    Spalten_Name   VARCHAR(50) DEFAULT '' NOT NULL,
    StructA_Nr     INTEGER DEFAULT 0 NOT NULL,
    StructA_Name   VARCHAR(100) DEFAULT '' NOT NULL,
    StructAB_Nr    INTEGER DEFAULT 0 NOT NULL,
    StructAB_Name  VARCHAR(100) DEFAULT '' NOT NULL,
    Konto_Nr       INTEGER DEFAULT 0 NOT NULL,
    Name           VARCHAR(100) DEFAULT '' NOT NULL,
    Kurs_Konto     VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Konto     VARCHAR(20) DEFAULT 'e' NOT NULL,
    Kategorie      INTEGER DEFAULT 0 NOT NULL,
    FremdWaehrung  VARCHAR(10) DEFAULT 'e' NOT NULL,
    Kennzahl       VARCHAR(10) DEFAULT '0' NOT NULL,
    MwSt           VARCHAR(20) DEFAULT '' NOT NULL
);
CREATE TABLE KR_KMU_SYSTEM (
    Spalten_Nr     INTEGER DEFAULT 0 NOT NULL,
    Spalten_Name   VARCHAR(50) DEFAULT '' NOT NULL,
    StructA_Nr     INTEGER DEFAULT 0 NOT NULL,
    StructA_Name   VARCHAR(100) DEFAULT '' NOT NULL,
    StructAB_Nr    INTEGER DEFAULT 0 NOT NULL,
    StructAB_Name  VARCHAR(100) DEFAULT '' NOT NULL,
    Konto_Nr       INTEGER DEFAULT 0 NOT NULL,
    Name           VARCHAR(100) DEFAULT '' NOT NULL,
    Kurs_Konto     VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Konto     VARCHAR(20) DEFAULT 'e' NOT NULL,
    Kategorie      INTEGER DEFAULT 0 NOT NULL,
    FremdWaehrung  VARCHAR(10) DEFAULT 'e' NOT NULL,
    Kennzahl       VARCHAR(10) DEFAULT '0' NOT NULL,
    MwSt           VARCHAR(20) DEFAULT '' NOT NULL
);
CREATE TABLE KR_EFIRMA (
    Spalten_Nr     INTEGER DEFAULT 0 NOT NULL,
    Spalten_Name   VARCHAR(50) DEFAULT '' NOT NULL,
    StructA_Nr     INTEGER DEFAULT 0 NOT NULL,
    StructA_Name   VARCHAR(100) DEFAULT '' NOT NULL,
    StructAB_Nr    INTEGER DEFAULT 0 NOT NULL,
    StructAB_Name  VARCHAR(100) DEFAULT '' NOT NULL,
    Konto_Nr       INTEGER DEFAULT 0 NOT NULL,
    Name           VARCHAR(100) DEFAULT '' NOT NULL,
    Kurs_Konto     VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Konto     VARCHAR(20) DEFAULT 'e' NOT NULL,
    Kategorie      INTEGER DEFAULT 0 NOT NULL,
    FremdWaehrung  VARCHAR(10) DEFAULT 'e' NOT NULL,
    Kennzahl       VARCHAR(10) DEFAULT '0' NOT NULL,
    MwSt           VARCHAR(20) DEFAULT '' NOT NULL
);

-- VAT codes of the chart types 1, 2 and 3; same layout.
CREATE TABLE Mehrwertsteuer_KMU (
    Code                      VARCHAR(20) NOT NULL,
    Beschreibung              VARCHAR(255) DEFAULT '' NOT NULL,
    MwSt_Prozent              DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Nr        INTEGER DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Name      VARCHAR(100) DEFAULT 'e' NOT NULL,
    USt_Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    USt_Konto_Name            VARCHAR(100) DEFAULT 'e' NOT NULL,
    NaS_Prozent               DOUBLE PRECISION DEFAULT 0 NOT NULL,
    NaS_Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    NaS_Konto_Name            VARCHAR(100) DEFAULT 'e' NOT NULL,
    Netto                     SMALLINT DEFAULT 0 NOT NULL,
    Skonto                    SMALLINT DEFAULT 0 NOT NULL,
    Ab                        VARCHAR(10),
    MwSt_Prozent_Neu          DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Beschreibung_Neu          VARCHAR(255) DEFAULT 'e' NOT NULL,
    Vorsteuer_Konto_Nr_Neu    INTEGER DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Neu_Name  VARCHAR(100) DEFAULT 'e' NOT NULL,
    USt_Konto_Nr_Neu          INTEGER DEFAULT 0 NOT NULL,
    USt_Konto_Neu_Name        VARCHAR(100) DEFAULT 'e' NOT NULL,
    CONSTRAINT PK_Mehrwertsteuer_KMU PRIMARY KEY (Code)
);
CREATE TABLE Mehrwertsteuer_KMU_System (
    Code                      VARCHAR(20) NOT NULL,
    Beschreibung              VARCHAR(255) DEFAULT '' NOT NULL,
    MwSt_Prozent              DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Nr        INTEGER DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Name      VARCHAR(100) DEFAULT 'e' NOT NULL,
    USt_Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    USt_Konto_Name            VARCHAR(100) DEFAULT 'e' NOT NULL,
    NaS_Prozent               DOUBLE PRECISION DEFAULT 0 NOT NULL,
    NaS_Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    NaS_Konto_Name            VARCHAR(100) DEFAULT 'e' NOT NULL,
    Netto                     SMALLINT DEFAULT 0 NOT NULL,
    Skonto                    SMALLINT DEFAULT 0 NOT NULL,
    Ab                        VARCHAR(10),
    MwSt_Prozent_Neu          DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Beschreibung_Neu          VARCHAR(255) DEFAULT 'e' NOT NULL,
    Vorsteuer_Konto_Nr_Neu    INTEGER DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Neu_Name  VARCHAR(100) DEFAULT 'e' NOT NULL,
    USt_Konto_Nr_Neu          INTEGER DEFAULT 0 NOT NULL,
    USt_Konto_Neu_Name        VARCHAR(100) DEFAULT 'e' NOT NULL,
    CONSTRAINT PK_Mehrwertsteuer_KMU_System PRIMARY KEY (Code)
);
CREATE TABLE Mehrwertsteuer_EFirma (
    Code                      VARCHAR(20) NOT NULL,
    Beschreibung              VARCHAR(255) DEFAULT '' NOT NULL,
    MwSt_Prozent              DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Nr        INTEGER DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Name      VARCHAR(100) DEFAULT 'e' NOT NULL,
    USt_Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    USt_Konto_Name            VARCHAR(100) DEFAULT 'e' NOT NULL,
    NaS_Prozent               DOUBLE PRECISION DEFAULT 0 NOT NULL,
    NaS_Konto_Nr              INTEGER DEFAULT 0 NOT NULL,
    NaS_Konto_Name            VARCHAR(100) DEFAULT 'e' NOT NULL,
    Netto                     SMALLINT DEFAULT 0 NOT NULL,
    Skonto                    SMALLINT DEFAULT 0 NOT NULL,
    Ab                        VARCHAR(10),
    MwSt_Prozent_Neu          DOUBLE PRECISION DEFAULT 0 NOT NULL,
    Beschreibung_Neu          VARCHAR(255) DEFAULT 'e' NOT NULL,
    Vorsteuer_Konto_Nr_Neu    INTEGER DEFAULT 0 NOT NULL,
    Vorsteuer_Konto_Neu_Name  VARCHAR(100) DEFAULT 'e' NOT NULL,
    USt_Konto_Nr_Neu          INTEGER DEFAULT 0 NOT NULL,
    USt_Konto_Neu_Name        VARCHAR(100) DEFAULT 'e' NOT NULL,
    CONSTRAINT PK_Mehrwertsteuer_EFirma PRIMARY KEY (Code)
);

CREATE TABLE Wechselkurs (
    AusgangsWaehrung      VARCHAR(10) NOT NULL,
    ZielWaehrung          VARCHAR(10) NOT NULL,
    Text                  VARCHAR(255) DEFAULT '' NOT NULL,
    AktuellerWechselKurs  DOUBLE PRECISION DEFAULT 0 NOT NULL,
    CONSTRAINT PK_Wechselkurs PRIMARY KEY (AusgangsWaehrung, ZielWaehrung)
);

-- Default dunning letters; one row.
CREATE TABLE MTexte (
    Mahntext1  BLOB SUB_TYPE TEXT DEFAULT '' NOT NULL,
    Mahntext2  BLOB SUB_TYPE TEXT DEFAULT '' NOT NULL,
    Mahntext3  BLOB SUB_TYPE TEXT DEFAULT '' NOT NULL
);

CREATE TABLE ESR (
    Code               VARCHAR(50) NOT NULL,
    RecordType         INTEGER DEFAULT 0 NOT NULL,
    Teilnehmer_Nr      VARCHAR(20) DEFAULT '' NOT NULL,
    RecordsSeparation  INTEGER DEFAULT 0 NOT NULL,
    Positio_Debi       INTEGER DEFAULT 0 NOT NULL,
    Zeichen_Debi       INTEGER DEFAULT 0 NOT NULL,
    Positio_Re         INTEGER DEFAULT 0 NOT NULL,
    Zeichen_Re         INTEGER DEFAULT 0 NOT NULL,
    Gegenkonto         VARCHAR(150) DEFAULT '' NOT NULL,
    CONSTRAINT PK_ESR PRIMARY KEY (Code)
);

CREATE TABLE ZahlBank (
    Konto_Nr      INTEGER NOT NULL,
    Bank          VARCHAR(100) DEFAULT '' NOT NULL,
    Clearing      VARCHAR(20) DEFAULT '' NOT NULL,
    Bankkonto_Nr  VARCHAR(50) DEFAULT '' NOT NULL,
    Postkonto     VARCHAR(50) DEFAULT '' NOT NULL,
    SWIFT         VARCHAR(20) DEFAULT '' NOT NULL,
    IBAN          VARCHAR(50) DEFAULT '' NOT NULL,
    Waehrung      VARCHAR(10) DEFAULT '' NOT NULL,
    BankLand      VARCHAR(100) DEFAULT '' NOT NULL,
    BankLoad      VARCHAR(255) DEFAULT '' NOT NULL,
    PaymID        VARCHAR(50) DEFAULT '' NOT NULL,
    BLZ           VARCHAR(50) DEFAULT '' NOT NULL,
    CONSTRAINT PK_ZahlBank PRIMARY KEY (Konto_Nr)
);

CREATE TABLE Backup (
    Bezeichnung  VARCHAR(100) NOT NULL,
    Source       VARCHAR(1000) DEFAULT '' NOT NULL,
    Destination  VARCHAR(1000) DEFAULT '' NOT NULL,
    CONSTRAINT PK_Backup PRIMARY KEY (Bezeichnung)
);

CREATE TABLE StatusCodes (
    Code         VARCHAR(10) NOT NULL,
    Bezeichnung  VARCHAR(255) DEFAULT '' NOT NULL,
    CONSTRAINT PK_StatusCodes PRIMARY KEY (Code)
);

-- Figures of the VAT return: effective method (Kennziffern) and saldo method (Kennziffern2).
CREATE TABLE Kennziffern (
    Kennziffer  VARCHAR(10) DEFAULT '' NOT NULL
);
CREATE TABLE Kennziffern2 (
    Kennziffer  VARCHAR(10) DEFAULT '' NOT NULL
);
CREATE TABLE KennziffernInfos (
    Kennzahl     VARCHAR(10) DEFAULT '' NOT NULL,
    Bezeichnung  VARCHAR(255) DEFAULT '' NOT NULL,
    Gruppe       VARCHAR(100) DEFAULT '' NOT NULL
);
CREATE TABLE KennziffernInfos2 (
    Kennzahl     VARCHAR(10) DEFAULT '' NOT NULL,
    Bezeichnung  VARCHAR(255) DEFAULT '' NOT NULL,
    Gruppe       VARCHAR(100) DEFAULT '' NOT NULL
);
-- Category codes summed into the business evaluation; each needs its column in BWA_REPORT.
CREATE TABLE KategZiffern (
    Kat_Code  INTEGER DEFAULT 0 NOT NULL
);

-- Who has the bookkeeping open: one row per attachment, written when the program opens it and
-- removed when it closes it. A row whose attachment is gone tells the next opening that the
-- program ended without closing it (a power cut, a crash, a kill): the books are checked then.
CREATE TABLE Geoeffnet (
    Attachment_ID  BIGINT NOT NULL,
    Benutzer       VARCHAR(63) DEFAULT '' NOT NULL,
    Seit           TIMESTAMP NOT NULL,
    CONSTRAINT PK_Geoeffnet PRIMARY KEY (Attachment_ID)
);
