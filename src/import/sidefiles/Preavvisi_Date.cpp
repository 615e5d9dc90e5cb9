/*
 * Fills the planned visit date and time band into a client's semicolon-separated file, taking them
 * from the readings of a work order. The client's name gives the group, and the group fixes the
 * line width, the key and the way values are written. DateInFilePreavvisi puts each line through
 * rigaUsabile, lettura and valori in turn; a line that fails one of them gets no new values. The
 * file is rewritten once, after the last line, and only if at least one line was filled.
 * EnteDateDelPreavviso and FileDatePreavvisi are checks for the caller to run beforehand; of
 * these, DateInFilePreavvisi repeats only the group test.
 */
#include "import/sidefiles/Preavvisi_Date.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/files/TestoAnsi.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

namespace file_ente {

const QString TitoloDatePreavvisi = QStringLiteral("Aggiornamento data previsto passaggio e fascia oraria su file csv");

namespace {

const QString Contesto = QStringLiteral("nell'aggiornamento del file dei preavvisi");

// `primo` plus the number of values written must not exceed `campi`: group A writes 3 from field
// 59, exactly filling 62; group B writes 2 from field 8 and leaves field 10 of its 11 alone.
struct Formato {
    int campi;      // fields per line once updated
    int chiave;     // the field that finds the reading
    int primo;      // the first field written
    QString codice; // the reading's column the key matches
};

// Any group other than A gets the layout of B, so Nessuno has to be refused before the call, as
// DateInFilePreavvisi does.
const Formato &formato(GruppoPreavvisi g)
{
    static const Formato a{62, 6, 59, "pdr"};
    static const Formato b{11, 0, 8, "codice_utente"};
    return g == GruppoPreavvisi::A ? a : b;
}

// Accepts only ASCII digits, and an empty text is not a number.
bool cifre(const QString &t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The readings whose notice fields let them be told, per client.
bool daPreavvisare(const QString &ente, const LettureLavorazione &l, int i)
{
    // A mode that is empty or not numeric reads as 0, which in group A can still qualify through
    // `acc`.
    const int modo = l.Testo(i, "modalita_preavviso").toInt();
    // NORB is itself in group A, so it must be tested first; otherwise its readings with mode 0
    // and `acc` N or P would qualify too.
    if (ente == u"NORB")
        return modo > 0;
    if (GruppoDelCliente(ente) == GruppoPreavvisi::A) {
        const QString acc = l.Testo(i, "acc");
        return modo > 0 || (modo == 0 && (acc == u"N" || acc == u"P"));
    }
    const QString stato = l.Testo(i, "stato");
    return modo > 0 && (stato == u"ASS" || stato == u"CAR");
}

// The line is one of the customers the client wants told (before any reading is looked at).
bool rigaUsabile(const QString &ente, const QStringList &campi)
{
    if (GruppoDelCliente(ente) == GruppoPreavvisi::B)
        return !campi.value(3).trimmed().isEmpty() && !campi.value(4).trimmed().isEmpty();
    if (ente == u"NORB") {
        // "nd" counts as empty here, in either letter case. The line drops out only when both
        // fields are empty; one filled field is enough, whereas group B needs both of its fields.
        const auto vuoto = [](const QString &t) { return QString(t).toLower().remove("nd").trimmed().isEmpty(); };
        return !(vuoto(campi.value(40)) && vuoto(campi.value(41)));
    }
    const QString pdr = campi.value(6).trimmed();
    return !pdr.startsWith("900") && !pdr.startsWith("901");
}

// The first qualifying reading of the line's key, or -1.
int lettura(const QString &ente, LettureLavorazione &l, const Formato &f, const QStringList &campi)
{
    const auto codice = CodiceNumerico(campi.value(f.chiave));
    if (!codice)
        return -1;
    // A key can match several readings; the first that qualifies, in the order PerNumero returns
    // them, supplies the plan and the others are ignored.
    for (int i : l.PerNumero(f.codice, *codice))
        if (daPreavvisare(ente, l, i))
            return i;
    return -1;
}

// The fields the line gets, or nothing when the reading's plan does not fit.
std::optional<QStringList> valori(GruppoPreavvisi g, const LettureLavorazione &l, int i)
{
    const QString data = l.Testo(i, "data_fine");
    const QString fascia = l.Testo(i, "fascia_oraria");
    // Date and band go together: a reading with only one of them leaves the line's fields as they
    // were.
    if (data.isEmpty() || fascia.isEmpty())
        return std::nullopt;
    const auto d = DataPreavviso(g, data);
    const auto f = FasciaPreavviso(g, fascia);
    if (!d || !f)
        return std::nullopt;
    // The date comes first, as the fields are consecutive. For group A "2024-03-15" and "08-12"
    // give "20240315", "0800", "1200" for fields 59, 60 and 61.
    return QStringList{*d} + *f;
}

bool vuota(const QStringList &riga)
{
    return std::all_of(riga.begin(), riga.end(), [](const QString &c) { return c.trimmed().isEmpty(); });
}

// Written to a temporary file beside it and renamed over it, in the encoding it came in.
bool salva(const QString &file, const Righe &righe, QString &errore)
{
    // Has to be found out before the commit below replaces the file it is read from.
    const bool utf8 = importazione::CodificaDelFile(file) == importazione::CodificaFile::Utf8;
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        errore = "Impossibile scrivere il file " + QDir::toNativeSeparators(file) + ": " + f.errorString();
        return false;
    }
    for (const QStringList &r : righe) {
        const QString riga = r.join(';');
        f.write(utf8 ? riga.toUtf8() : importazione::AdAnsi(riga));
        f.write("\r\n");
    }
    // QSaveFile remembers a failed write and then refuses the commit, so the single writes above
    // need no test of their own and the old file stays in place.
    if (!f.commit()) {
        errore = "Impossibile scrivere il file " + QDir::toNativeSeparators(file) + ": " + f.errorString();
        return false;
    }
    return true;
}

} // namespace

// Names are compared exactly, in upper case. A client missing from the table gets Nessuno and is
// refused by both EnteDateDelPreavviso and DateInFilePreavvisi.
GruppoPreavvisi GruppoDelCliente(const QString &ente)
{
    static const QHash<QString, GruppoPreavvisi> gruppi{
        {"NORB2017", GruppoPreavvisi::A},           {"NORB", GruppoPreavvisi::A},
        {"ILVO VASTRONE 2017", GruppoPreavvisi::A}, {"MORZ_ACQUE", GruppoPreavvisi::B},
        {"FRUSMALTE", GruppoPreavvisi::B},          {"KINU", GruppoPreavvisi::B}};
    return gruppi.value(ente, GruppoPreavvisi::Nessuno);
}

std::optional<QString> DataPreavviso(GruppoPreavvisi gruppo, const QString &dataFine)
{
    const QString d = QString(dataFine).remove('-');
    // The digit test comes before the conversions, and QDate then rejects impossible days:
    // "2024-02-30" has eight digits but gives nothing.
    if (d.size() != 8 || !cifre(d) || !QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.right(2).toInt()).isValid())
        return std::nullopt;
    if (gruppo == GruppoPreavvisi::A)
        return d;
    return d.right(2) + "/" + d.mid(4, 2) + "/" + d.left(4);
}

std::optional<QStringList> FasciaPreavviso(GruppoPreavvisi gruppo, const QString &fascia)
{
    if (fascia.size() < 2 || !cifre(fascia.left(2)) || !cifre(fascia.right(2)))
        return std::nullopt;
    const qsizetype trattino = fascia.indexOf('-');
    // The blanks are as many as the group's band fields, two for A and one for B. The line still
    // counts as filled: it gets the date, and the blanks replace what the band fields held.
    if (trattino < 0)
        return gruppo == GruppoPreavvisi::B ? QStringList{QString()} : QStringList{QString(), QString()};
    const QString prima = fascia.left(trattino);
    // The dash's position tells the two forms apart. In "08-12" it is at 2, so both hours get "00"
    // added; in "0800-1200" it is at 4 and the four digits on each side are taken as they are.
    // Both give "0800" and "1200".
    const QStringList ore{prima.size() == 2 ? prima + "00" : fascia.left(4),
                          trattino == 2 ? fascia.right(2) + "00" : fascia.right(4)};
    if (gruppo == GruppoPreavvisi::A)
        return ore;
    // Hours and minutes of both forms, so that "0800-1200" ends at 12 as "08-12" does.
    const auto orario = [](const QString &hhmm) { return hhmm.left(2) + ":" + hhmm.mid(2, 2) + ":00"; };
    return QStringList{orario(ore[0]) + " - " + orario(ore[1])};
}

// The name is filled in even when the client's group is refused; it stays empty only when the
// client could not be read.
EntePreavvisi EnteDateDelPreavviso(const Lavorazione &lav)
{
    EntePreavvisi r;
    const EnteLavorazione e = EnteDaLetture(lav.id);
    if (!e.ok) {
        // The cast assigns only the base part of the result, which is how a plain Esito fits into
        // the derived type without touching `nome`.
        static_cast<esiti::Esito &>(r) = esiti::Esito::Errore("#", TitoloDatePreavvisi, "[ " + e.testo + " ]");
        return r;
    }
    r.nome = e.nome;
    if (GruppoDelCliente(e.nome) == GruppoPreavvisi::Nessuno)
        static_cast<esiti::Esito &>(r) = esiti::Esito::Errore(
            "!", "Ente non abilitato", "Spiacente! la lavorazione: " + lav.numero + "  non è abilitata !!");
    return r;
}

esiti::Esito FileDatePreavvisi(const QString &ente, const QString &file)
{
    if (const esiti::Esito e = FileCorretto(file, "csv", false, "Non hai selezionato il file corretto"); !e.ok)
        return e;
    // For NORB2017 an R as fifth character of the file name, in either case, marks a revisit file.
    // A shorter name yields an empty text and passes.
    if (ente == u"NORB2017" && NomeFile(file).mid(4, 1).toUpper() == u"R")
        return esiti::Esito::Errore("!", "Processo interrotto",
                                    "NON C'E' PIANIFICAZIONE PER I FILE DEI RIPASSI DI NORB !");
    return esiti::Esito::Riuscito();
}

EsitoDatePreavvisi DateInFilePreavvisi(const Lavorazione &lav, const QString &ente, const QString &file,
                                       Fuzioni::Avanzamento *avanzamento)
{
    EsitoDatePreavvisi esito;
    const auto rifiuto = [&esito](const QString &testo) {
        // Replaces the whole base part, counts included, so a refusal carries no partial totals;
        // `scritto` is still false at each point where this is called.
        static_cast<EsitoFile &>(esito) = EsitoFile::Rifiuto("#", TitoloDatePreavvisi, "[ " + testo + " ]");
        return esito;
    };
    const GruppoPreavvisi gruppo = GruppoDelCliente(ente);
    if (gruppo == GruppoPreavvisi::Nessuno)
        return rifiuto("ente non abilitato: " + ente);
    QString errore;
    auto g = CaricaTestoSeparato(file, errore);
    if (!g)
        return rifiuto(errore);
    LettureLavorazione l;
    if (!l.Carica(Per::Numero, lav.numero,
                  {"pdr", "codice_utente", "modalita_preavviso", "acc", "stato", "data_fine", "fascia_oraria"},
                  Contesto)) {
        static_cast<EsitoFile &>(esito) = ErroreDb(TitoloDatePreavvisi);
        return esito;
    }
    const Formato &f = formato(gruppo);
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 0; r < g->NumeroRighe(); ++r) {
        passo.Aggiorna(r, g->NumeroRighe());
        QStringList &campi = g->righe[r];
        // Each line is brought to the group's exact width in the loaded grid itself. Without the
        // padding a short line would make the writes to `campi[f.primo + k]` run out of range.
        // Discarded lines keep this width too if the file is saved.
        campi = campi.mid(0, f.campi);
        while (campi.size() < f.campi)
            campi << QString();
        ++esito.lette;
        // The readings are searched only for a usable line; -1 then stands for both an unusable
        // line and a key without a qualifying reading.
        const int i = rigaUsabile(ente, campi) ? lettura(ente, l, f, campi) : -1;
        const auto v = i < 0 ? std::nullopt : valori(gruppo, l, i);
        if (!v) {
            ++esito.scartate;
            continue;
        }
        for (int k = 0; k < v->size(); ++k)
            campi[f.primo + k] = v->at(k);
        esito.Conta(1);
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.rapporto << Messaggio{"", "Zux 4", "Preavvisi: " + QString::number(esito.conteggio)};
    if (esito.conteggio > 0) {
        // A blank last line has by now been padded to full width and would go out as a row of bare
        // semicolons.
        if (!g->righe.isEmpty() && vuota(g->righe.last()))
            g->righe.removeLast();
        if (!salva(file, g->righe, errore))
            return rifiuto(errore);
        // Set only once the new file has replaced the old one, so it stays false when no line was
        // filled.
        esito.scritto = true;
    }
    esito.Rapporto(
        {"!", "Conteggio preavvisi rilevati",
         "Sono stati rilevati " + QString::number(esito.conteggio) +
             " preavvisi sulla lavorazione con progressivo: " + lav.numero},
        {"!", "Nessuna preavviso rilevato",
         "Spiacente! Non si sono trovati utenti da preavvisare nella lavorazione con progressivo: " + lav.numero});
    LogUtente("Aggiornamento data previsto passaggio e fascia oraria su file csv: " + file + " per la lav. " +
                  lav.numero,
              lav.numero);
    return esito;
}

} // namespace file_ente
