/*
 * Turns a value into the text of one output field, choosing the treatment by the layout's format
 * code. FormattaCampo first looks the code up in the table of date and time patterns; a match
 * sends the value through LeggiDataOra and back out through conModello, while the other codes go
 * to padding. A value that cannot be written comes back with an ArrestoCampo, which the caller
 * must test before using the text. Dates already read are remembered per thread, so repeated
 * values skip the regular expressions.
 */
#include "export/records/Formato_Campo.h"

#include "shared/text/Fuzioni_Campi.h"

#include <QRegularExpression>
#include <array>

namespace esportazione {

namespace {

// Takes "7:05", "7.05" or "07:05:30"; missing seconds count as 0. "24:00" fits the expression but
// is no valid QTime, so it is refused. `ora` may be overwritten even when the result is false.
bool leggiOra(const QString &t, QTime &ora)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    ora = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return ora.isValid();
}

// "5/3/2024" is 5 March, day first. The expressions check only the shape; isValid refuses a day
// such as 31/2/2024.
bool leggiData(const QString &t, QDate &data)
{
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    if (auto m = dmy.match(t); m.hasMatch())
        data = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (auto n = ymd.match(t); n.hasMatch())
        data = QDate(n.captured(1).toInt(), n.captured(2).toInt(), n.captured(3).toInt());
    else
        return false;
    return data.isValid();
}

QString due(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Writes the date and time with a pattern of DD, MM, YYYY, YY, HH, NN, SS (and the separators).
QString conModello(const QString &modello, const DataOra &d)
{
    QString out;
    for (qsizetype i = 0; i < modello.size();) {
        const QStringView resto = QStringView(modello).mid(i);
        // YYYY must be tested before YY, or 2024 would come out as "2424". Anything that is not a
        // pattern group, such as "/" or ":", is copied as it stands.
        if (resto.startsWith(u"YYYY")) {
            out += QStringLiteral("%1").arg(d.data.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (resto.startsWith(u"YY")) {
            out += due(d.data.year() % 100);
            i += 2;
        } else if (resto.startsWith(u"MM")) {
            out += due(d.data.month());
            i += 2;
        } else if (resto.startsWith(u"DD")) {
            out += due(d.data.day());
            i += 2;
        } else if (resto.startsWith(u"HH")) {
            out += due(d.ora.hour());
            i += 2;
        } else if (resto.startsWith(u"NN")) {
            out += due(d.ora.minute());
            i += 2;
        } else if (resto.startsWith(u"SS")) {
            out += due(d.ora.second());
            i += 2;
        } else {
            out += modello[i];
            ++i;
        }
    }
    return out;
}

// The family of a code decides which of the reading's two own fields, data_lettura or ora_lettura,
// stops the export when it cannot be read.
enum class Gruppo { Data, Ora, Compatto };

struct CodiceData {
    const char16_t *codice;
    Gruppo gruppo;
    bool serveData; // the pattern writes a day, so a time alone cannot fill it
};

constexpr CodiceData codiciData[] = {
    {u"DD/MM/YYYY", Gruppo::Data, true}, {u"YYYY-MM-DD", Gruppo::Data, true},   {u"DD/MM/YY", Gruppo::Data, true},
    {u"HH:NN:SS", Gruppo::Ora, false},   {u"HH.NN.SS", Gruppo::Ora, false},     {u"HH:NN", Gruppo::Ora, false},
    {u"HH.NN", Gruppo::Ora, false},      {u"YYYYMMDD", Gruppo::Compatto, true}, {u"YYMMDD", Gruppo::Compatto, true},
    {u"DDMMYY", Gruppo::Compatto, true}, {u"DDMMYYYY", Gruppo::Compatto, true}, {u"HHNNSS", Gruppo::Compatto, false},
    {u"HHNN", Gruppo::Compatto, false},  {u"HH", Gruppo::Compatto, false},
};

const CodiceData *codiceData(const QString &codice)
{
    // The comparison is exact, so a code in lower case is not found here and is treated as a
    // padding code. The pointer leads into a constant table and stays valid.
    for (const CodiceData &c : codiciData)
        if (codice == QStringView(c.codice))
            return &c;
    return nullptr;
}

QString taglia(const QString &t, int n)
{
    // A negative length gives an empty text.
    return t.size() > n ? t.left(qMax(n, 0)) : t;
}

} // namespace

namespace {

bool leggiDataOra(const QString &testo, DataOra &esito)
{
    esito = {};
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return false;
    const qsizetype spazio = t.indexOf(' ');
    // With a space inside, both halves must read: "5/3/2024 7:05" passes and "5/3/2024 abc" fails,
    // though its date is already in `esito`. Callers that ignore the result must check the parts
    // themselves.
    if (spazio > 0) {
        esito.haData = leggiData(t.left(spazio), esito.data);
        esito.haOra = leggiOra(t.mid(spazio + 1).trimmed(), esito.ora);
        return esito.haData && esito.haOra;
    }
    if (leggiData(t, esito.data)) {
        esito.haData = true;
        // A date alone gets midnight as its time, but haOra stays false, so the two cases can be
        // told apart.
        esito.ora = QTime(0, 0);
        return true;
    }
    if (leggiOra(t, esito.ora)) {
        esito.haOra = true;
        return true;
    }
    return false;
}

// The last texts read: a reading's date and time are read by its layout, its rules and its photo
// names, and the readings of one day share them.
struct DataOraLetta {
    QString testo;
    DataOra esito;
    bool ok = false;
};

} // namespace

bool LeggiDataOra(const QString &testo, DataOra &esito)
{
    // Four entries replaced in turn. Being thread_local they need no lock, and failed readings are
    // kept too, so a bad text is not parsed again.
    thread_local std::array<DataOraLetta, 4> lette;
    thread_local size_t prossima = 0;
    for (const DataOraLetta &l : lette)
        if (!l.testo.isNull() && l.testo == testo) {
            esito = l.esito;
            return l.ok;
        }
    DataOraLetta &nuova = lette[prossima];
    prossima = (prossima + 1) % lette.size();
    nuova.ok = leggiDataOra(testo, nuova.esito);
    // A null text marks an unused entry, so a null input is stored as an empty one; otherwise its
    // entry would never be matched.
    nuova.testo = testo.isNull() ? QStringLiteral("") : testo;
    esito = nuova.esito;
    return nuova.ok;
}

bool CodiceDataOra(const QString &codice, bool *serveData)
{
    const CodiceData *c = codiceData(codice);
    // `serveData` is left untouched when the code is not a date or time code.
    if (c && serveData)
        *serveData = c->serveData;
    return c != nullptr;
}

CampoFormattato FormattaCampo(const QString &valore, const QString &codice, int n, const QString &nome)
{
    CampoFormattato r;
    if (const CodiceData *c = codiceData(codice)) {
        DataOra d;
        // A time alone cannot fill a pattern with a day, but a date alone can fill a time pattern:
        // "5/3/2024" under HH:NN gives "00:00".
        const bool letta = LeggiDataOra(valore, d) && (!c->serveData || d.haData);
        if (letta) {
            if (!d.haOra)
                d.ora = QTime(0, 0);
            r.testo = Fuzioni::RiempiCampo(conModello(codice, d), QStringLiteral("SD"), n);
        } else {
            // An unreadable or empty data_lettura under DD/MM/YYYY stops the export. The same text
            // in another column goes out as it is, cut to the field's length.
            const bool data = nome == QLatin1String("data_lettura"), ora = nome == QLatin1String("ora_lettura");
            if (c->gruppo == Gruppo::Data && data)
                r.arresto = ArrestoCampo::DataErrata;
            else if (c->gruppo == Gruppo::Ora && ora)
                r.arresto = ArrestoCampo::OraErrata;
            else if (c->gruppo == Gruppo::Compatto && (data || ora))
                r.arresto = ArrestoCampo::DataOraErrata;
            r.testo = valore;
        }
    } else if (codice == QLatin1String("N") || codice == QLatin1String("SD") || codice == QLatin1String("SS")) {
        r.testo = Fuzioni::RiempiCampo(valore, codice, n);
    } else if (codice == QLatin1String("NS")) {
        // A blank value is filled as text, so that it does not go through the numeric filling.
        r.testo =
            Fuzioni::RiempiCampo(valore, valore.trimmed().isEmpty() ? QStringLiteral("SD") : QStringLiteral("N"), n);
    } else if (codice == QLatin1String("N14SD")) {
        // Must come before the general case below, which takes a single digit as the inner width
        // and would read N14SD as width 1.
        r.testo = Fuzioni::RiempiCampo(Fuzioni::RiempiCampo(valore, QStringLiteral("N"), 14), QStringLiteral("SD"), n);
    } else if (codice.size() >= 4 && codice.startsWith('N') && codice[1].isDigit() &&
               codice.endsWith(QLatin1String("SD"))) {
        // The value is filled twice: N8SD in a field of 10 is first filled as a number to 8, then
        // as text to 10.
        const int d = codice[1].digitValue();
        r.testo = Fuzioni::RiempiCampo(Fuzioni::RiempiCampo(valore, QStringLiteral("N"), d), QStringLiteral("SD"), n);
    } else if (n == 0) {
        // Reached only by codes not handled above; a known code with length 0 gives an empty text
        // and no stop.
        r.arresto = ArrestoCampo::LunghezzaZero;
    } else if (nome == QLatin1String("extra")) {
        // Padded on the right here without RiempiCampo, so the leading blanks of a raw piece stay
        // and keep its alignment.
        r.testo = (valore + QString(n, ' ')).left(n);
    } else {
        r.testo = Fuzioni::RiempiCampo(valore, QStringLiteral("SD"), n);
    }
    r.testo = taglia(r.testo, n);
    return r;
}

QString TestoArrestoCampo(ArrestoCampo arresto, const QString &valore, const QString &nome)
{
    // The date and time messages quote the value, the zero-length one the field name. Nessuno
    // gives an empty text.
    switch (arresto) {
    case ArrestoCampo::DataErrata:
        return "Una data lettura appare scritta in questo modo [" + valore + "].\r\nLa spedizione viene interrotta";
    case ArrestoCampo::OraErrata:
        return "Una ora lettura appare scritta in questo modo [" + valore + "].\r\nLa spedizione viene interrotta";
    case ArrestoCampo::DataOraErrata:
        return "Una data o ora lettura appare scritta in questo modo [" + valore +
               "].\r\nLa spedizione viene interrotta";
    case ArrestoCampo::LunghezzaZero:
        return "Attenzione! Nei tracciati di uscita è stato trovato il campo " + nome +
               " a lunghezza zero. La spedizione viene interrotta, prego contattare l'assistenza";
    case ArrestoCampo::Nessuno:
        break;
    }
    return {};
}

} // namespace esportazione
