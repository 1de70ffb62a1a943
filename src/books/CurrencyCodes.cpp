/*
 * Builds the currency list on the first call from one space-separated string, and returns that
 * same list to every caller afterwards.
 */
#include "books/CurrencyCodes.h"

namespace books {

const QStringList& CurrencyCodes()
{
    // A function-local static set by a lambda is initialised once, on the first call. The language
    // makes that initialisation thread-safe.
    static const QStringList codes = [] {
        QStringList list = QStringLiteral(
            "ADF ADP AED AFA ALL ANG AON ARS ATS AUD AWG BBD BDT BEF BGL BHD BIF BMD BND BOB BRL BSD BTN BWP "
            "BZD CAD CHF CLP CNY COP CRC CUP CVE CYP CZK DEM DJF DKK DOP DZD ECS EEK EGP ESP ETB EUR FIM FJD "
            "FKP FRF GBP GHC GIP GMD GNF GRD GTQ GYD HKD HNL HRK HTG HUF IDR IEP ILS INR IQD IRR ISK ITL JMD "
            "JOD JPY KES KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LTL LUF LVL LYD MAD MGF MMK MNT MOP "
            "MRO MTL MUR MVR MWK MXN MYR MZN NAD NGN NIO NLG NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PTE PYG "
            "QAR ROL RUB SAR SBD SCR SDD SDP SEK SGD SHP SIT SKK SLL SOS SRG STD SVC SYP SZL THB TND TOP TRL "
            "TTD TWD TZS UAH UGS USD UYP VEB VND VUV WST XAF XAG XAU XCD XEU XOF XPD XPF XPT YUN ZAR ZMK ZWD")
                                .split(QLatin1Char(' '));
        // Four empty strings follow the 168 codes, so the list has 172 entries in all.
        for (int i = 0; i < 4; ++i)
            list << QString();
        return list;
    }();
    return codes;
}

}  // namespace books
