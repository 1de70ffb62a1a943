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

-- The VAT return as it stands since 2024: supplies at the rates valid from 2024 on 303, 313, 343
-- and acquisition tax on 383, at the 2018-2023 rates on 302, 312, 342, 382; the tax of figure n is
-- figure n * 10 + 5 (3035 is the tax of 303). The catalogues and the chart template follow it.
DELETE FROM Kennziffern;
INSERT INTO Kennziffern VALUES ('205');
INSERT INTO Kennziffern VALUES ('220');
INSERT INTO Kennziffern VALUES ('221');
INSERT INTO Kennziffern VALUES ('225');
INSERT INTO Kennziffern VALUES ('230');
INSERT INTO Kennziffern VALUES ('235');
INSERT INTO Kennziffern VALUES ('280');
INSERT INTO Kennziffern VALUES ('302');
INSERT INTO Kennziffern VALUES ('303');
INSERT INTO Kennziffern VALUES ('312');
INSERT INTO Kennziffern VALUES ('313');
INSERT INTO Kennziffern VALUES ('342');
INSERT INTO Kennziffern VALUES ('343');
INSERT INTO Kennziffern VALUES ('382');
INSERT INTO Kennziffern VALUES ('383');
INSERT INTO Kennziffern VALUES ('3025');
INSERT INTO Kennziffern VALUES ('3035');
INSERT INTO Kennziffern VALUES ('3125');
INSERT INTO Kennziffern VALUES ('3135');
INSERT INTO Kennziffern VALUES ('3425');
INSERT INTO Kennziffern VALUES ('3435');
INSERT INTO Kennziffern VALUES ('3825');
INSERT INTO Kennziffern VALUES ('3835');
INSERT INTO Kennziffern VALUES ('400');
INSERT INTO Kennziffern VALUES ('405');
INSERT INTO Kennziffern VALUES ('410');
INSERT INTO Kennziffern VALUES ('415');
INSERT INTO Kennziffern VALUES ('420');
INSERT INTO Kennziffern VALUES ('900');
INSERT INTO Kennziffern VALUES ('910');

DELETE FROM KennziffernInfos WHERE Gruppe = 'Steuerberechnung';
INSERT INTO KennziffernInfos VALUES ('302', 'Leistungen zum Normalsatz 7.7 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('303', 'Leistungen zum Normalsatz 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('312', 'Leistungen zum reduzierten Satz 2.5 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('313', 'Leistungen zum reduzierten Satz 2.6 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('342', 'Beherbergungsleistungen zum Sondersatz 3.7 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('343', 'Beherbergungsleistungen zum Sondersatz 3.8 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('382', 'Bezugsteuer 7.7 % (bis 31.12.2023)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('383', 'Bezugsteuer 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3025', 'Steuer zum Normalsatz 7.7 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3035', 'Steuer zum Normalsatz 8.1 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3125', 'Steuer zum reduzierten Satz 2.5 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3135', 'Steuer zum reduzierten Satz 2.6 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3425', 'Steuer zum Sondersatz Beherbergung 3.7 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3435', 'Steuer zum Sondersatz Beherbergung 3.8 %', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3825', 'Bezugsteuer 7.7 % (Steuer)', 'Steuerberechnung');
INSERT INTO KennziffernInfos VALUES ('3835', 'Bezugsteuer 8.1 % (Steuer)', 'Steuerberechnung');

DELETE FROM Kennziffern2 WHERE Kennziffer = '381';
INSERT INTO Kennziffern2 VALUES ('383');
UPDATE KennziffernInfos2 SET Kennzahl = '383', Bezeichnung = 'Bezugsteuer zum Normalsatz' WHERE Kennzahl = '381';

UPDATE KR_EFIRMA SET Kennzahl = '303' WHERE Kennzahl = '301';
UPDATE KR_EFIRMA SET Kennzahl = '313' WHERE Kennzahl = '311';
UPDATE KR_EFIRMA SET Kennzahl = '343' WHERE Kennzahl = '341';
UPDATE KR_EFIRMA SET Kennzahl = '3035' WHERE Kennzahl = '3015';
UPDATE KR_EFIRMA SET Kennzahl = '3135' WHERE Kennzahl = '3115';
UPDATE KR_EFIRMA SET Kennzahl = '3435' WHERE Kennzahl = '3415';
UPDATE KR_EFIRMA SET Kennzahl = '3835' WHERE Kennzahl = '3815';

-- The results of the two statements are rows of the connection that computes them, so two users
-- computing different periods at once each print their own.
DROP TABLE Kennziffern_Wert;
CREATE GLOBAL TEMPORARY TABLE Kennziffern_Wert (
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
    Ziffer302   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer303   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer312   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer313   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer342   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer343   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer382   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer383   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer399   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3025  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3035  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3125  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3135  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3425  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3435  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3825  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3835  NUMERIC(18,2) DEFAULT 0 NOT NULL,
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
) ON COMMIT PRESERVE ROWS;

-- The saldo rates of the run and the normal rate of its acquisition tax print beside their lines.
DROP TABLE Kennziffern_Wert2;
CREATE GLOBAL TEMPORARY TABLE Kennziffern_Wert2 (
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
    Ziffer383   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3215  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3315  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer3835  NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer399   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer470   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer471   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer479   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer500   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer510   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer900   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Ziffer910   NUMERIC(18,2) DEFAULT 0 NOT NULL,
    Satz1       NUMERIC(18,4) DEFAULT 0 NOT NULL,
    Satz2       NUMERIC(18,4) DEFAULT 0 NOT NULL,
    SatzBezug   NUMERIC(18,4) DEFAULT 0 NOT NULL
) ON COMMIT PRESERVE ROWS;
