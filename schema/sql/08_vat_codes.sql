-- VAT codes of the Swiss SME chart at the rates valid since 1 January 2024: normal rate 8.1 %,
-- reduced rate 2.6 %, special rate for accommodation 3.8 %. Codes without "N" split a gross
-- amount, codes ending in "N" add the tax to a net amount. U: output tax, VM: input tax on
-- material, goods and services, VI: input tax on investments and other operating expense,
-- BZ: acquisition tax on services from abroad (input and output tax), SK: cash discounts,
-- which correct input tax (discounts received) or output tax (discounts granted).

INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('U81', 'Umsatzsteuer Normalsatz 8.1 % (inkl.)', 8.1, 0, 'e', 2200, 'Geschuldete MWST Normalsatz', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('U81N', 'Umsatzsteuer Normalsatz 8.1 % (exkl.)', 8.1, 0, 'e', 2200, 'Geschuldete MWST Normalsatz', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('U26', 'Umsatzsteuer reduzierter Satz 2.6 % (inkl.)', 2.6, 0, 'e', 2201, 'Geschuldete MWST reduzierter Satz', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('U26N', 'Umsatzsteuer reduzierter Satz 2.6 % (exkl.)', 2.6, 0, 'e', 2201, 'Geschuldete MWST reduzierter Satz', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('U38', 'Umsatzsteuer Sondersatz Beherbergung 3.8 % (inkl.)', 3.8, 0, 'e', 2202, 'Geschuldete MWST Sondersatz Beherbergung', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('U38N', 'Umsatzsteuer Sondersatz Beherbergung 3.8 % (exkl.)', 3.8, 0, 'e', 2202, 'Geschuldete MWST Sondersatz Beherbergung', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VM81', 'Vorsteuer Material, Waren, Dienstleistungen 8.1 % (inkl.)', 8.1, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 0, 'e', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VM81N', 'Vorsteuer Material, Waren, Dienstleistungen 8.1 % (exkl.)', 8.1, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 0, 'e', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VM26', 'Vorsteuer Material, Waren, Dienstleistungen 2.6 % (inkl.)', 2.6, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 0, 'e', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VM26N', 'Vorsteuer Material, Waren, Dienstleistungen 2.6 % (exkl.)', 2.6, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 0, 'e', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VM38', 'Vorsteuer Material, Waren, Dienstleistungen 3.8 % (inkl.)', 3.8, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 0, 'e', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VM38N', 'Vorsteuer Material, Waren, Dienstleistungen 3.8 % (exkl.)', 3.8, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 0, 'e', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VI81', 'Vorsteuer Investitionen, übriger Betriebsaufwand 8.1 % (inkl.)', 8.1, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 0, 'e', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VI81N', 'Vorsteuer Investitionen, übriger Betriebsaufwand 8.1 % (exkl.)', 8.1, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 0, 'e', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VI26', 'Vorsteuer Investitionen, übriger Betriebsaufwand 2.6 % (inkl.)', 2.6, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 0, 'e', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VI26N', 'Vorsteuer Investitionen, übriger Betriebsaufwand 2.6 % (exkl.)', 2.6, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 0, 'e', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VI38', 'Vorsteuer Investitionen, übriger Betriebsaufwand 3.8 % (inkl.)', 3.8, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 0, 'e', 0, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('VI38N', 'Vorsteuer Investitionen, übriger Betriebsaufwand 3.8 % (exkl.)', 3.8, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 0, 'e', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('BZ81', 'Bezugsteuer auf Leistungen aus dem Ausland 8.1 %', 8.1, 1171, 'Vorsteuer MWST Investitionen, übriger Betriebsaufwand', 2203, 'Geschuldete Bezugsteuer', 1, 0);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('SK81', 'Skonto Normalsatz 8.1 % (Korrektur Vor- und Umsatzsteuer)', 8.1, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 2200, 'Geschuldete MWST Normalsatz', 0, 1);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('SK26', 'Skonto reduzierter Satz 2.6 % (Korrektur Vor- und Umsatzsteuer)', 2.6, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 2201, 'Geschuldete MWST reduzierter Satz', 0, 1);
INSERT INTO Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto, Skonto)
    VALUES ('SK38', 'Skonto Sondersatz Beherbergung 3.8 % (Korrektur Vor- und Umsatzsteuer)', 3.8, 1170, 'Vorsteuer MWST Material, Waren, Dienstleistungen, Energie', 2202, 'Geschuldete MWST Sondersatz Beherbergung', 0, 1);
