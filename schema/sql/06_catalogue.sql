-- Catalogue rows of the template: chart catalogue, categories, VAT-form figures, dunning texts,
-- ISO 20022 status reason codes and the one-row result tables.

-- The Swiss SME chart (table KR_EFIRMA, VAT codes in Mehrwertsteuer_EFirma) with its default
-- accounts for automatic bookings; the creation dialog offers this row.
INSERT INTO KontenPlan (KontenPlan_ID, Bezeichnung, Land,
    DebitorKonto_Nr, DebitorKonto, KreditorKonto_Nr, KreditorKonto,
    GewaehrteSkonti_Nr, GewaehrteSkonti, ErhalteneSkonti_Nr, ErhalteneSkonti,
    KGewinnKonto_Nr, KGewinnKonto, KVerlustKonto_Nr, KVerlustKonto,
    ErtragIstVKonto_Nr, ErtragIstVKonto, UStIstVKonto_Nr, UStIstVKonto)
VALUES (3, 'KMU-Kontenrahmen Schweiz', 'Schweiz',
    1100, 'Forderungen aus Lieferungen und Leistungen', 2000, 'Verbindlichkeiten aus Lieferungen und Leistungen',
    3800, 'Gewährte Skonti', 4900, 'Erhaltene Skonti',
    6952, 'Kursgewinne', 6942, 'Kursverluste',
    3690, 'Erlöse Ist-Verst. nicht fällig', 2208, 'Umsatzsteuer nicht fällig');

-- Categories. Balance-sheet categories carry no income-statement or evaluation group; the
-- expense and revenue categories 301 to 3211 are the codes of the business evaluation.
INSERT INTO Kategorie VALUES (111, 'Mobile Sachanlagen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 1, 0);
INSERT INTO Kategorie VALUES (112, 'Immobile Sachanlagen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 2, 0);
INSERT INTO Kategorie VALUES (113, 'Immaterielle Werte', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 3, 0);
INSERT INTO Kategorie VALUES (114, 'Finanzanlagen und Beteiligungen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 4, 0);
INSERT INTO Kategorie VALUES (115, 'Nicht einbezahltes Kapital', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 5, 0);
INSERT INTO Kategorie VALUES (121, 'Kurzfristig gehaltene Aktiven mit Börsenkurs', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 6, 0);
INSERT INTO Kategorie VALUES (122, 'Forderungen aus Lieferungen und Leistungen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 7, 0);
INSERT INTO Kategorie VALUES (123, 'Übrige kurzfristige Forderungen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 8, 0);
INSERT INTO Kategorie VALUES (124, 'Flüssige Mittel', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 9, 0);
INSERT INTO Kategorie VALUES (125, 'Vorsteuer MWST', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 10, 0);
INSERT INTO Kategorie VALUES (126, 'Aktive Rechnungsabgrenzungen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 11, 0);
INSERT INTO Kategorie VALUES (131, 'Vorräte und nicht fakturierte Dienstleistungen', 'Aktiven', 1, 'Aktiven', 0, '', 0, '', 12, 0);
INSERT INTO Kategorie VALUES (211, 'Eigenkapital', 'Passiven', 2, 'Passiven', 0, '', 0, '', 13, 0);
INSERT INTO Kategorie VALUES (212, 'Privat', 'Passiven', 2, 'Passiven', 0, '', 0, '', 14, 0);
INSERT INTO Kategorie VALUES (213, 'Reserven', 'Passiven', 2, 'Passiven', 0, '', 0, '', 15, 0);
INSERT INTO Kategorie VALUES (214, 'Gewinnvortrag oder Verlustvortrag', 'Passiven', 2, 'Passiven', 0, '', 0, '', 16, 0);
INSERT INTO Kategorie VALUES (215, 'Jahresgewinn oder Jahresverlust', 'Passiven', 2, 'Passiven', 0, '', 0, '', 17, 0);
INSERT INTO Kategorie VALUES (221, 'Verbindlichkeiten aus Lieferungen und Leistungen', 'Passiven', 2, 'Passiven', 0, '', 0, '', 18, 0);
INSERT INTO Kategorie VALUES (222, 'Kurzfristige verzinsliche Verbindlichkeiten', 'Passiven', 2, 'Passiven', 0, '', 0, '', 19, 0);
INSERT INTO Kategorie VALUES (223, 'Übrige kurzfristige Verbindlichkeiten', 'Passiven', 2, 'Passiven', 0, '', 0, '', 20, 0);
INSERT INTO Kategorie VALUES (224, 'Geschuldete MWST', 'Passiven', 2, 'Passiven', 0, '', 0, '', 21, 0);
INSERT INTO Kategorie VALUES (225, 'Passive Rechnungsabgrenzungen', 'Passiven', 2, 'Passiven', 0, '', 0, '', 22, 0);
INSERT INTO Kategorie VALUES (226, 'Kurzfristige Rückstellungen', 'Passiven', 2, 'Passiven', 0, '', 0, '', 23, 0);
INSERT INTO Kategorie VALUES (241, 'Kreditoren und nicht fällige Umsatzsteuer', 'Passiven', 2, 'Passiven', 0, '', 0, '', 18, 0);
INSERT INTO Kategorie VALUES (244, 'Langfristige verzinsliche Verbindlichkeiten', 'Passiven', 2, 'Passiven', 0, '', 0, '', 24, 0);
INSERT INTO Kategorie VALUES (242, 'Übrige langfristige Verbindlichkeiten', 'Passiven', 2, 'Passiven', 0, '', 0, '', 25, 0);
INSERT INTO Kategorie VALUES (243, 'Langfristige Rückstellungen', 'Passiven', 2, 'Passiven', 0, '', 0, '', 26, 0);
INSERT INTO Kategorie VALUES (301, 'Produktionserlöse', 'Ertrag', 3, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Gesamtleistung', 27, 0);
INSERT INTO Kategorie VALUES (302, 'Handelserlöse', 'Ertrag', 3, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Gesamtleistung', 28, 0);
INSERT INTO Kategorie VALUES (303, 'Dienstleistungserlöse', 'Ertrag', 3, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Gesamtleistung', 29, 0);
INSERT INTO Kategorie VALUES (304, 'Übrige Erlöse und Erlösminderungen', 'Ertrag', 3, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Betrieblicher Ertrag aus Lieferungen und Leistungen', 1, 'Gesamtleistung', 30, 0);
INSERT INTO Kategorie VALUES (305, 'Materialaufwand und bezogene Dienstleistungen', 'Aufwand', 4, 'Aufwand für Material, Handelswaren, Dienstleistungen und Energie', 2, 'Aufwand für Material, Handelswaren und Dienstleistungen', 2, 'Material- und Warenaufwand', 31, 0);
INSERT INTO Kategorie VALUES (3051, 'Handelswarenaufwand', 'Aufwand', 4, 'Aufwand für Material, Handelswaren, Dienstleistungen und Energie', 2, 'Aufwand für Material, Handelswaren und Dienstleistungen', 2, 'Material- und Warenaufwand', 32, 0);
INSERT INTO Kategorie VALUES (306, 'Lohnaufwand', 'Aufwand', 5, 'Personalaufwand', 3, 'Personalaufwand', 3, 'Betriebsaufwand', 33, 0);
INSERT INTO Kategorie VALUES (3061, 'Sozialversicherungsaufwand', 'Aufwand', 5, 'Personalaufwand', 3, 'Personalaufwand', 3, 'Betriebsaufwand', 34, 0);
INSERT INTO Kategorie VALUES (307, 'Abschreibungen', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 5, 'Abschreibungen und Wertberichtigungen', 3, 'Betriebsaufwand', 35, 0);
INSERT INTO Kategorie VALUES (3071, 'Wertberichtigungen', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 5, 'Abschreibungen und Wertberichtigungen', 3, 'Betriebsaufwand', 36, 0);
INSERT INTO Kategorie VALUES (308, 'Raumaufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 37, 0);
INSERT INTO Kategorie VALUES (3081, 'Unterhalt, Reparaturen, Ersatz', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 38, 0);
INSERT INTO Kategorie VALUES (3082, 'Fahrzeug- und Transportaufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 39, 0);
INSERT INTO Kategorie VALUES (3083, 'Sachversicherungen, Abgaben, Gebühren', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 40, 0);
INSERT INTO Kategorie VALUES (3084, 'Energie- und Entsorgungsaufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 41, 0);
INSERT INTO Kategorie VALUES (3085, 'Werbeaufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 42, 0);
INSERT INTO Kategorie VALUES (3086, 'Verwaltungs- und Informatikaufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 43, 0);
INSERT INTO Kategorie VALUES (3087, 'Sonstiger betrieblicher Aufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 4, 'Übriger betrieblicher Aufwand', 3, 'Betriebsaufwand', 44, 0);
INSERT INTO Kategorie VALUES (310, 'Finanzertrag', 'Ertrag', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 6, 'Finanzerfolg', 4, 'Neutraler Ertrag', 45, 0);
INSERT INTO Kategorie VALUES (311, 'Betrieblicher Nebenertrag', 'Ertrag', 7, 'Betrieblicher Nebenerfolg', 7, 'Betrieblicher Nebenerfolg', 4, 'Neutraler Ertrag', 46, 0);
INSERT INTO Kategorie VALUES (312, 'Betriebsfremder Ertrag', 'Ertrag', 8, 'Betriebsfremder, ausserordentlicher, einmaliger oder periodenfremder Erfolg', 8, 'Betriebsfremder und ausserordentlicher Erfolg', 4, 'Neutraler Ertrag', 47, 0);
INSERT INTO Kategorie VALUES (314, 'Finanzaufwand', 'Aufwand', 6, 'Übriger betrieblicher Aufwand, Abschreibungen und Finanzergebnis', 6, 'Finanzerfolg', 5, 'Neutraler Aufwand', 48, 0);
INSERT INTO Kategorie VALUES (315, 'Nebenaufwand und betriebsfremder Aufwand', 'Aufwand', 7, 'Betrieblicher Nebenerfolg', 7, 'Betrieblicher Nebenerfolg', 5, 'Neutraler Aufwand', 49, 0);
INSERT INTO Kategorie VALUES (318, 'Ausserordentlicher Ertrag', 'Ertrag', 8, 'Betriebsfremder, ausserordentlicher, einmaliger oder periodenfremder Erfolg', 8, 'Betriebsfremder und ausserordentlicher Erfolg', 6, 'Ausserordentlicher Erfolg', 50, 0);
INSERT INTO Kategorie VALUES (319, 'Ausserordentlicher Aufwand', 'Aufwand', 8, 'Betriebsfremder, ausserordentlicher, einmaliger oder periodenfremder Erfolg', 8, 'Betriebsfremder und ausserordentlicher Erfolg', 6, 'Ausserordentlicher Erfolg', 51, 0);
INSERT INTO Kategorie VALUES (321, 'Direkte Steuern', 'Aufwand', 8, 'Betriebsfremder, ausserordentlicher, einmaliger oder periodenfremder Erfolg', 9, 'Direkte Steuern', 7, 'Steuern', 52, 0);
INSERT INTO Kategorie VALUES (3211, 'Steuern früherer Perioden', 'Aufwand', 8, 'Betriebsfremder, ausserordentlicher, einmaliger oder periodenfremder Erfolg', 9, 'Direkte Steuern', 7, 'Steuern', 53, 0);
INSERT INTO Kategorie VALUES (901, 'Eröffnungskonten', 'Eröffnung', 9, 'Abschluss', 0, '', 0, '', 54, 0);

-- The category codes of the business evaluation, one "Kateg" column of BWA_REPORT each.
INSERT INTO KategZiffern VALUES (301);
INSERT INTO KategZiffern VALUES (302);
INSERT INTO KategZiffern VALUES (303);
INSERT INTO KategZiffern VALUES (304);
INSERT INTO KategZiffern VALUES (305);
INSERT INTO KategZiffern VALUES (3051);
INSERT INTO KategZiffern VALUES (306);
INSERT INTO KategZiffern VALUES (3061);
INSERT INTO KategZiffern VALUES (307);
INSERT INTO KategZiffern VALUES (3071);
INSERT INTO KategZiffern VALUES (308);
INSERT INTO KategZiffern VALUES (3081);
INSERT INTO KategZiffern VALUES (3082);
INSERT INTO KategZiffern VALUES (3083);
INSERT INTO KategZiffern VALUES (3084);
INSERT INTO KategZiffern VALUES (3085);
INSERT INTO KategZiffern VALUES (3086);
INSERT INTO KategZiffern VALUES (3087);
INSERT INTO KategZiffern VALUES (310);
INSERT INTO KategZiffern VALUES (311);
INSERT INTO KategZiffern VALUES (312);
INSERT INTO KategZiffern VALUES (314);
INSERT INTO KategZiffern VALUES (315);
INSERT INTO KategZiffern VALUES (318);
INSERT INTO KategZiffern VALUES (319);
INSERT INTO KategZiffern VALUES (321);
INSERT INTO KategZiffern VALUES (3211);

-- Figures of the Swiss VAT return, effective method, that accounts feed. The totals (200, 289,
-- 299, 399, 479, 500, 510) are computed by the statement. Figures 300, 310, 340, 380 and their
-- tax figures 3005, 3105, 3405 hold turnover at the rates valid until 31.12.2023.
INSERT INTO Kennziffern VALUES ('205');
INSERT INTO Kennziffern VALUES ('220');
INSERT INTO Kennziffern VALUES ('221');
INSERT INTO Kennziffern VALUES ('225');
INSERT INTO Kennziffern VALUES ('230');
INSERT INTO Kennziffern VALUES ('235');
INSERT INTO Kennziffern VALUES ('280');
INSERT INTO Kennziffern VALUES ('300');
INSERT INTO Kennziffern VALUES ('301');
INSERT INTO Kennziffern VALUES ('310');
INSERT INTO Kennziffern VALUES ('311');
INSERT INTO Kennziffern VALUES ('340');
INSERT INTO Kennziffern VALUES ('341');
INSERT INTO Kennziffern VALUES ('380');
INSERT INTO Kennziffern VALUES ('381');
INSERT INTO Kennziffern VALUES ('3005');
INSERT INTO Kennziffern VALUES ('3015');
INSERT INTO Kennziffern VALUES ('3105');
INSERT INTO Kennziffern VALUES ('3115');
INSERT INTO Kennziffern VALUES ('3405');
INSERT INTO Kennziffern VALUES ('3415');
INSERT INTO Kennziffern VALUES ('3815');
INSERT INTO Kennziffern VALUES ('400');
INSERT INTO Kennziffern VALUES ('405');
INSERT INTO Kennziffern VALUES ('410');
INSERT INTO Kennziffern VALUES ('415');
INSERT INTO Kennziffern VALUES ('420');
INSERT INTO Kennziffern VALUES ('900');
INSERT INTO Kennziffern VALUES ('910');

INSERT INTO KennziffernInfos VALUES ('205', 'Leistungen, für die nach Art. 22 MWSTG optiert wird', 'Umsatz');
INSERT INTO KennziffernInfos VALUES ('220', 'Von der Steuer befreite Leistungen (u.a. Exporte, Art. 23 MWSTG)', 'Abzüge');
INSERT INTO KennziffernInfos VALUES ('221', 'Leistungen im Ausland (Ort der Leistung im Ausland)', 'Abzüge');
INSERT INTO KennziffernInfos VALUES ('225', 'Übertragung im Meldeverfahren (Art. 38 MWSTG)', 'Abzüge');
INSERT INTO KennziffernInfos VALUES ('230', 'Von der Steuer ausgenommene Inlandleistungen (Art. 21 MWSTG)', 'Abzüge');
INSERT INTO KennziffernInfos VALUES ('235', 'Entgeltsminderungen wie Skonti, Rabatte und Verluste', 'Abzüge');
INSERT INTO KennziffernInfos VALUES ('280', 'Diverses (z.B. Wert des Bodens, Ankaufspreise bei Margenbesteuerung)', 'Abzüge');
INSERT INTO KennziffernInfos VALUES ('300', 'Leistungen zum Normalsatz 7.7 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('301', 'Leistungen zum Normalsatz 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('310', 'Leistungen zum reduzierten Satz 2.5 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('311', 'Leistungen zum reduzierten Satz 2.6 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('340', 'Beherbergungsleistungen zum Sondersatz 3.7 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('341', 'Beherbergungsleistungen zum Sondersatz 3.8 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('380', 'Bezugsteuer 7.7 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('381', 'Bezugsteuer 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3005', 'Steuer zum Normalsatz 7.7 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3015', 'Steuer zum Normalsatz 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3105', 'Steuer zum reduzierten Satz 2.5 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3115', 'Steuer zum reduzierten Satz 2.6 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3405', 'Steuer zum Sondersatz Beherbergung 3.7 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3415', 'Steuer zum Sondersatz Beherbergung 3.8 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3815', 'Bezugsteuer 8.1 % (Steuer)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('400', 'Vorsteuer auf Material- und Dienstleistungsaufwand', 'Vorsteuer');
INSERT INTO KennziffernInfos VALUES ('405', 'Vorsteuer auf Investitionen und übrigem Betriebsaufwand', 'Vorsteuer');
INSERT INTO KennziffernInfos VALUES ('410', 'Einlageentsteuerung (Art. 32 MWSTG)', 'Vorsteuer');
INSERT INTO KennziffernInfos VALUES ('415', 'Vorsteuerkorrekturen: gemischte Verwendung, Eigenverbrauch', 'Vorsteuer');
INSERT INTO KennziffernInfos VALUES ('420', 'Vorsteuerkürzungen: Nicht-Entgelte wie Subventionen, Tourismusabgaben', 'Vorsteuer');
INSERT INTO KennziffernInfos VALUES ('900', 'Subventionen, durch Kurvereine eingenommene Tourismusabgaben u.ä.', 'Andere Mittelflüsse');
INSERT INTO KennziffernInfos VALUES ('910', 'Spenden, Dividenden, Schadenersatz u.ä.', 'Andere Mittelflüsse');

-- Figures of the saldo method that accounts feed; the statement computes the totals and the tax.
INSERT INTO Kennziffern2 VALUES ('220');
INSERT INTO Kennziffern2 VALUES ('221');
INSERT INTO Kennziffern2 VALUES ('225');
INSERT INTO Kennziffern2 VALUES ('230');
INSERT INTO Kennziffern2 VALUES ('235');
INSERT INTO Kennziffern2 VALUES ('280');
INSERT INTO Kennziffern2 VALUES ('321');
INSERT INTO Kennziffern2 VALUES ('331');
INSERT INTO Kennziffern2 VALUES ('381');
INSERT INTO Kennziffern2 VALUES ('470');
INSERT INTO Kennziffern2 VALUES ('471');
INSERT INTO Kennziffern2 VALUES ('900');
INSERT INTO Kennziffern2 VALUES ('910');

INSERT INTO KennziffernInfos2 VALUES ('220', 'Von der Steuer befreite Leistungen (u.a. Exporte, Art. 23 MWSTG)', 'Abzüge');
INSERT INTO KennziffernInfos2 VALUES ('221', 'Leistungen im Ausland (Ort der Leistung im Ausland)', 'Abzüge');
INSERT INTO KennziffernInfos2 VALUES ('225', 'Übertragung im Meldeverfahren (Art. 38 MWSTG)', 'Abzüge');
INSERT INTO KennziffernInfos2 VALUES ('230', 'Von der Steuer ausgenommene Inlandleistungen (Art. 21 MWSTG)', 'Abzüge');
INSERT INTO KennziffernInfos2 VALUES ('235', 'Entgeltsminderungen wie Skonti, Rabatte und Verluste', 'Abzüge');
INSERT INTO KennziffernInfos2 VALUES ('280', 'Diverses (z.B. Wert des Bodens, Ankaufspreise bei Margenbesteuerung)', 'Abzüge');
INSERT INTO KennziffernInfos2 VALUES ('321', 'Leistungen zum 1. bewilligten Saldosteuersatz', 'Steuerberechnung');
INSERT INTO KennziffernInfos2 VALUES ('331', 'Leistungen zum 2. bewilligten Saldosteuersatz', 'Steuerberechnung');
INSERT INTO KennziffernInfos2 VALUES ('381', 'Bezugsteuer 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos2 VALUES ('470', 'Steueranrechnung gemäss Formular 1050 (Saldosteuersatz)', 'Steueranrechnung');
INSERT INTO KennziffernInfos2 VALUES ('471', 'Steueranrechnung gemäss Formular 1055 (fiktive Vorsteuer, Margenbesteuerung)', 'Steueranrechnung');
INSERT INTO KennziffernInfos2 VALUES ('900', 'Subventionen, durch Kurvereine eingenommene Tourismusabgaben u.ä.', 'Andere Mittelflüsse');
INSERT INTO KennziffernInfos2 VALUES ('910', 'Spenden, Dividenden, Schadenersatz u.ä.', 'Andere Mittelflüsse');

-- Default dunning letters of levels 1 to 3; a new bookkeeping copies them into its settings.
INSERT INTO MTexte (Mahntext1, Mahntext2, Mahntext3) VALUES (
'Sehr geehrte Damen und Herren

Bei der Durchsicht unserer Buchhaltung haben wir festgestellt, dass die unten aufgeführten Rechnungen noch offen sind. Sicher handelt es sich um ein Versehen.

Wir bitten Sie, den ausstehenden Betrag innert 10 Tagen zu überweisen. Sollte sich Ihre Zahlung mit diesem Schreiben gekreuzt haben, betrachten Sie diese Erinnerung bitte als gegenstandslos.

Freundliche Grüsse',
'Sehr geehrte Damen und Herren

Leider konnten wir trotz unserer Zahlungserinnerung noch keinen Zahlungseingang für die unten aufgeführten Rechnungen feststellen.

Wir bitten Sie, den ausstehenden Betrag zuzüglich Mahngebühr innert 10 Tagen zu begleichen. Sollten Sie Einwände gegen die Forderung haben, setzen Sie sich bitte umgehend mit uns in Verbindung.

Freundliche Grüsse',
'Sehr geehrte Damen und Herren

Trotz zweimaliger Mahnung sind die unten aufgeführten Rechnungen noch immer nicht bezahlt.

Wir fordern Sie letztmals auf, den ausstehenden Betrag zuzüglich Mahngebühren und Verzugszins innert 10 Tagen zu bezahlen. Nach Ablauf dieser Frist leiten wir ohne weitere Mitteilung die Betreibung ein.

Freundliche Grüsse');

-- ISO 20022 status reason codes of payment status reports (pain.002).
INSERT INTO StatusCodes VALUES ('AC01', 'Kontonummer ungültig oder fehlerhaft');
INSERT INTO StatusCodes VALUES ('AC02', 'Kontonummer des Zahlungspflichtigen ungültig');
INSERT INTO StatusCodes VALUES ('AC03', 'Kontonummer des Zahlungsempfängers ungültig');
INSERT INTO StatusCodes VALUES ('AC04', 'Konto aufgelöst');
INSERT INTO StatusCodes VALUES ('AC06', 'Konto gesperrt');
INSERT INTO StatusCodes VALUES ('AC13', 'Kontotyp des Zahlungspflichtigen ungültig');
INSERT INTO StatusCodes VALUES ('AG01', 'Transaktion für dieses Konto nicht erlaubt');
INSERT INTO StatusCodes VALUES ('AG02', 'Ungültiger Bankgeschäftscode oder ungültiges Dateiformat');
INSERT INTO StatusCodes VALUES ('AGNT', 'Beteiligtes Finanzinstitut fehlerhaft');
INSERT INTO StatusCodes VALUES ('AM01', 'Betrag ist null');
INSERT INTO StatusCodes VALUES ('AM02', 'Betrag übersteigt den erlaubten Höchstbetrag');
INSERT INTO StatusCodes VALUES ('AM03', 'Währung nicht erlaubt');
INSERT INTO StatusCodes VALUES ('AM04', 'Ungenügende Deckung');
INSERT INTO StatusCodes VALUES ('AM05', 'Doppelte Zahlung');
INSERT INTO StatusCodes VALUES ('AM06', 'Betrag unter dem vereinbarten Mindestbetrag');
INSERT INTO StatusCodes VALUES ('AM07', 'Betrag durch Behörden gesperrt');
INSERT INTO StatusCodes VALUES ('AM09', 'Betrag entspricht nicht dem vereinbarten Betrag');
INSERT INTO StatusCodes VALUES ('AM10', 'Kontrollsumme ungültig');
INSERT INTO StatusCodes VALUES ('AM12', 'Betrag ungültig');
INSERT INTO StatusCodes VALUES ('AM21', 'Limite überschritten');
INSERT INTO StatusCodes VALUES ('BE01', 'Name des Kunden stimmt nicht mit dem Konto überein');
INSERT INTO StatusCodes VALUES ('BE04', 'Adresse des Zahlungsempfängers fehlt oder ist falsch');
INSERT INTO StatusCodes VALUES ('BE05', 'Auftraggeber nicht erkannt');
INSERT INTO StatusCodes VALUES ('BE06', 'Kunde der Bank nicht bekannt');
INSERT INTO StatusCodes VALUES ('BE07', 'Adresse des Zahlungspflichtigen fehlt oder ist falsch');
INSERT INTO StatusCodes VALUES ('CH03', 'Ausführungsdatum zu weit in der Zukunft');
INSERT INTO StatusCodes VALUES ('CH04', 'Ausführungsdatum zu weit in der Vergangenheit');
INSERT INTO StatusCodes VALUES ('CH07', 'Element nicht für alle Transaktionen gültig');
INSERT INTO StatusCodes VALUES ('CH09', 'Mandatsänderung nicht erlaubt');
INSERT INTO StatusCodes VALUES ('CH11', 'Gläubiger-Identifikation falsch');
INSERT INTO StatusCodes VALUES ('CH16', 'Inhalt formal falsch');
INSERT INTO StatusCodes VALUES ('CH17', 'Element nicht zugelassen');
INSERT INTO StatusCodes VALUES ('CH20', 'Zu viele Dezimalstellen für die Währung');
INSERT INTO StatusCodes VALUES ('CH21', 'Pflichtelement fehlt');
INSERT INTO StatusCodes VALUES ('CNOR', 'Bank des Zahlungsempfängers nicht erreichbar');
INSERT INTO StatusCodes VALUES ('CURR', 'Falsche Währung');
INSERT INTO StatusCodes VALUES ('CUST', 'Auf Wunsch des Auftraggebers storniert');
INSERT INTO StatusCodes VALUES ('DNOR', 'Bank des Zahlungspflichtigen nicht erreichbar');
INSERT INTO StatusCodes VALUES ('DS02', 'Auftrag storniert');
INSERT INTO StatusCodes VALUES ('DT01', 'Ungültiges Datum');
INSERT INTO StatusCodes VALUES ('DU01', 'Nachrichten-Identifikation nicht eindeutig');
INSERT INTO StatusCodes VALUES ('DU02', 'Zahlungsinformation nicht eindeutig');
INSERT INTO StatusCodes VALUES ('DU04', 'End-to-End-Identifikation nicht eindeutig');
INSERT INTO StatusCodes VALUES ('DU05', 'Instruktions-Identifikation nicht eindeutig');
INSERT INTO StatusCodes VALUES ('DUPL', 'Doppelte Zahlung');
INSERT INTO StatusCodes VALUES ('ED05', 'Abrechnung fehlgeschlagen');
INSERT INTO StatusCodes VALUES ('FF01', 'Dateiformat oder Nachrichtentyp ungültig');
INSERT INTO StatusCodes VALUES ('FF02', 'Syntaxfehler');
INSERT INTO StatusCodes VALUES ('FOCR', 'Rückforderung nach Stornoanfrage');
INSERT INTO StatusCodes VALUES ('MD01', 'Kein Mandat vorhanden');
INSERT INTO StatusCodes VALUES ('MS02', 'Nicht angegebener Grund des Kunden');
INSERT INTO StatusCodes VALUES ('MS03', 'Nicht angegebener Grund der Bank');
INSERT INTO StatusCodes VALUES ('NARR', 'Grund im Freitext angegeben');
INSERT INTO StatusCodes VALUES ('RC01', 'BIC ungültig');
INSERT INTO StatusCodes VALUES ('RC07', 'BIC der Bank des Zahlungsempfängers ungültig');
INSERT INTO StatusCodes VALUES ('RF01', 'Transaktionsreferenz nicht eindeutig');
INSERT INTO StatusCodes VALUES ('RR01', 'Angaben zum Zahlungspflichtigen fehlen (regulatorisch)');
INSERT INTO StatusCodes VALUES ('RR02', 'Name oder Adresse des Zahlungspflichtigen fehlt (regulatorisch)');
INSERT INTO StatusCodes VALUES ('RR03', 'Name oder Adresse des Zahlungsempfängers fehlt (regulatorisch)');
INSERT INTO StatusCodes VALUES ('RR04', 'Regulatorische Gründe');
INSERT INTO StatusCodes VALUES ('SL01', 'Dienstleistung der Bank des Zahlungspflichtigen');
INSERT INTO StatusCodes VALUES ('TM01', 'Annahmeschluss überschritten');

-- The one-row result tables, edited in place by the VAT statements. (BWA_REPORT is private to
-- each connection: the business evaluation writes its own row.)
INSERT INTO Kennziffern_Wert DEFAULT VALUES;
INSERT INTO Kennziffern_Wert2 DEFAULT VALUES;
