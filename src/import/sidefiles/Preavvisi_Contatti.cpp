/*
 * Writes the notice mode and contact from a spreadsheet into the readings of one work order.
 * ContattiPreavviso loads the sheet, then the readings inside a transaction, passes each row
 * through PreavvisoDaCelle and sets the result on the readings of that customer code; one write
 * and one commit follow the last row. EnteDelPreavviso, the check on the client, is a separate
 * step that ContattiPreavviso does not repeat.
 */
#include "import/sidefiles/Preavvisi_Contatti.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nell'aggiornamento dei preavvisi");

QString titoloErrore(const QString &ente)
{
    return "Aggiornamento utenti per i preavvisi 218 " + ente + " da file esterno";
}

// A cell lower-cased and trimmed; the placeholder "nd" (not available) is no value.
QString cella(const QString &testo)
{
    const QString t = testo.toLower().trimmed();
    return t == u"nd" ? QString() : t;
}

// Matches the whole cell, so other wording gives 0 and the row is discarded later. Upper-casing
// here undoes the lower-casing by `cella`.
int modo(const QString &parole)
{
    static const QHash<QString, int> modi{{"SMS", 1}, {"E-MAIL", 2}, {"TELEFONO", 3}, {"TELEFONATA", 3}};
    return modi.value(parole.toUpper(), 0);
}

QString pulito(QString contatto, bool email)
{
    // Dashes are only separators in a phone number but may belong to an e-mail address, so they
    // stay there.
    if (!email)
        contatto = contatto.remove('-').trimmed();
    for (const QChar c : {u'/', u'\'', u'&', u'#', u'*'})
        contatto.remove(c);
    // The prefix must be joined before the cut at the first space, or "+39 3331234567" would
    // shrink to "+39". With this order it becomes "00393331234567", while "3331234567 mario" loses
    // only the trailing word.
    contatto = contatto.trimmed().replace("+39 ", "0039").trimmed();
    const qsizetype spazio = contatto.indexOf(' ');
    return spazio < 0 ? contatto : contatto.left(spazio).trimmed();
}

} // namespace

// "sms" with "333-1234567" gives mode 1 and "00393331234567".
Preavviso PreavvisoDaCelle(const QString &parole, const QString &contatto)
{
    const QString p = cella(parole);
    Preavviso r{modo(p), pulito(cella(contatto), p.toUpper() == u"E-MAIL")};
    // An empty contact stays empty: a bare "0039" would pass the empty test in ContattiPreavviso
    // and be stored.
    if ((r.modo == 1 || r.modo == 3) && !r.contatto.isEmpty() && !r.contatto.startsWith("0039"))
        r.contatto.prepend("0039");
    // The reset clears mode and contact together, so the caller counts the row as discarded.
    if (r.modo == 2 && !r.contatto.contains('@'))
        r = {};
    return r;
}

esiti::Esito EnteDelPreavviso(const Lavorazione &lav, const QString &ente)
{
    const EnteLavorazione e = EnteDaLetture(lav.id);
    if (!e.ok)
        return esiti::Esito::Errore("#", titoloErrore(ente), "[ " + e.testo + " ]");
    if (e.nome != ente)
        return esiti::Esito::Errore("!", "Ente non abilitato",
                                    "Spiacente! la lavorazione " + lav.numero + " non è di " + ente);
    return esiti::Esito::Riuscito();
}

EsitoFile ContattiPreavviso(const Lavorazione &lav, const QString &ente, const QString &file,
                            Fuzioni::Avanzamento *avanzamento)
{
    QString testo;
    // The sheet is read before the transaction opens, so an unreadable file ends the run without
    // touching the database.
    const auto g = CaricaFoglio(file, testo);
    if (!g)
        return EsitoFile::Rifiuto("#", titoloErrore(ente), "[ " + testo + " ]");
    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() ||
        !l.Carica(Per::Numero, lav.numero, {"codice_utente", "modalita_preavviso", "contatto_preavviso"}, Contesto))
        return ErroreDb(titoloErrore(ente));
    EsitoFile esito;
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 0; r < g->NumeroRighe(); ++r) {
        passo.Aggiorna(r, g->NumeroRighe());
        ++esito.lette;
        const Preavviso p = PreavvisoDaCelle(g->Cella(r, 2), g->Cella(r, 3));
        const auto codice = CodiceNumerico(g->Cella(r, 0));
        if (p.modo == 0 || p.contatto.isEmpty() || !codice) {
            ++esito.scartate;
            continue;
        }
        // A code can have several readings and they all get the same contact. A code without
        // readings adds nothing to the count and is not among the discarded rows either.
        const QList<int> letture = l.PerNumero("codice_utente", *codice);
        for (int i : letture) {
            l.Imposta(i, "contatto_preavviso", p.contatto);
            l.Imposta(i, "modalita_preavviso", p.modo);
        }
        esito.Conta(int(letture.size()));
    }
    // A failed write skips the commit.
    if (!l.Scrivi(Contesto) || !t.Commit())
        return ErroreDb(titoloErrore(ente));
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.Rapporto(
        {"!", "Conteggio preavvisi rilevati",
         "Sono stati aggiornati " + QString::number(esito.conteggio) +
             " utenti per i preavvisi sulla lavorazione con progressivo: " + lav.numero},
        {"!", "Nessun utente aggiornato per preavviso ",
         "Spiacente! Non si sono trovati utenti da preavvisare nella lavorazione con progressivo: " + lav.numero});
    LogUtente("Aggiornamento utenti per i preavvisi 218 da file: " + file + " per la lav. " + lav.numero, lav.numero);
    return esito;
}

} // namespace file_ente
