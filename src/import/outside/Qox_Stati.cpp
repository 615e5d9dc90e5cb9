/*
 * Turns the raw text of a QOX state file into typed values without touching the database. The file
 * name yields the municipality and work order, the header row is compared with a fixed table of
 * columns, and a row's cells are copied by position into a RigaQox whose state text is looked up
 * at once. Bad names, headers and ids come back as return values, leaving the wording of the
 * report to the caller.
 */
#include "import/outside/Qox_Stati.h"

#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Messaggi.h"

#include <QFileInfo>
#include <QHash>

namespace qox {

namespace {

const QHash<QString, StatoLettura> &tabellaStati()
{
    static const QHash<QString, StatoLettura> t = {
        {"Da Validare", {"LET", "51"}},
        {"Validato", {"SPE", ""}},
        {"Chiusa", {"LET", "52"}},
        {QStringLiteral("Realizzato dall'Impresa"), {"LET", "50"}},
        {QStringLiteral("Intervento Iniziato dall'Impresa"), {"CAR", ""}},
        {"Da rendicontare", {"SPE", "55"}},
        {"Annullata", {"SEL", "53"}},
        {"Bloccato", {"LET", "54"}},
    };
    return t;
}

const std::pair<int, const char *> Intestazioni[] = {
    {0, "id segnalazione"}, {1, "data segnalazione"}, {2, "stato"},          {3, "data inizio"},
    {4, "data fine"},       {5, "note intervento"},   {6, "abitato"},        {7, "prov."},
    {8, "codice zona"},     {9, "cliente"},           {27, "num. impianto"}, {51, "valvola/flessibile"},
};

} // namespace

StatoLettura StatoDaTesto(const QString &testo)
{
    // The match is exact, capitals and blanks included; a text that is not in the table gives two
    // empty codes.
    return tabellaStati().value(testo);
}

std::optional<qint64> RigaQox::Id() const
{
    bool ok = false;
    const qint64 v = id.toLongLong(&ok);
    // Eighteen digits always fit a qint64, whose maximum has nineteen. toLongLong also accepts a
    // sign, so it is the digit check that refuses "-5".
    if (id.isEmpty() || !ok || id.size() > 18 ||
        std::any_of(id.begin(), id.end(), [](QChar c) { return !c.isDigit() || c.unicode() > 127; }))
        return std::nullopt;
    return v;
}

RigaQox RigaDaCelle(const QStringList &celle)
{
    // QStringList::value answers an empty string past the end, so a short row gives empty fields
    // instead of an out-of-range access.
    const auto cella = [&celle](int c) { return celle.value(c); };
    const auto tagliata = [&cella](int c) { return Fuzioni::Trim(cella(c)); };
    RigaQox r;
    r.id = tagliata(0);
    r.contratto = tagliata(22);
    r.cellaPdr = tagliata(27);
    r.pdr = qint64(Fuzioni::ValoreIniziale(r.cellaPdr));
    r.testoStato = cella(2);
    r.codiceStato = tagliata(2).replace('\'', ' ').left(30);
    // "31.12.2024 08:30:00" gives the date "31/12/2024" here and the time "08:30:00" on the next
    // line.
    r.dataFine = cella(4).left(10).replace('.', '/');
    r.oraFine = cella(4).right(8);
    r.dataInizio = cella(3).left(10).replace('.', '/');
    r.oraInizio = cella(3).right(8);
    r.nota = tagliata(5).replace('\'', '^');
    r.lettura = tagliata(11);
    r.padre = tagliata(26);
    r.profilo = tagliata(46);
    r.matricolaNuova = tagliata(54);
    r.stato = StatoDaTesto(r.testoStato);
    return r;
}

bool IntestazioneConforme(const QStringList &intestazione)
{
    // The highest column a row reads has index 54, hence the minimum of 55.
    if (intestazione.size() < ColonneQox)
        return false;
    for (const auto &[colonna, testo] : Intestazioni)
        if (intestazione.value(colonna).toLower() != QLatin1String(testo))
            return false;
    return true;
}

NomeFile LeggiNomeFile(const QString &nome)
{
    // The pieces of the name without its extension, so that "40517_68.xls" names work order 68.
    const QStringList pezzi = QFileInfo(nome).completeBaseName().split('_');
    NomeFile n;
    if (!Fuzioni::IsNumeric(pezzi.value(0))) {
        n.errore = "  -  codice comune QOX non valido";
        return n;
    }
    if (pezzi.size() < 2 || !Fuzioni::IsIntero(pezzi.value(1))) {
        n.errore = "  -  numero lavorazione QOX non valida";
        return n;
    }
    // Pieces after the second are ignored, so "40517_68_bis.xls" still names work order 68.
    n.comune = pezzi.value(0);
    n.numero = pezzi.value(1);
    return n;
}

QString RigaRapporto(const QDateTime &quando, const QString &file, const QString &messaggio)
{
    return quando.toString("dd/MM/yyyy HH:mm:ss") + " File: " + file + messaggio + "\r\n";
}

QString ControllaFileQOX(const QString &percorso)
{
    QStringList righe;
    if (!importazione::LeggiRigheAnsi(percorso, righe)) {
        main_prg::MostraMessaggio("#", "Funzione: Controlla file QOX",
                                  "Errore [ file non leggibile: " + percorso + " ]");
        return {};
    }
    QString errate;
    // A line needs exactly 56 semicolons, and an empty line counts as one field. Numbering starts
    // at 1, so a mismatch in the first and third lines gives "1, 3, ".
    for (int i = 0; i < righe.size(); ++i)
        if (righe[i].split(';').size() != 57)
            errate += QString::number(i + 1) + ", ";
    return errate;
}

} // namespace qox
