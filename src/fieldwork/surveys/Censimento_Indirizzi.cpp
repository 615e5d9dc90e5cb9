/*
 * Copies a month's address findings into the client's list, stamps each row written with year and
 * month, and exports the rows bearing a given stamp to a text file. Two tables drive the work: one
 * pairs headings with columns for the export, the other pairs client columns with finding columns
 * for the update. ApplicaCensimentoIndirizzi has to run before ScriviCensimentoIndirizzi, which
 * selects by the stamp alone and knows nothing of work orders.
 */
#include "fieldwork/surveys/Censimento_Indirizzi.h"

#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Avvio.h"

#include <QSaveFile>

namespace campo {

namespace {

// Heading and client-list column of each field of the file, in order.
struct Campo {
    const char *intestazione, *colonna;
};
// This order fixes the select list, the heading line and the fields of each row together, so a
// column is added or moved here only. The last nine entries are the columns that rilievi fills
// from the findings; the others are exported as the list holds them.
const Campo campi[] = {
    {"Sede tecnica", "sede_tecnica"},
    {"Matricola Contatore", "matricola_contatore"},
    {"Tipo ubica", "tipo"},
    {"Acc 229/01", "ACC"},
    {"Nome lista", "nome_lista"},
    {"Codice Fiscale", "codice_fiscale"},
    {"Data ultima lettura SdL", "data_ultima"},
    {"Indirizzo  SAP (db Sordeni)", "indirizzo_sap"},
    {"rec. Telef. (db Sordeni)", "telefono"},
    {"Via Cliente Finale OU (db Sordeni)", "via_cliente"},
    {"Indirizzo Fatturazione OU (db Sordeni)", "indirizzo_fatturazione"},
    {"Indirizzo da file del Comune di Trobiga", "indirizzo_file"},
    {"Località", "localita"},
    {"Pr", "provincia"},
    {"FRAZIONE", "frazione"},
    {"CONTRADA/TOPONIMO", "contrada"},
    {"NOME VIA", "nome_via"},
    {"CAP", "cap"},
    {"CIVICO/COMPLESSO", "civico"},
    {"ISOLATO/PALAZZINA", "isolato"},
    {"SCALA", "scala"},
    {"PIANO", "piano"},
    {"INTERNO", "interno"},
};

// Client-list column written from each column of a finding.
struct Rilievo {
    const char *lista, *rilievo;
};
// The order here gives both the placeholders in istruzioneRilievo and the values bound in
// ApplicaCensimentoIndirizzi, so the two cannot drift apart while both loop over this table.
const Rilievo rilievi[] = {
    {"frazione", "Localita"}, {"contrada", "toponomastica"},  {"nome_via", "indirizzo"}, {"cap", "cap"},
    {"civico", "civico"},     {"isolato", "indirizzo_nuovo"}, {"scala", "scala"},        {"piano", "piano"},
    {"interno", "interno"}};

QString nomeMese(const QString &mese)
{
    // "05" gives index 4, the fifth name. Text that is no number converts to 0, and the resulting
    // index -1 makes value() return an empty name instead of failing.
    return main_prg::NomiMesi.value(mese.toInt() - 1);
}

bool lavorazioneDelMese(const QString &testo, QString &numero)
{
    MySql::Recordset rs;
    // The text may stand anywhere in the work order's name; when several match, the lowest id
    // wins. A failed query and an empty result both return false, so the caller shows the same
    // message for either.
    if (!MySql::Esegui(
            0, rs,
            "select lavorazione_progressivo from lavorazione where lavorazione_nome like ? order by lavorazione_id",
            {"%" + testo + "%"}, "nel cercare la lavorazione del censimento indirizzi") ||
        rs.Eof())
        return false;
    numero = rs.TxtNum("lavorazione_progressivo");
    return true;
}

QString istruzioneRilievo()
{
    QStringList set;
    for (const Rilievo &r : rilievi)
        set << QString(r.lista) + "=?";
    // Nine finding columns come first, then the stamp, then the key: eleven placeholders that the
    // caller must bind in that order.
    return "update censimento_indirizzi_trobiga set " + set.join(", ") + ", annomese=? where sede_tecnica=?";
}

} // namespace

QString AnnoMese(const QString &mese, const QString &anno)
{
    // Plain joining of text: "05" and "2024" give "202405". The month must already have two
    // digits, or the stamp would not match the one searched for.
    return anno + mese;
}

esiti::Esito ApplicaCensimentoIndirizzi(const QString &mese, const QString &anno,
                                        const std::function<void(int, int)> &avanza)
{
    const QString testo = "ANNUALI SUD " + nomeMese(mese) + " " + anno;
    QString numero;
    if (!lavorazioneDelMese(testo, numero))
        return esiti::Esito::Errore("!", "Lavorazione non trovata",
                                    "Attenzione! Non si è trovata la lavorazine " + testo +
                                        ". Contattare l'assistenza");
    MySql::Recordset rs;
    // Reading in id order means that, of two findings for the same service point, the later one is
    // written last and stays.
    if (!MySql::Esegui(1, rs,
                       "select pdr, Localita, toponomastica, indirizzo, cap, civico, indirizzo_nuovo, scala, piano, "
                       "interno from nuove_utenze where progressivo=? and flag_controllata='I' order by id",
                       {numero}, "nel leggere i censimenti indirizzo"))
        return esiti::Esito::Errore("#", "Errore",
                                    "Errore nel leggere i censimenti indirizzo [ " + MySql::UltimoErrore + " ]");
    const QString sql = istruzioneRilievo();
    int falliti = 0;
    QString errore;
    for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        // The callback is optional, and calling an empty std::function would throw.
        if (avanza)
            avanza(n, rs.RecordCount());
        QVariantList valori;
        for (const Rilievo &r : rilievi)
            valori << rs.Txt(r.rilievo);
        // The finding's pdr is matched with the list's sede_tecnica. A row holds a single stamp,
        // so applying another month to the same service point moves it out of the earlier month's
        // export.
        valori << AnnoMese(mese, anno) << rs.Txt("pdr");
        // A row that cannot be written stays as it was; the others go on, and the file is not made short.
        if (!MySql::Esegui(1, sql, valori, "nel scrivere un censimento indirizzo")) {
            ++falliti;
            errore = MySql::UltimoErrore;
        }
    }
    // Rows already written are kept, and the message carries the error of the last failure only. A
    // work order without findings counts as a success here.
    if (falliti > 0)
        return esiti::Esito::Errore("#", "Errore",
                                    QString::number(falliti) + " censimenti indirizzo su " +
                                        QString::number(rs.RecordCount()) +
                                        " non sono stati scritti: il file non viene creato [ " + errore + " ]");
    return esiti::Esito::Riuscito();
}

EsitoFileCensimento ScriviCensimentoIndirizzi(const QString &percorso, const QString &annomese)
{
    EsitoFileCensimento esito;
    QStringList colonne;
    for (const Campo &c : campi)
        colonne << c.colonna;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select " + colonne.join(", ") + " from censimento_indirizzi_trobiga where annomese=?",
                       {annomese}, "nel leggere il censimento indirizzi del mese")) {
        // The cast assigns only the base part of the result and leaves righe as it is.
        static_cast<esiti::Esito &>(esito) = esiti::Esito::Errore(
            "#", "Errore", "Errore nel leggere il censimento indirizzi [ " + MySql::UltimoErrore + " ]");
        return esito;
    }
    // QSaveFile writes to a temporary file until it is committed. After a failed write the &&
    // chain stops the loop and skips the confirmation, so an existing file at the path keeps its
    // content.
    QSaveFile f(percorso);
    bool scritto = f.open(QIODevice::WriteOnly);
    scritto = scritto && f.write(importazione::AdAnsi(IntestazioniCensimentoIndirizzi().join(';') + "\r\n")) >= 0;
    for (; scritto && !rs.Eof(); rs.MoveNext(), ++esito.righe) {
        QStringList riga;
        for (const Campo &c : campi)
            riga << rs.Txt(c.colonna);
        scritto = f.write(importazione::AdAnsi(Fuzioni::RigaSeparata(riga, u';') + "\r\n")) >= 0;
    }
    if (!scritto || !Fuzioni::ConfermaSalvataggio(f)) {
        static_cast<esiti::Esito &>(esito) = esiti::Esito::Errore(
            "#", "Errore", "Impossibile scrivere il file " + percorso + " [ " + f.errorString() + " ]");
        return esito;
    }
    // Tested after the file is confirmed, so a month without rows leaves a file with the heading
    // line alone beside this result.
    if (esito.righe == 0)
        static_cast<esiti::Esito &>(esito) = esiti::Esito::Errore(
            "!", "Procedura Interrotta", "Non si è trovato alcun censimento per il mese selezionato");
    return esito;
}

const QStringList &IntestazioniCensimentoIndirizzi()
{
    static const QStringList t = [] {
        QStringList l;
        for (const Campo &c : campi)
            l << QString::fromUtf8(c.intestazione);
        return l;
    }();
    return t;
}

} // namespace campo
