/*
 * Parses an ESR inpayment file of record type 3 or 4 into credits and total records, checking each
 * field as it goes and stopping at the first fault. readEsrFile picks the field layout by type and
 * runs one Reader over the whole content. Reader walks the bytes with a single position and treats
 * a record that starts with '9' as a total and any other record as a credit. Credits gather in a
 * group until a total closes it; the group is then checked against that total and moved into the
 * file. Every fault is thrown as Fault with its line or record number and caught in readEsrFile,
 * so a caller gets either a whole file or one fault.
 */
#include "partners/payments/EsrFileReader.h"

#include "partners/items/PaymentReferenceChecks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace partners::payments {

namespace {

// Where the fields of a record type lie (1-based positions, widths).
struct Field {
    int position;
    int width;
};

struct Layout {
    int creditLength;
    Field code, participant, reference, amount, creditDate;
    int creditDateYearDigits;
    Field totalAmount, totalCount, totalDate;
    int totalDateYearDigits;
    std::optional<Field> currency;
    Field charges;
    int totalLength;
    char creditReversal[2][4];  // transaction codes of reversals ("" = by the third character)
    char reversalMark;          // third character of a reversal code or total
};

// Type 3 has credits of 100 characters with six-digit YYMMDD dates, and the codes "005" and "105"
// mark credit reversals. Its totals are 87 characters long, or 63 without a date. A reversal total
// has '5' as its third character, and there is no currency field.
const Layout kType3{100, {1, 3}, {4, 9}, {13, 27}, {40, 10}, {72, 6}, 2,
                    {40, 12}, {52, 12}, {64, 6}, 2, std::nullopt, {70, 9}, 87,
                    {"005", "105"}, '5'};
// Type 4 has credits of 134 characters with eight-digit dates. It has no reversal codes, so a
// credit is a reversal when its third character is '2', as totals are. Its totals are 91
// characters long, or 69 without a date, and carry a three-character currency.
const Layout kType4{134, {1, 3}, {7, 9}, {16, 27}, {46, 12}, {109, 8}, 4,
                    {46, 12}, {58, 12}, {70, 8}, 4, Field{78, 3}, {81, 11}, 91,
                    {"", ""}, '2'};

// Carries a fault out of the nested reader calls up to readEsrFile, which returns the EsrFault it
// holds.
class Fault {
public:
    Fault(int line, QString reason) : fault{line, std::move(reason)} {}
    EsrFault fault;
};

// A field as a message shows it: line ends and other control characters as "?".
QString shown(QByteArrayView text)
{
    // Latin-1 maps each byte to one character, so the shown value has as many characters as the
    // field has bytes.
    QString value = QString::fromLatin1(text);
    for (QChar& c : value)
        if (c.unicode() < 0x20)
            c = QLatin1Char('?');
    return value;
}

// Only ASCII '0' to '9' pass. A sign, a blank or an empty text is refused, so a blank-padded
// number field is a fault.
bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

class Reader {
public:
    Reader(const QByteArray& content, const Layout& layout, EsrSeparation separation)
        : data_(content), layout_(layout), lines_(separation == EsrSeparation::Lines)
    {
    }

    EsrFile read()
    {
        EsrFile file;
        std::vector<EsrCredit> group;
        // Room for as many credits as the file can hold, so neither list grows step by step.
        const auto capacity = static_cast<std::size_t>(data_.size() / layout_.creditLength + 1);
        group.reserve(capacity);
        file.credits.reserve(capacity);
        while (skipToRecord()) {
            ++record_;
            // Faults name the physical line in a line-separated file and the record's ordinal in a
            // fixed-length one.
            line_ = lines_ ? physicalLine_ : record_;
            if (data_[pos_] == '9') {
                EsrTotal total = readTotal();
                // checkGroup throws before the group is moved, so a group that does not match its
                // total never reaches file.credits.
                checkGroup(group, total);
                file.credits.insert(file.credits.end(), std::make_move_iterator(group.begin()),
                                    std::make_move_iterator(group.end()));
                file.totals.push_back(total);
                group.clear();
            } else {
                group.push_back(readCredit());
            }
        }
        // Credits after the last total are refused, and so is a file with no total at all,
        // including an empty file. line_ is still 0 when no record was read, hence the minimum of
        // 1.
        if (!group.empty() || file.totals.empty())
            throw Fault(std::max(line_, 1), QStringLiteral("der Totalrecord fehlt."));
        return file;
    }

private:
    // Skips what stands between records; false at the end of the file.
    bool skipToRecord()
    {
        while (pos_ < data_.size()) {
            const char c = data_[pos_];
            // A fixed-length file does not skip line ends between records. A CR or LF there begins
            // a record unless only end bytes follow it.
            if (c == ' ' || (lines_ && (c == '\r' || c == '\n'))) {
                // Only '\n' counts a line, so CRLF counts once.
                if (c == '\n')
                    ++physicalLine_;
                ++pos_;
                continue;
            }
            // An end-of-file mark or line end after the last total is no record.
            if (atEndOfContent())
                return false;
            return true;
        }
        return false;
    }

    bool atEndOfContent() const
    {
        for (qsizetype p = pos_; p < data_.size(); ++p) {
            const char c = data_[p];
            // Blanks, line ends, NUL and 0x1A are all that may follow the last record.
            if (c != ' ' && c != '\r' && c != '\n' && c != '\0' && c != '\x1a')
                return false;
        }
        return true;
    }

    // The record's characters up to `length`, or the fault of a short record.
    QByteArrayView take(qsizetype length)
    {
        // The search for '\r' and then for '\n' works within a shrinking range, which leaves end
        // at the first line end of either kind. A record in a line-separated file therefore cannot
        // run past its line: a type 3 line of 98 characters gives "98 statt 100".
        qsizetype end = std::min(pos_ + length, data_.size());
        if (lines_) {
            for (const char lineEnd : {'\r', '\n'}) {
                const auto* at = static_cast<const char*>(std::memchr(data_.constData() + pos_, lineEnd, static_cast<std::size_t>(end - pos_)));
                if (at)
                    end = at - data_.constData();
            }
        }
        if (end - pos_ < length)
            throw Fault(line_, QStringLiteral("der Record ist zu kurz (%1 statt %2 Zeichen).").arg(end - pos_).arg(length));
        // At this point end - pos_ is at least length, and end never exceeds pos_ + length, so
        // pos_ lands just after the record.
        const QByteArrayView record(data_.constData() + pos_, length);
        pos_ = end;
        return record;
    }

    // Positions are 1-based as in the layouts. Reference {13, 27} of type 3 is bytes 12 to 38 of
    // the record, counted from 0.
    QByteArrayView field(QByteArrayView record, Field f) const { return record.sliced(f.position - 1, f.width); }

    QByteArrayView digits(QByteArrayView record, Field f, const char* name) const
    {
        const QByteArrayView value = field(record, f);
        if (!isDigits(value))
            throw Fault(line_, QStringLiteral("%1 \"%2\" ist keine Zahl.").arg(QString::fromLatin1(name), shown(value)));
        return value;
    }

    platform::Money amount(QByteArrayView record, Field f, const char* name) const
    {
        // The field holds only digits and is read as cents, so "0000012345" is 123.45.
        return platform::Money::fromCents(digits(record, f, name).toLongLong());
    }

    QDate date(QByteArrayView record, Field f, int yearDigits, const char* name) const
    {
        const QByteArrayView text = digits(record, f, name);
        // Two-digit years are read as 20YY, so "250314" gives 14.03.2025. QDate refuses dates such
        // as "250231", month 13 or day 0.
        const int year = text.first(yearDigits).toInt() + (yearDigits == 2 ? 2000 : 0);
        const QDate value(year, text.sliced(yearDigits, 2).toInt(), text.sliced(yearDigits + 2, 2).toInt());
        if (!value.isValid())
            throw Fault(line_, QStringLiteral("%1 \"%2\" ist kein gültiges Datum.")
                                   .arg(QString::fromLatin1(name), shown(text)));
        return value;
    }

    EsrCredit readCredit()
    {
        const QByteArrayView record = take(layout_.creditLength);
        EsrCredit credit;
        credit.line = line_;
        const QByteArrayView code = digits(record, layout_.code, "Transaktionscode");
        // A layout with reversal codes compares the whole code. A layout without them ("" in both)
        // looks only at the third character.
        credit.reversal = layout_.creditReversal[0][0]
                              ? (code == layout_.creditReversal[0] || code == layout_.creditReversal[1])
                              : code[2] == layout_.reversalMark;
        const QByteArrayView participant = digits(record, layout_.participant, "Teilnehmernummer");
        // The first credit sets the participant number for the whole file. Its bytes are kept so
        // that later fields can be compared as views without conversion. Totals are not compared
        // against it.
        if (participant_.isEmpty()) {
            participant_ = QString::fromLatin1(participant);
            participantBytes_ = participant.toByteArray();
        } else if (participant != QByteArrayView(participantBytes_)) {
            throw Fault(line_, QStringLiteral("die Teilnehmernummer %1 weicht von %2 ab.").arg(QString::fromLatin1(participant), participant_));
        }
        credit.participant = participant_;
        credit.reference = QString::fromLatin1(digits(record, layout_.reference, "Referenznummer"));
        if (!partners::esrReferenceValid(credit.reference))
            throw Fault(line_, QStringLiteral("die Prüfziffer der Referenznummer %1 ist falsch.").arg(credit.reference));
        credit.amount = amount(record, layout_.amount, "Betrag");
        // Reversals are stored negative, so the group's sum can match a reversal total, which
        // readTotal negates as well.
        if (credit.reversal)
            credit.amount = -credit.amount;
        credit.creditDate = date(record, layout_.creditDate, layout_.creditDateYearDigits, "Gutschriftsdatum");
        // The rest of a line is not part of the record.
        if (lines_)
            while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n')
                ++pos_;
        // In a fixed-length file take has already moved pos_ by exactly creditLength, onto the
        // next record.
        return credit;
    }

    EsrTotal readTotal()
    {
        // Without a date the record ends before it.
        const qsizetype dateAt = pos_ + layout_.totalDate.position - 1;
        // A total counts as dated when the byte where its date would start exists and is not a
        // blank, NUL or, in a line-separated file, a line end. An undated total is read only up to
        // its date position: 63 characters for type 3 and 69 for type 4.
        const bool dated = dateAt < data_.size() && data_[dateAt] != ' ' && data_[dateAt] != '\0'
                           && !(lines_ && (data_[dateAt] == '\r' || data_[dateAt] == '\n'));
        const QByteArrayView record = take(dated ? layout_.totalLength : layout_.totalDate.position - 1);
        EsrTotal total;
        total.line = line_;
        // For totals the third character decides reversal in both types, using reversalMark.
        total.reversal = record.size() > 2 && record[2] == layout_.reversalMark;
        total.amount = amount(record, layout_.totalAmount, "Totalbetrag");
        if (total.reversal)
            total.amount = -total.amount;
        total.count = digits(record, layout_.totalCount, "Anzahl Transaktionen").toInt();
        // Creation date, currency and charges are read only for a dated total; otherwise they keep
        // their defaults.
        if (dated) {
            total.created = date(record, layout_.totalDate, layout_.totalDateYearDigits, "Erstellungsdatum");
            if (layout_.currency)
                total.currency = QString::fromLatin1(field(record, *layout_.currency)).trimmed();
            total.charges = amount(record, layout_.charges, "Taxen");
        }
        return total;
    }

    void checkGroup(const std::vector<EsrCredit>& group, const EsrTotal& total) const
    {
        platform::Money sum;
        for (const EsrCredit& credit : group)
            sum += credit.amount;
        // The count is checked before the sum. Reversals count as transactions like any other
        // credit, and the sum is signed.
        if (static_cast<int>(group.size()) != total.count)
            throw Fault(total.line, QStringLiteral("der Totalrecord nennt %1 Transaktionen, gelesen wurden %2.")
                                        .arg(total.count)
                                        .arg(group.size()));
        if (sum != total.amount)
            throw Fault(total.line, QStringLiteral("der Totalrecord nennt den Betrag %1, die Gutschriften ergeben %2.")
                                        .arg(total.amount.toString(), sum.toString()));
    }

    // data_ refers to the caller's content, which must outlive the Reader. In readEsrFile it does,
    // because the Reader is a temporary.
    const QByteArray& data_;
    const Layout& layout_;
    const bool lines_;
    qsizetype pos_ = 0;
    // physicalLine_ starts at 1, counts '\n' and is reported only for line-separated files.
    // record_ counts records in both kinds of file.
    int physicalLine_ = 1;
    int record_ = 0;
    int line_ = 0;
    QString participant_;
    QByteArray participantBytes_;
};

}  // namespace

std::variant<EsrFile, EsrFault> readEsrFile(const QByteArray& content, EsrRecordType type, EsrSeparation separation)
{
    if (content.size() > kMaxEsrFileBytes)
        return EsrFault{0, QStringLiteral("die Datei ist grösser als %1 MB.").arg(kMaxEsrFileBytes / (1024 * 1024))};
    try {
        return Reader(content, type == EsrRecordType::Type3 ? kType3 : kType4, separation).read();
    } catch (const Fault& fault) {
        return fault.fault;
    }
}

}  // namespace partners::payments
