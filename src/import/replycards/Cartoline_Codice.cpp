/*
 * Carries a card from a decoder's raw output to the reading it names. UscitaComeContratto and
 * TestoDecodificato reduce the output to the bare text, AccettaCodice decides whether that text is
 * a card code, DividiCodice cuts it into fields and CercaLetturaCartolina queries the branch
 * database with them. The last step first asks DaCercare, so text that is not numeric does not
 * reach the query. The barcode functions at the end serve a separate reader and do not feed this
 * chain.
 */
#include "import/replycards/Cartoline_Codice.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QRegularExpression>

namespace cartoline {

namespace {

QString SenzaSpazi(const QString &testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo)
        if (c != ' ')
            r += c;
    return r;
}

// Accepts the characters 0 to 9 only, where QChar's own digit test would also take digits of other
// scripts. Empty text is not a number here.
bool SoloCifre(const QString &testo)
{
    if (testo.isEmpty())
        return false;
    for (const QChar c : testo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

const QString Marcatore = QStringLiteral("Decodificato:");

} // namespace

std::optional<QString> AccettaCodice(const QString &decodificato, const QString &azienda)
{
    const QString codice = SenzaSpazi(decodificato);
    if (!codice.startsWith(u"ZUX4") && !codice.startsWith(u"Z4"))
        return std::nullopt;
    // For "ZAQ_METERS" the text looked for is "ZAQ". It may stand anywhere in the code, not just
    // after the prefix.
    const QString sigla = azienda.toUpper().replace('_', ' ').left(3);
    if (!codice.contains(sigla))
        return std::nullopt;
    return codice;
}

CodiceCartolina DividiCodice(const QString &codice)
{
    CodiceCartolina c;
    c.codice = codice;
    // Z4 fields are counted from the front: two characters of prefix, three letters, four of work
    // order, six of sequence. "Z4GPS0123000045" plus ten digits gives "0123", which RiempiCampo
    // brings to six characters, and "000045"; the ten digits at the end are the customer code.
    if (codice.startsWith(u"Z4")) {
        c.lavorazione = Fuzioni::RiempiCampo(codice.mid(5, 4).trimmed(), "N", 6);
        c.sequenza = codice.mid(9, 6);
        c.codiceUtente = codice.right(10);
    } else {
        // A ZUX4 code is read from its end, so the length of what comes before does not matter: a
        // tail of "000123000045" gives work order 000123 and sequence 000045.
        c.sequenza = codice.right(6);
        c.lavorazione = codice.right(12).left(6);
    }
    return c;
}

bool DaCercare(const CodiceCartolina &c)
{
    const QString lav = c.lavorazione.trimmed(), seq = c.sequenza.trimmed();
    if (lav.size() != 6 || seq.size() != 6 || !SoloCifre(lav) || !SoloCifre(seq))
        return false;
    const QString utente = c.codiceUtente.trimmed();
    // A customer code of another length passes unchecked because CercaLetturaCartolina leaves it
    // out of the query.
    return utente.size() != 10 || SoloCifre(utente);
}

std::optional<LetturaCartolina> CercaLetturaCartolina(const CodiceCartolina &c)
{
    LetturaCartolina l;
    // A code that may not be looked up gives a result with trovata false, the same as no match;
    // nullopt is kept for a failed statement.
    if (!DaCercare(c))
        return l;
    QString sql = QStringLiteral("select * from letture where progressivo=? and sequenza=?");
    QVariantList valori{c.lavorazione.trimmed().toLongLong(), c.sequenza.trimmed().toLongLong()};
    if (c.codiceUtente.trimmed().size() == 10) {
        sql += QStringLiteral(" and codice_utente=?");
        valori << c.codiceUtente.trimmed().toLongLong();
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, QStringLiteral("ricerca lettura cartolina")))
        return std::nullopt;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        l.trovata = true;
        l.impianto = Fuzioni::TXT(rs["extra"]).mid(61, 3);
        l.codiceUtente = Fuzioni::TXT(rs["codice_utente"]);
    }
    return l;
}

std::optional<QString> TestoDecodificato(const QString &uscita)
{
    const int i = uscita.indexOf(Marcatore, 0, Qt::CaseInsensitive);
    if (uscita.isEmpty() || i < 0)
        return std::nullopt;
    // The extra 1 skips the separator after the marker, whatever character it is.
    QString testo = uscita.mid(i + Marcatore.size() + 1).trimmed();
    testo.remove(QStringLiteral("\r\n"));
    return testo;
}

QString UscitaComeContratto(const QString &uscita)
{
    if (uscita.isEmpty() || uscita.contains(Marcatore, Qt::CaseInsensitive))
        return uscita;
    // The blank is the character TestoDecodificato skips; without it the code would lose its first
    // letter.
    return Marcatore + ' ' + uscita;
}

QStringList ArgomentiLettoreBarcode(const QString &simbologia, const QString &immagine)
{
    QStringList a{"-q", "-D"};
    // zbar's own switches: only the chosen symbology is looked for.
    if (simbologia == u"Code128")
        a << "-Sdisable"
          << "-Scode128.enable";
    a << immagine;
    return a;
}

EsitoBarcode LeggiUscitaBarcode(const QString &uscita)
{
    EsitoBarcode e;
    if (uscita.isEmpty())
        return e;
    // Output "CODE-128:12345" gives the type "OK Trovato CODE-128" and the data "12345"; output
    // without a colon is shown as an error text.
    const QStringList pezzi = uscita.split(':');
    if (pezzi.size() >= 2) {
        e.tipo = "OK Trovato " + pezzi[0];
        e.dati = QString(pezzi[1]).remove(QStringLiteral("\r\n")).remove('\n');
    } else {
        e.tipo = "Errore " + pezzi[0];
    }
    return e;
}

QStringList DecodificatoreEsterno()
{
    const QString comando =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PERCORSI", "decodificatore_datamatrix", "");
    // Skipping empty parts makes an empty setting an empty list, which selects the in-process
    // decoder; otherwise it would hold one empty program name.
    return comando.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace cartoline
