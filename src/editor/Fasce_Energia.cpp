/*
 * Reads and writes the time-band registers of energy meters inside client records of several
 * layouts: lists split by "|" or ";" and fixed-width text. Chiave and TracciatoDi choose the
 * layout, Leggi takes the previous and current values out of a record, and Scrivi puts current
 * values back at the positions Leggi reads them from. RigaStorico turns a record into a row of
 * fifteen columns instead. The functions share no state; a layout's positions are repeated in its
 * reader, its writer and RigaStorico, so they must change together.
 */
#include "editor/Fasce_Energia.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"

namespace fasce {

namespace {

// The nine band registers in the order the ";" list and the current fixed block keep them.
constexpr Registro PerGenere[] = {A1, A2, A3, R1, R2, R3, P1, P2, P3};
// The order of the previous fixed block: band by band.
constexpr Registro PerFascia[] = {A1, R1, P1, A2, R2, P2, A3, R3, P3};

// A fixed block of nine 10-character values from a 1-based position, read only when the record is
// longer than that position; a block cut short reads as blanks.
std::array<QString, 9> blocco(const QString &record, int posizione)
{
    std::array<QString, 9> v;
    if (record.size() <= posizione)
        return v;
    // Value i starts at posizione + 10 * i: from 215, the third one takes positions 235 to 244.
    const QString b = record.mid(posizione - 1, 90).leftJustified(90, ' ');
    for (int i = 0; i < 9; ++i)
        v[size_t(i)] = b.mid(i * 10, 10).trimmed();
    return v;
}

// Writes registers into consecutive fields of a list from `primo`.
void metti(QStringList &f, int primo, std::initializer_list<Registro> registri, const Valori &v)
{
    // The list is not checked here, so callers make sure beforehand that it reaches the last field
    // written.
    for (Registro r : registri)
        f[primo++] = v[size_t(r)];
}

// A previous value of the "|" layout: its decimals dropped, a number without its leading zeros.
QString senzaDecimali(const QString &valore)
{
    // "00123.75" is cut to "00123" and becomes 123; text that is no number comes back as cut.
    const QString intero = valore.section('.', 0, 0);
    bool ok = false;
    const double n = Fuzioni::ValoreNumerico(intero, &ok);
    return ok ? Fuzioni::NumeroInTesto(n) : intero;
}

// Reads consecutive fields of a list from `primo` into registers; at the first field the list lacks
// the reading stops there for good.
void prendi(const QStringList &f, int primo, std::initializer_list<Registro> registri, Valori &dove, Lette &l)
{
    int i = primo;
    for (Registro r : registri) {
        // A gap met by an earlier call stops this one too, so campoMancante keeps the first
        // missing field, counted from 0.
        if (!l.completo)
            return;
        if (i >= f.size()) {
            l.completo = false;
            l.campoMancante = i;
            return;
        }
        dove[size_t(r)] = f[i++];
    }
}

void leggiKroli(const QString &record, const QString &letturaPrecedente, const QString &lettura, Lette &l)
{
    const QStringList f = record.split('|');
    for (Registro r : {A1, A2, A3, AT})
        l.presenti[size_t(r)] = true;
    // The first band is not taken from the record: both its values come from the caller.
    l.precedenti[A1] = letturaPrecedente;
    prendi(f, 1, {A2, A3, AT}, l.precedenti, l);
    if (!l.completo)
        return;
    // Only previous values lose their decimals; the current ones stay as the record has them.
    for (Registro r : {A1, A2, A3, AT})
        l.precedenti[size_t(r)] = senzaDecimali(l.precedenti[size_t(r)]);
    l.correnti[A1] = lettura;
    prendi(f, 6, {A2, A3, AT}, l.correnti, l);
}

void leggiJeb(const QString &record, Lette &l)
{
    // Nine more separators let a record of 37 fields reach field 45, its production values reading
    // as blank. With 36 fields, field 45 is still missing and the reading is incomplete.
    const QStringList f = (record + QString(9, ';')).split(';');
    l.presenti.fill(true);
    prendi(f, 1, {A1, A2, A3, R1, R2, R3, P1, P2, P3}, l.precedenti, l);
    prendi(f, 19, {A1, A2, A3, R1, R2, R3, P1, P2, P3}, l.correnti, l);
    prendi(f, 28, {AT, RT, PT}, l.precedenti, l);
    prendi(f, 34, {AT, RT, PT}, l.correnti, l);
    prendi(f, 37, {Prod1, Prod2, Prod3}, l.precedenti, l);
    prendi(f, 43, {Prod1, Prod2, Prod3}, l.correnti, l);
    if (!l.completo)
        return;
    for (Valori *v : {&l.precedenti, &l.correnti}) {
        Valori &x = *v;
        x[ProdT].clear();
        // All three must be numeric, because Totale alone would add up just those that are: 10, 20
        // and "x" leave the total blank, not 30.
        if (Numerica(x[Prod1]) && Numerica(x[Prod2]) && Numerica(x[Prod3]))
            x[ProdT] = Totale(x[Prod1], x[Prod2], x[Prod3], false);
    }
    // Both words have ten letters, so the last ten characters match whatever stands before them.
    const QString tipo = f[0].right(10).toLower();
    l.produzione = tipo == "produzione" || tipo == "immissione";
}

void leggiBruk(const QString &record, Lette &l)
{
    for (Registro r : PerGenere)
        l.presenti[size_t(r)] = true;
    // The two blocks differ in order: the second value is R1 in the previous block and A2 in the
    // current one. A short record gives blanks and does not clear completo.
    const auto precedenti = blocco(record, 215);
    const auto correnti = blocco(record, 335);
    for (int i = 0; i < 9; ++i) {
        l.precedenti[size_t(PerFascia[i])] = precedenti[size_t(i)];
        l.correnti[size_t(PerGenere[i])] = correnti[size_t(i)];
    }
}

} // namespace

QString Chiave(const QString &enteNome, const QString &azienda)
{
    // Only the first part is upper-cased and only the second trimmed: "abc" and " XY " give
    // "ABC|XY". TracciatoDi compares the result exactly.
    return enteNome.toUpper() + '|' + azienda.trimmed();
}

Tracciato TracciatoDi(const QString &chiave)
{
    if (chiave == "DRASSEL|DRASSEL")
        return Tracciato::Drassel;
    if (chiave == "KROLI_2015|BRAMVOLDERISCO")
        return Tracciato::Kroli;
    if (chiave == "JEB|WUZ" || chiave == "JEB_2020|WUZ" || chiave == "JEB|ZAQ_METERS")
        return Tracciato::Jeb;
    if (chiave == "BRUK|MULVO")
        return Tracciato::Bruk;
    return Tracciato::Nessuno;
}

bool IsLetturaFasceKroli(const QString &record)
{
    if (!record.contains('|'))
        return false;
    const QStringList f = record.split('|');
    if (f.size() < 6)
        return false;
    // Only a blank field or exactly "0" means no band reading; "00" counts as one.
    return !f[4].trimmed().isEmpty() && f[4] != "0";
}

Lette Leggi(Tracciato t, const QString &record, const QString &letturaPrecedente, const QString &lettura)
{
    Lette l;
    switch (t) {
    case Tracciato::Kroli:
        leggiKroli(record, letturaPrecedente, lettura, l);
        break;
    case Tracciato::Jeb:
        leggiJeb(record, l);
        break;
    case Tracciato::Bruk:
        leggiBruk(record, l);
        break;
    // These give an empty result; Drassel records are read by LeggiDrassel.
    case Tracciato::Drassel:
    case Tracciato::Nessuno:
        break;
    }
    return l;
}

std::array<QString, 6> LeggiDrassel(const QString &record)
{
    std::array<QString, 6> v;
    // Any other length gives six blank values, since the positions hold only for a record of 178
    // characters.
    if (record.size() != 178)
        return v;
    const int posizioni[] = {56, 78, 100, 122, 144, 166};
    for (int i = 0; i < 6; ++i)
        v[size_t(i)] = record.mid(posizioni[i] - 1, 10).trimmed();
    return v;
}

std::optional<QStringList> RigaStorico(Tracciato t, const QString &record)
{
    QStringList riga;
    switch (t) {
    case Tracciato::Drassel:
        for (const QString &v : LeggiDrassel(record))
            riga << v;
        break;
    case Tracciato::Bruk:
        for (const QString &v : blocco(record, 335))
            riga << v;
        break;
    case Tracciato::Jeb: {
        const QStringList f = record.split(';');
        // These are fifteen fields, so no padding follows; value() gives a blank for a field the
        // record lacks.
        for (int i : {19, 20, 21, 22, 23, 24, 25, 26, 27, 34, 35, 36, 43, 44, 45})
            riga << f.value(i);
        break;
    }
    case Tracciato::Kroli:
    case Tracciato::Nessuno:
        return std::nullopt;
    }
    // Every row gets the same fifteen columns: six values are followed by nine blanks, nine by
    // six.
    while (riga.size() < 15)
        riga << QString();
    return riga;
}

Scritto Scrivi(Tracciato t, const QString &record, const Valori &correnti)
{
    Scritto s;
    auto manca = [&s](int campo) {
        // Fields count from 0, so the size of a short list is also its first missing field: 8
        // fields report field 8.
        s.errore = "il record non ha il campo " + QString::number(campo);
        return s;
    };
    switch (t) {
    case Tracciato::Kroli: {
        QStringList f = record.split('|');
        if (f.size() < 9)
            return manca(int(f.size()));
        metti(f, 6, {A2, A3, AT}, correnti);
        s.record = f.join('|').trimmed();
        break;
    }
    case Tracciato::Jeb: {
        QStringList f = record.split(';');
        if (f.size() < 37)
            return manca(int(f.size()));
        metti(f, 19, {A1, A2, A3, R1, R2, R3, P1, P2, P3}, correnti);
        metti(f, 34, {AT, RT, PT}, correnti);
        // With 37 or 38 fields there is no production part to write. Beyond that it must be whole,
        // up to the total in field 46, so 39 to 46 fields are refused.
        if (f.size() > 38) {
            if (f.size() < 47)
                return manca(int(f.size()));
            metti(f, 43, {Prod1, Prod2, Prod3, ProdT}, correnti);
        }
        s.record = f.join(';').trimmed();
        break;
    }
    case Tracciato::Bruk: {
        // The current block follows these 334 characters, at position 335 where leggiBruk reads
        // it, and in the same PerGenere order.
        s.record = Fuzioni::RiempiCampo(record.trimmed(), "SD", 334);
        for (Registro r : PerGenere)
            s.record += Fuzioni::RiempiCampo(correnti[size_t(r)], "SD", 10);
        break;
    }
    case Tracciato::Drassel:
    case Tracciato::Nessuno:
        s.record = record;
        break;
    }
    s.ok = true;
    return s;
}

QString ScriviValtrebulo(const QString &conservato, const QString &lettura, const QString &slot1)
{
    // "123.4" gives "123" and "400"; without a point the last six characters are the whole part
    // and the decimals are "000".
    const int punto = int(lettura.indexOf('.'));
    const QString intero = punto >= 0 ? lettura.left(punto) : lettura.right(6);
    const QString decimali = punto >= 0 ? (lettura.mid(punto + 1) + "000").left(3) : QStringLiteral("000");
    // The new part takes 6 + 1 + 3 + 2 = 12 characters after the first 55, so the kept text
    // resumes at offset 67. With 111 more the record has the 178 that LeggiDrassel requires, its
    // first value at position 56.
    return conservato.left(55) + Fuzioni::RiempiCampo(intero, "N", 6) + '.' + decimali +
           Fuzioni::RiempiCampo(slot1.left(5).trimmed(), "SD", 2) + conservato.mid(67, 111);
}

bool Numerica(const QString &valore)
{
    return Fuzioni::IsNumeric(valore);
}

double Quantita(const QString &valore)
{
    return Fuzioni::ValoreIniziale(valore.trimmed());
}

QString Totale(const QString &a, const QString &b, const QString &c, bool conPunto)
{
    bool qualcuna = false;
    double somma = 0;
    for (const QString &v : {a.trimmed(), b.trimmed(), c.trimmed()})
        if (Numerica(v)) {
            qualcuna = true;
            somma += Quantita(v);
        }
    // No numeric value at all gives an empty text, which stays distinct from a total of zero.
    if (!qualcuna)
        return {};
    QString testo = Fuzioni::NumeroInTesto(somma);
    if (conPunto)
        testo.replace(',', '.');
    return testo;
}

} // namespace fasce
