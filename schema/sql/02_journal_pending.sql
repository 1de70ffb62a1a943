-- Journal, account ledger, pending bookings, split bookings, recurring templates, booking texts,
-- stored cash-basis VAT bookings and cost bookings.

CREATE TABLE Buchung (
    Buchung_Nr               INTEGER NOT NULL,
    Beleg_Nr                 VARCHAR(100) DEFAULT '' NOT NULL,
    BelegDatum               DATE,
    BuchungsDatum            DATE,
    Text1                    VARCHAR(255) DEFAULT '' NOT NULL,
    Text2                    VARCHAR(255) DEFAULT '' NOT NULL,
    SollKonto_Nr             INTEGER DEFAULT 0 NOT NULL,
    HabenKonto_Nr            INTEGER DEFAULT 0 NOT NULL,
    Soll                     VARCHAR(150) DEFAULT '' NOT NULL,
    Haben                    VARCHAR(150) DEFAULT '' NOT NULL,
    Soll_Spalte_Nr           INTEGER DEFAULT 0 NOT NULL,
    Haben_Spalte_Nr          INTEGER DEFAULT 0 NOT NULL,
    SollInfo                 INTEGER DEFAULT 0 NOT NULL,
    HabenInfo                INTEGER DEFAULT 0 NOT NULL,
    BasisBetrag              NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Betrag                   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FremdWaehrung            VARCHAR(10) DEFAULT 'e' NOT NULL,
    Kurs                     DOUBLE PRECISION DEFAULT 0 NOT NULL,
    KursKonto                INTEGER DEFAULT 0 NOT NULL,
    Netto                    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwSt                     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwSt_Code                VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Prozent             DOUBLE PRECISION DEFAULT 0 NOT NULL,
    MwStBuchung              SMALLINT DEFAULT 0 NOT NULL,
    MwSt_Typ                 VARCHAR(10) DEFAULT '' NOT NULL,
    BuchungsTyp              VARCHAR(20) DEFAULT '',
    OPBeleg_Nr               VARCHAR(100) DEFAULT '' NOT NULL,
    OP_Nr                    INTEGER DEFAULT 0 NOT NULL,
    Skonto                   SMALLINT DEFAULT 0 NOT NULL,
    KostenStellePosition_ID  INTEGER DEFAULT 0 NOT NULL,
    Split                    SMALLINT DEFAULT 0 NOT NULL,
    -- Descending: the journal list opens newest first and its first rows come through the key's
    -- index without sorting the whole journal. One index on the number, not two: every booking
    -- writes a page of each index on its commit.
    CONSTRAINT PK_Buchung PRIMARY KEY (Buchung_Nr) USING DESC INDEX PK_Buchung
);
CREATE INDEX IX_Buchung_Beleg_Nr ON Buchung (Beleg_Nr);
CREATE INDEX IX_Buchung_BelegDatum ON Buchung (BelegDatum);

-- One ledger row per account touched by a journal row.
CREATE TABLE KontoPosition (
    Buchung_Nr        INTEGER DEFAULT 0 NOT NULL,
    Konto_Nr          INTEGER DEFAULT 0 NOT NULL,
    Konto_Name        VARCHAR(150) DEFAULT 'e' NOT NULL,
    Gegenkonto_Nr     INTEGER DEFAULT 0 NOT NULL,
    GegenKonto_Name   VARCHAR(150) DEFAULT '' NOT NULL,
    Beleg_Nr          VARCHAR(100) DEFAULT '' NOT NULL,
    BelegDatum        DATE,
    BuchungsDatum     DATE,
    Text1             VARCHAR(255) DEFAULT '' NOT NULL,
    Text2             VARCHAR(255) DEFAULT '' NOT NULL,
    SollBasis         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    HabenBasis        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SHBasis           NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Soll              NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Haben             NUMERIC(18,2) DEFAULT 0 NOT NULL,
    SH                NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FremdWaehrung     VARCHAR(10) DEFAULT 'e' NOT NULL,
    MwStID            VARCHAR(50) DEFAULT '' NOT NULL,
    KostenStelle_ID   VARCHAR(100) DEFAULT '' NOT NULL,
    ErtragsKonto_Nr   INTEGER DEFAULT 0 NOT NULL,
    ErtragsKonto      VARCHAR(100) DEFAULT '' NOT NULL,
    UStKonto_Nr       INTEGER DEFAULT 0 NOT NULL,
    UStKonto          VARCHAR(100) DEFAULT '' NOT NULL,
    -- Journal number of the booking that released a row parked for cash-basis VAT; 0 while parked.
    IstVBuchung_Nr    INTEGER DEFAULT 0 NOT NULL,
    -- The VAT rate whose turnover (or tax) the rows of a discount, a shortfall or a rest written
    -- off reduce, in percent; 0 on every other row, and on rows written before it was kept.
    Minderung_Prozent NUMERIC(9,4) DEFAULT 0 NOT NULL,
    -- How many amounts, each rounded to the cent on its own, this row's amount adds up: a
    -- cash-basis release carries those of every row its item parked (the lines of a split voucher);
    -- 1 for every other row. The VAT return allows each its half cent.
    Rundungen         INTEGER DEFAULT 1 NOT NULL
);
-- Ledger of an account over a period; the partner checks by account and voucher.
CREATE INDEX IX_KontoPosition_Konto_Datum ON KontoPosition (Konto_Nr, BelegDatum);
-- Period reads of every account (statements, the monthly comparison) go by date alone.
CREATE INDEX IX_KontoPosition_Datum ON KontoPosition (BelegDatum);
CREATE INDEX IX_KontoPosition_Buchung_Nr ON KontoPosition (Buchung_Nr);
CREATE INDEX IX_KontoPosition_Beleg_Nr ON KontoPosition (Beleg_Nr);

-- Pending bookings of the batch window.
CREATE TABLE CBuchung (
    CBuchung_Nr       INTEGER NOT NULL,
    Beleg_Nr          VARCHAR(100) DEFAULT '' NOT NULL,
    BelegDatum        DATE,
    BuchungsDatum     DATE,
    Text1             VARCHAR(255) DEFAULT '' NOT NULL,
    Text2             VARCHAR(255) DEFAULT '' NOT NULL,
    SollKonto_Nr      INTEGER DEFAULT 0 NOT NULL,
    HabenKonto_Nr     INTEGER DEFAULT 0 NOT NULL,
    Soll              VARCHAR(150) DEFAULT '' NOT NULL,
    Haben             VARCHAR(150) DEFAULT '' NOT NULL,
    BasisBetrag       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Betrag            NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FremdWaehrung     VARCHAR(10) DEFAULT 'e' NOT NULL,
    Kurs              DOUBLE PRECISION DEFAULT 0 NOT NULL,
    MwSt_Code         VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwStID            VARCHAR(50) DEFAULT '' NOT NULL,
    NettoBetrag       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwStBetrag        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    OPBeleg_Nr        VARCHAR(100) DEFAULT '0' NOT NULL,
    Kostenstelle      VARCHAR(150) DEFAULT '' NOT NULL,
    KostenBuchung_Nr  INTEGER DEFAULT 0 NOT NULL,
    Buchungs_Nr       INTEGER DEFAULT 0 NOT NULL,
    Buchungs_Nr_2     INTEGER DEFAULT 0 NOT NULL,
    Buchungs_Nr_3     INTEGER DEFAULT 0 NOT NULL,
    Split             SMALLINT DEFAULT 0 NOT NULL,
    -- The user who saved the row: several users share one batch.
    Benutzer          VARCHAR(63) DEFAULT CURRENT_USER NOT NULL,
    CONSTRAINT PK_CBuchung PRIMARY KEY (CBuchung_Nr)
);
CREATE INDEX IX_CBuchung_Beleg_Nr ON CBuchung (Beleg_Nr);
CREATE INDEX IX_CBuchung_BelegDatum ON CBuchung (BelegDatum);

-- One row per voucher of a split booking in the batch window.
CREATE TABLE SBookingInfo (
    ID              INTEGER NOT NULL,
    Beleg           VARCHAR(100) NOT NULL,
    ContoType       VARCHAR(5) NOT NULL,
    SumConto        INTEGER NOT NULL,
    FW              SMALLINT DEFAULT 0 NOT NULL,
    SollHaben       VARCHAR(1) DEFAULT '' NOT NULL,
    BuchungsDatum   DATE,
    BelegDatum      DATE,
    SumContoName    VARCHAR(100) DEFAULT '' NOT NULL,
    SumContoSpalte  SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SBookingInfo PRIMARY KEY (ID)
);

-- Positions of a merged split booking.
CREATE TABLE BookingPositions (
    ID             INTEGER NOT NULL,
    Booking_Nr     INTEGER,
    GegenKonto_Nr  INTEGER DEFAULT 0 NOT NULL,
    GegenKonto     VARCHAR(150) DEFAULT '' NOT NULL,
    BasisBetrag    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Betrag         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Text           VARCHAR(255) DEFAULT '' NOT NULL,
    FW             VARCHAR(10) DEFAULT 'e' NOT NULL,
    MwSt_Code      VARCHAR(50) DEFAULT 'e' NOT NULL,
    Netto          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwSt           NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_BookingPositions PRIMARY KEY (ID),
    CONSTRAINT FK_BookingPositions FOREIGN KEY (Booking_Nr) REFERENCES Buchung (Buchung_Nr)
);

-- Recurring booking templates.
CREATE TABLE RBuchung (
    Bezeichnung    VARCHAR(100) DEFAULT '' NOT NULL,
    Soll           VARCHAR(150) DEFAULT '' NOT NULL,
    Haben          VARCHAR(150) DEFAULT '' NOT NULL,
    Text1          VARCHAR(255) DEFAULT '' NOT NULL,
    MwSt_Code      VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwStID         VARCHAR(50) DEFAULT '' NOT NULL,
    BasisBetrag    NUMERIC(18,2) DEFAULT 0 NOT NULL,
    FremdWaehrung  VARCHAR(10) DEFAULT 'e' NOT NULL,
    Betrag         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Beleg_Nr       VARCHAR(100) DEFAULT '' NOT NULL,
    ID             INTEGER NOT NULL,
    CONSTRAINT PK_RBuchung PRIMARY KEY (ID)
);

-- Booking master texts.
CREATE TABLE Buchungstext (
    Text  VARCHAR(255) DEFAULT '' NOT NULL,
    ID    INTEGER NOT NULL,
    CONSTRAINT PK_Buchungstext PRIMARY KEY (ID)
);

-- Stored cash-basis VAT bookings, replayed when the open item is paid in full.
CREATE TABLE IstVBuchung (
    IstVBuchung_Nr  INTEGER NOT NULL,
    Beleg_Nr        VARCHAR(100) DEFAULT '' NOT NULL,
    Text1           VARCHAR(255) DEFAULT '' NOT NULL,
    Soll            VARCHAR(150) DEFAULT '' NOT NULL,
    Haben           VARCHAR(150) DEFAULT '' NOT NULL,
    Betrag          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BasisBetrag     NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MwSt_Code       VARCHAR(20) DEFAULT 'e' NOT NULL,
    MwSt_Nr         INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_IstVBuchung PRIMARY KEY (IstVBuchung_Nr)
);

-- Cost bookings: header, distribution lines and postings per cost centre.
CREATE TABLE KostenBuchung (
    KBuchung_Nr   INTEGER NOT NULL,
    Beleg_Nr      VARCHAR(100) DEFAULT '' NOT NULL,
    BelegDatum    DATE,
    KostenArt_Nr  INTEGER DEFAULT 0 NOT NULL,
    GesamtBetrag  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Stapel        SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KostenBuchung PRIMARY KEY (KBuchung_Nr)
);

CREATE TABLE KostenBuchung_Positionen (
    ID                INTEGER NOT NULL,
    KBuchung_Nr       INTEGER DEFAULT 0 NOT NULL,
    KostenStelle_Nr   INTEGER DEFAULT 0 NOT NULL,
    KostenStelle      VARCHAR(100) DEFAULT '' NOT NULL,
    KostenTraeger_Nr  INTEGER DEFAULT 0 NOT NULL,
    KostenTraeger     VARCHAR(100) DEFAULT '' NOT NULL,
    Betrag            NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KostenBuchung_Positionen PRIMARY KEY (ID)
);
CREATE INDEX IX_KostenBuchung_Pos_KBuchung ON KostenBuchung_Positionen (KBuchung_Nr);

CREATE TABLE Kosten_ST_Positionen (
    ID            INTEGER NOT NULL,
    Kosten_ST_Nr  INTEGER DEFAULT 0 NOT NULL,
    KBuchung_Nr   INTEGER DEFAULT 0 NOT NULL,
    KostenArt_Nr  INTEGER DEFAULT 0 NOT NULL,
    Betrag        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    BelegDatum    DATE,
    Monat         INTEGER DEFAULT 0 NOT NULL,
    Jahr          INTEGER DEFAULT 0 NOT NULL,
    Stapel        SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_Kosten_ST_Positionen PRIMARY KEY (ID)
);
CREATE INDEX IX_Kosten_ST_Pos_Kosten_ST ON Kosten_ST_Positionen (Kosten_ST_Nr);
CREATE INDEX IX_Kosten_ST_Pos_KBuchung ON Kosten_ST_Positionen (KBuchung_Nr);

