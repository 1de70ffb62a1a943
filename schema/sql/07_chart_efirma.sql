-- Chart template of the Swiss SME chart of accounts (chart type 3), copied into Konto when a
-- bookkeeping is created. Columns in table order: Spalten_Nr, Spalten_Name, StructA_Nr,
-- StructA_Name, StructAB_Nr, StructAB_Name, Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie,
-- FremdWaehrung, Kennzahl, MwSt.
-- Column classes: 1 Aktiven, 2 Passiven, 3 Aufwand, 4 Ertrag, 5 opening accounts. Super-groups
-- (1 to 5, unique across the chart) exist in the balance sheet only. MwSt_Konto marks the
-- input-tax (V) and output-tax (M) accounts, which a bookkeeping without effective VAT leaves
-- out. An empty group keeps one placeholder row with Konto_Nr 0 and the name "e ".

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 10, 'Flüssige Mittel', 1000, 'Kasse', 'e', 'e', 124, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 10, 'Flüssige Mittel', 1010, 'Postfinance', 'e', 'e', 124, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 10, 'Flüssige Mittel', 1020, 'Bank', 'e', 'e', 124, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 10, 'Flüssige Mittel', 1090, 'Geldtransferkonto', 'e', 'e', 124, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 11, 'Kurzfristig gehaltene Aktiven mit Börsenkurs', 1060, 'Wertschriften', 'e', 'e', 121, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 11, 'Kurzfristig gehaltene Aktiven mit Börsenkurs', 1069, 'Wertberichtigungen Wertschriften', 'e', 'e', 121, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 12, 'Forderungen aus Lieferungen und Leistungen', 1100, 'Forderungen aus Lieferungen und Leistungen', 'e', 'e', 122, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 12, 'Forderungen aus Lieferungen und Leistungen', 1109, 'Delkredere', 'e', 'e', 122, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 13, 'Übrige kurzfristige Forderungen', 1140, 'Vorschüsse und Darlehen', 'e', 'e', 123, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 13, 'Übrige kurzfristige Forderungen', 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 'e', 'V', 125, 'e', '400', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 13, 'Übrige kurzfristige Forderungen', 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 'e', 'V', 125, 'e', '405', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 13, 'Übrige kurzfristige Forderungen', 1176, 'Verrechnungssteuer', 'e', 'e', 123, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 13, 'Übrige kurzfristige Forderungen', 1180, 'Forderungen gegenüber Sozialversicherungen', 'e', 'e', 123, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 13, 'Übrige kurzfristige Forderungen', 1190, 'Sonstige kurzfristige Forderungen', 'e', 'e', 123, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 14, 'Vorräte und nicht fakturierte Dienstleistungen', 1200, 'Handelswaren', 'e', 'e', 131, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 14, 'Vorräte und nicht fakturierte Dienstleistungen', 1210, 'Rohstoffe', 'e', 'e', 131, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 14, 'Vorräte und nicht fakturierte Dienstleistungen', 1260, 'Fertige Erzeugnisse', 'e', 'e', 131, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 14, 'Vorräte und nicht fakturierte Dienstleistungen', 1280, 'Nicht fakturierte Dienstleistungen', 'e', 'e', 131, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 15, 'Aktive Rechnungsabgrenzungen', 1300, 'Bezahlter Aufwand des Folgejahres', 'e', 'e', 126, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 1, 'Umlaufvermögen', 15, 'Aktive Rechnungsabgrenzungen', 1301, 'Noch nicht erhaltener Ertrag', 'e', 'e', 126, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 20, 'Finanzanlagen', 1400, 'Wertschriften des Anlagevermögens', 'e', 'e', 114, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 20, 'Finanzanlagen', 1440, 'Darlehen', 'e', 'e', 114, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 20, 'Finanzanlagen', 1480, 'Beteiligungen', 'e', 'e', 114, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 21, 'Mobile Sachanlagen', 1500, 'Maschinen und Apparate', 'e', 'e', 111, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 21, 'Mobile Sachanlagen', 1510, 'Mobiliar und Einrichtungen', 'e', 'e', 111, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 21, 'Mobile Sachanlagen', 1520, 'Büromaschinen, Informatik, Kommunikationstechnologie', 'e', 'e', 111, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 21, 'Mobile Sachanlagen', 1530, 'Fahrzeuge', 'e', 'e', 111, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 21, 'Mobile Sachanlagen', 1540, 'Werkzeuge und Geräte', 'e', 'e', 111, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 22, 'Immobile Sachanlagen', 1600, 'Geschäftsliegenschaften', 'e', 'e', 112, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 23, 'Immaterielle Werte', 1700, 'Patente, Know-how, Lizenzen, Rechte, Entwicklungen', 'e', 'e', 113, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 23, 'Immaterielle Werte', 1770, 'Goodwill', 'e', 'e', 113, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (1, 'Aktiven', 2, 'Anlagevermögen', 24, 'Nicht einbezahltes Kapital', 0, 'e ', 'e', 'e', 0, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 30, 'Verbindlichkeiten aus Lieferungen und Leistungen', 2000, 'Verbindlichkeiten aus Lieferungen und Leistungen', 'e', 'e', 241, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 30, 'Verbindlichkeiten aus Lieferungen und Leistungen', 2030, 'Erhaltene Anzahlungen', 'e', 'e', 221, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 31, 'Kurzfristige verzinsliche Verbindlichkeiten', 2100, 'Bankverbindlichkeiten kurzfristig', 'e', 'e', 222, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 31, 'Kurzfristige verzinsliche Verbindlichkeiten', 2120, 'Verbindlichkeiten aus Finanzierungsleasing', 'e', 'e', 222, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2200, 'Geschuldete MWST Normalsatz', 'e', 'M', 224, 'e', '3015', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2201, 'Geschuldete MWST reduzierter Satz', 'e', 'M', 224, 'e', '3115', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2202, 'Geschuldete MWST Sondersatz Beherbergung', 'e', 'M', 224, 'e', '3415', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2203, 'Geschuldete Bezugsteuer', 'e', 'M', 224, 'e', '3815', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2206, 'Verrechnungssteuer', 'e', 'e', 223, 'e', '0', '');
-- The tax of the saldo method, which keeps no VAT accounts: owed here, booked against 3809.
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2209, 'Geschuldete MWST Saldosteuersatz', 'e', 'e', 224, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2208, 'Umsatzsteuer nicht fällig', 'e', 'e', 241, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2270, 'Sozialversicherungen und Vorsorgeeinrichtungen', 'e', 'e', 223, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 32, 'Übrige kurzfristige Verbindlichkeiten', 2279, 'Quellensteuer', 'e', 'e', 223, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 33, 'Passive Rechnungsabgrenzungen und kurzfristige Rückstellungen', 2300, 'Noch nicht bezahlter Aufwand', 'e', 'e', 225, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 33, 'Passive Rechnungsabgrenzungen und kurzfristige Rückstellungen', 2301, 'Erhaltener Ertrag des Folgejahres', 'e', 'e', 225, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 3, 'Kurzfristiges Fremdkapital', 33, 'Passive Rechnungsabgrenzungen und kurzfristige Rückstellungen', 2330, 'Kurzfristige Rückstellungen', 'e', 'e', 226, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 4, 'Langfristiges Fremdkapital', 40, 'Langfristige verzinsliche Verbindlichkeiten', 2400, 'Bankverbindlichkeiten langfristig', 'e', 'e', 244, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 4, 'Langfristiges Fremdkapital', 40, 'Langfristige verzinsliche Verbindlichkeiten', 2450, 'Darlehen', 'e', 'e', 244, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 4, 'Langfristiges Fremdkapital', 40, 'Langfristige verzinsliche Verbindlichkeiten', 2451, 'Hypotheken', 'e', 'e', 244, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 4, 'Langfristiges Fremdkapital', 41, 'Übrige langfristige Verbindlichkeiten', 2500, 'Übrige langfristige Verbindlichkeiten', 'e', 'e', 242, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 4, 'Langfristiges Fremdkapital', 42, 'Rückstellungen', 2600, 'Rückstellungen', 'e', 'e', 243, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 5, 'Eigenkapital', 50, 'Eigenkapital und Privat', 2800, 'Eigenkapital', 'e', 'e', 211, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 5, 'Eigenkapital', 50, 'Eigenkapital und Privat', 2850, 'Privat', 'e', 'e', 212, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 5, 'Eigenkapital', 51, 'Reserven', 2950, 'Gesetzliche Gewinnreserve', 'e', 'e', 213, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 5, 'Eigenkapital', 51, 'Reserven', 2960, 'Freiwillige Gewinnreserven', 'e', 'e', 213, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 5, 'Eigenkapital', 52, 'Bilanzgewinn oder Bilanzverlust', 2970, 'Gewinnvortrag oder Verlustvortrag', 'e', 'e', 214, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (2, 'Passiven', 5, 'Eigenkapital', 52, 'Bilanzgewinn oder Bilanzverlust', 2979, 'Jahresgewinn oder Jahresverlust', 'e', 'e', 215, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 40, 'Aufwand für Material, Handelswaren und Dienstleistungen', 4000, 'Materialaufwand', 'e', 'e', 305, 'e', '0', 'VM81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 40, 'Aufwand für Material, Handelswaren und Dienstleistungen', 4200, 'Handelswarenaufwand', 'e', 'e', 3051, 'e', '0', 'VM81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 40, 'Aufwand für Material, Handelswaren und Dienstleistungen', 4400, 'Aufwand für bezogene Dienstleistungen', 'e', 'e', 305, 'e', '0', 'VM81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 40, 'Aufwand für Material, Handelswaren und Dienstleistungen', 4500, 'Energieaufwand zur Leistungserstellung', 'e', 'e', 305, 'e', '0', 'VM81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 40, 'Aufwand für Material, Handelswaren und Dienstleistungen', 4900, 'Erhaltene Skonti', 'e', 'e', 305, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5000, 'Lohnaufwand', 'e', 'e', 306, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5700, 'AHV, IV, EO, ALV', 'e', 'e', 3061, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5720, 'Berufliche Vorsorge', 'e', 'e', 3061, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5730, 'Unfallversicherung', 'e', 'e', 3061, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5740, 'Krankentaggeldversicherung', 'e', 'e', 3061, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5800, 'Übriger Personalaufwand', 'e', 'e', 306, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 50, 'Personalaufwand', 5900, 'Leistungen Dritter', 'e', 'e', 306, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 60, 'Raumaufwand', 6000, 'Mietaufwand', 'e', 'e', 308, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 60, 'Raumaufwand', 6030, 'Nebenkosten', 'e', 'e', 308, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 60, 'Raumaufwand', 6040, 'Reinigung', 'e', 'e', 308, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 61, 'Unterhalt, Reparaturen, Ersatz, Leasing', 6100, 'Unterhalt, Reparaturen, Ersatz mobile Sachanlagen', 'e', 'e', 3081, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 61, 'Unterhalt, Reparaturen, Ersatz, Leasing', 6105, 'Leasingaufwand mobile Sachanlagen', 'e', 'e', 3081, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 62, 'Fahrzeug- und Transportaufwand', 6200, 'Fahrzeugaufwand', 'e', 'e', 3082, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 62, 'Fahrzeug- und Transportaufwand', 6260, 'Fahrzeugleasing und -mieten', 'e', 'e', 3082, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 62, 'Fahrzeug- und Transportaufwand', 6280, 'Transportaufwand', 'e', 'e', 3082, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 63, 'Sachversicherungen, Abgaben, Gebühren, Bewilligungen', 6300, 'Sachversicherungen', 'e', 'e', 3083, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 63, 'Sachversicherungen, Abgaben, Gebühren, Bewilligungen', 6360, 'Abgaben, Gebühren, Bewilligungen', 'e', 'e', 3083, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 64, 'Energie- und Entsorgungsaufwand', 6400, 'Energieaufwand', 'e', 'e', 3084, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 64, 'Energie- und Entsorgungsaufwand', 6460, 'Entsorgungsaufwand', 'e', 'e', 3084, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 65, 'Verwaltungs- und Informatikaufwand', 6500, 'Büromaterial', 'e', 'e', 3086, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 65, 'Verwaltungs- und Informatikaufwand', 6510, 'Telefon, Internet, Porti', 'e', 'e', 3086, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 65, 'Verwaltungs- und Informatikaufwand', 6520, 'Beiträge, Spenden, Vergabungen', 'e', 'e', 3086, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 65, 'Verwaltungs- und Informatikaufwand', 6530, 'Buchführungs- und Beratungsaufwand', 'e', 'e', 3086, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 65, 'Verwaltungs- und Informatikaufwand', 6570, 'Informatikaufwand', 'e', 'e', 3086, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 66, 'Werbeaufwand', 6600, 'Werbeaufwand', 'e', 'e', 3085, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 66, 'Werbeaufwand', 6640, 'Reisespesen', 'e', 'e', 3085, 'e', '0', 'VI81');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 66, 'Werbeaufwand', 6660, 'Kundenbetreuung und Repräsentation', 'e', 'e', 3085, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 67, 'Sonstiger betrieblicher Aufwand', 6700, 'Sonstiger betrieblicher Aufwand', 'e', 'e', 3087, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 68, 'Abschreibungen und Wertberichtigungen', 6800, 'Wertberichtigungen auf Finanzanlagen', 'e', 'e', 3071, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 68, 'Abschreibungen und Wertberichtigungen', 6820, 'Abschreibungen auf mobilen Sachanlagen', 'e', 'e', 307, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 68, 'Abschreibungen und Wertberichtigungen', 6840, 'Abschreibungen auf immobilen Sachanlagen', 'e', 'e', 307, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 68, 'Abschreibungen und Wertberichtigungen', 6850, 'Abschreibungen auf immateriellen Werten', 'e', 'e', 307, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 69, 'Finanzaufwand', 6900, 'Zinsaufwand', 'e', 'e', 314, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 69, 'Finanzaufwand', 6940, 'Bankspesen', 'e', 'e', 314, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 69, 'Finanzaufwand', 6942, 'Kursverluste', 'e', 'e', 314, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 70, 'Aufwand betrieblicher Nebenbetrieb', 7010, 'Aufwand betrieblicher Nebenbetrieb', 'e', 'e', 315, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 75, 'Aufwand betriebliche Liegenschaft', 7510, 'Aufwand betriebliche Liegenschaft', 'e', 'e', 315, 'e', '0', 'VI81');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 80, 'Betriebsfremder Aufwand', 8000, 'Betriebsfremder Aufwand', 'e', 'e', 315, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 85, 'Ausserordentlicher, einmaliger oder periodenfremder Aufwand', 8500, 'Ausserordentlicher, einmaliger oder periodenfremder Aufwand', 'e', 'e', 319, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 89, 'Direkte Steuern', 8900, 'Direkte Steuern', 'e', 'e', 321, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (3, 'Aufwand', 0, '', 89, 'Direkte Steuern', 8910, 'Steuern früherer Perioden', 'e', 'e', 3211, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 30, 'Produktionserlöse', 3000, 'Produktionserlöse', 'e', 'e', 301, 'e', '301', 'U81');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 32, 'Handelserlöse', 3200, 'Handelserlöse', 'e', 'e', 302, 'e', '301', 'U81');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 32, 'Handelserlöse', 3210, 'Handelserlöse reduzierter Satz', 'e', 'e', 302, 'e', '311', 'U26');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 32, 'Handelserlöse', 3280, 'Handelserlöse Export (steuerbefreit)', 'e', 'e', 302, 'e', '220', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 34, 'Dienstleistungserlöse', 3400, 'Dienstleistungserlöse', 'e', 'e', 303, 'e', '301', 'U81');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 34, 'Dienstleistungserlöse', 3450, 'Beherbergungserlöse', 'e', 'e', 303, 'e', '341', 'U38');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 34, 'Dienstleistungserlöse', 3480, 'Dienstleistungserlöse Ausland', 'e', 'e', 303, 'e', '221', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 36, 'Übrige Erlöse aus Lieferungen und Leistungen', 3600, 'Übrige Erlöse aus Lieferungen und Leistungen', 'e', 'e', 304, 'e', '301', 'U81');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 36, 'Übrige Erlöse aus Lieferungen und Leistungen', 3690, 'Erlöse Ist-Verst. nicht fällig', 'e', 'e', 304, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 37, 'Eigenleistungen und Eigenverbrauch', 3700, 'Eigenleistungen', 'e', 'e', 304, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 37, 'Eigenleistungen und Eigenverbrauch', 3710, 'Eigenverbrauch', 'e', 'e', 304, 'e', '301', 'U81');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 38, 'Erlösminderungen', 3800, 'Gewährte Skonti', 'e', 'e', 304, 'e', '235', '');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 38, 'Erlösminderungen', 3805, 'Verluste aus Forderungen', 'e', 'e', 304, 'e', '235', '');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 38, 'Erlösminderungen', 3809, 'MWST Saldosteuersatz', 'e', 'e', 304, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 69, 'Finanzertrag', 6950, 'Zinsertrag', 'e', 'e', 310, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 69, 'Finanzertrag', 6952, 'Kursgewinne', 'e', 'e', 310, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 70, 'Ertrag betrieblicher Nebenbetrieb', 7000, 'Ertrag betrieblicher Nebenbetrieb', 'e', 'e', 311, 'e', '301', 'U81');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 75, 'Ertrag betriebliche Liegenschaft', 7500, 'Ertrag betriebliche Liegenschaft', 'e', 'e', 311, 'e', '230', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 81, 'Betriebsfremder Ertrag', 8100, 'Betriebsfremder Ertrag', 'e', 'e', 312, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (4, 'Ertrag', 0, '', 85, 'Ausserordentlicher, einmaliger oder periodenfremder Ertrag', 8510, 'Ausserordentlicher, einmaliger oder periodenfremder Ertrag', 'e', 'e', 318, 'e', '0', '');

INSERT INTO KR_EFIRMA VALUES (5, 'Eröffnung', 0, '', 90, 'Eröffnungskonten', 9000, 'Eröffnungsbilanz', 'e', 'e', 901, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (5, 'Eröffnung', 0, '', 90, 'Eröffnungskonten', 9008, 'Eröffnung Debitoren', 'e', 'e', 901, 'e', '0', '');
INSERT INTO KR_EFIRMA VALUES (5, 'Eröffnung', 0, '', 90, 'Eröffnungskonten', 9009, 'Eröffnung Kreditoren', 'e', 'e', 901, 'e', '0', '');
