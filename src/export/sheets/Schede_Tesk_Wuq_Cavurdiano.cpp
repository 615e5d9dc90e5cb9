// The replacement sheets of TESK (mass replacement), WUQ and ILVO CAVURDIANO.

#include "export/sheets/Schede_Varianti.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QDate>

namespace esportazione::schede {

namespace {

// The twenty letters and the ten digits three times: a line the form asks for as it is.
const QString RigaFissa = QStringLiteral("ABCDFGHILMNOPQRSTUVZ012345678901234567890123456789");

} // namespace

// ---- TESK ------------------------------------------------------------------------------------------

void SostituzioniTesk(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    f.PreparaCartella();
    // The diameter is taken from the answers recorded under the reading's id, with the key
    // "diametro", while most other boxes of this sheet are filled from columns through campo.
    const QString diametro = UltimaRisposta(Risposte(f.l.Intero(QStringLiteral("id"))), QStringLiteral("diametro"));
    const qint64 fabbricante = f.l.Intero(QStringLiteral("fabbricante"));
    // An id below 1 counts as no manufacturer: the catalogue is not asked and the brand box gets
    // an empty text. Otherwise the id is turned into its DESCRIZIONE under the reading's own
    // contract.
    const QString marca = fabbricante < 1
                              ? QString()
                              : MySql::TrascodificaCatalogo(
                                    QStringLiteral("fabbricante"), QString::number(fabbricante), QStringLiteral("<"),
                                    int(f.l.Intero(QStringLiteral("Appalto_id"))), QStringLiteral("DESCRIZIONE"));
    Inizia(f, QStringLiteral("tesk.jpg"), 14);

    // The X marks and literal texts are printed whatever the reading holds. The first two numbers
    // of a call are left and top on the background, so a changed tesk.jpg means checking these
    // positions again.
    d.Testo(QStringLiteral("X"), 925, 2200);
    d.Testo(QStringLiteral("SOSTITUZIONE MASSIVA CONTATORI"), 3000, 2200, 10000);
    d.Testo(marca, 3600, 3500, 10000);
    d.Testo(QStringLiteral("XXX"), 3600, 3950, 10000);
    d.Testo(campo(f, "matricola"), 3600, 4350, 10000);
    d.Testo(campo(f, "lettura"), 3600, 4800, 10000);
    d.Testo(QStringLiteral("X"), 4880, 5250, 10000);
    d.Testo(QStringLiteral("X"), 4880, 5700, 10000);
    d.Testo(QStringLiteral("X"), 6480, 6150, 10000);
    d.Testo(RigaFissa, 1050, 7070, 10000);
    d.Testo(RigaFissa, 1050, 7500, 10000);
    d.Testo(QStringLiteral("Marca"), 3600, 9200, 10000);
    d.Testo(diametro, 3600, 9650, 10000);
    // The form's box between the diameter and the new reading repeats the diameter.
    d.Testo(diametro, 3600, 10100, 10000);
    d.Testo(campo(f, "lettura_nuova"), 3600, 10550, 10000);
    d.Testo(campo(f, "data_lettura"), 1600, 11450, 10000);
    d.Testo(campo(f, "ora_lettura"), 5500, 11450, 11000);
    d.Testo(Fuzioni::GetNomeLetturista(campo(f, "terminale")), 500, 13100, 5000);

    PaginaFoto(f, QStringLiteral("oblunda-2.jpg"), 6, {1, 2, 3, 4, 5, 6});
    f.Concludi(NomeVerbaleIntervento(f), pdf);
    // The images go last: if Concludi throws, this line is not reached and they are kept.
    f.CancellaImmagini();
}

// ---- WUQ -------------------------------------------------------------------------------------------

void SostituzioniWuq(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    // The extra text is cut by position: Car takes a start counted from 1 and a length, so 31 and
    // 50 cover characters 31 to 80. A field moved in that text needs its numbers changed here.
    const QString pdr = NumeroTesto(campo(f, "pdr")), extra = campo(f, "extra");
    const QString data = campo(f, "data_lettura"), ora = campo(f, "ora_lettura");
    Inizia(f, QStringLiteral("wuq_tolvan-1.jpg"), 9);

    d.Testo(pdr, 5000, 3700);
    d.Testo(Tr(Car(extra, 31, 50)), 6300, 3700);
    d.Testo(pdr, 9500, 3700);
    d.Testo(Tr(Car(extra, 1, 10)), 9300, 6000);
    d.Testo(campo(f, "utente"), 4300, 6350);
    d.Testo(campo(f, "indirizzo") + ", " + campo(f, "civico") + u' ' + campo(f, "barrato"), 4300, 6800);
    d.Testo(Fuzioni::GetNomeLetturista(campo(f, "terminale")), 4300, 7500);
    d.Testo(campo(f, "Nota"), 1800, 7950);
    d.Testo(campo(f, "matricola"), 2000, 10600);
    // A "?" is treated as no value, and the digits box stays blank instead of showing it.
    if (campo(f, "CIFRE") != u"?")
        d.Testo(campo(f, "CIFRE"), 3200, 11050);
    // The final reading shares one line with the class description, so the line is printed only
    // when the catalogue has a description for the class.
    if (const auto c = DescrizioneCatalogo(f.l.Intero(QStringLiteral("classe"))))
        d.Testo(*c + regole::Spazi(10) + "Lettura finale: " + campo(f, "lettura"), 2000, 11950);
    d.Testo(campo(f, "matricola_nuova"), 7000, 10600);
    if (const QString m = campo(f, "matricola_nuova"); !m.isEmpty())
        if (const auto r = Magazzino(m)) {
            // These four boxes describe the new meter and depend on its stock row. With no new
            // serial number, or one the stock does not have, they stay blank, the starting reading
            // "0" included.
            d.Testo(r->value("modello"), 7000, 10100);
            d.Testo(QStringLiteral("0"), 7350, 11050);
            d.Testo(r->value("diametro") + "mm", 7000, 11500);
            d.Testo(r->value("cifre"), 7000, 11900);
        }
    d.Testo(data, 3000, 13000);
    d.Testo(ora, 4800, 13000);
    d.Testo(data, 3550, 14000);
    d.Testo(ora, 5550, 14000);

    PaginaFoto(f, QStringLiteral("wuq_tolvan-2.jpg"), 4, {1, 2, 3, 4});
    // The file is named after at most the first 20 characters of the delivery point, unlike the
    // TESK sheet, which uses NomeVerbaleIntervento.
    f.Concludi(Tr(pdr.left(20)) + ".pdf", pdf);
    if (f.UnaFotoPresente())
        f.CancellaImmagini();
}

// ---- ILVO CAVURDIANO -------------------------------------------------------------------------------

namespace {

// The current contract is a text global, trimmed before the lookup. An id that finds no contract
// answers false, so the notice is then not looked up at all.
bool legge218Corrente()
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.trimmed());
    return a && a->legge_218;
}

} // namespace

MomentoPreavviso MomentoPreavvisoDa(const QString &dataOra)
{
    // The first ten characters must form a real calendar date: "2024-02-30 10:00:00" gives two
    // empty fields, so the fixed cuts below never work on a malformed date.
    if (!QDate::fromString(dataOra.left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        return {};
    // "2024-03-05 10:20:30" has 19 characters and gives "05/03/2024" and "10:20:30"; "2024-03-05
    // 10:20" has 16, so its time stays empty.
    return {dataOra.mid(8, 2) + u'/' + dataOra.mid(5, 2) + u'/' + dataOra.left(4),
            dataOra.size() >= 19 ? dataOra.mid(11, 8) : QString()};
}

// An empty result means either that the contract does not follow the law or that no outcome was
// recorded; a query that fails throws instead, so it cannot pass for a missing notice. A returned
// recordset stands on its first row.
std::optional<MySql::Recordset> EsitoPreavvisoLettura(const Foglio &f)
{
    if (!legge218Corrente())
        return std::nullopt;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, QStringLiteral("SELECT * FROM esito_preavvisi WHERE lavorazione_id=? and sequenza=?"),
                       {f.l.Intero(QStringLiteral("Lavorazione_id")), f.l.Intero(QStringLiteral("sequenza"))},
                       QStringLiteral("scheda di lavoro (esito preavviso)")))
        throw SchedaFallita("esito del preavviso non leggibile: " + MySql::UltimoErrore);
    if (rs.Eof())
        return std::nullopt;
    return rs;
}

void SostituzioniCavurdiano(Foglio &f, const regole::SchedaLavoro &s, const ScrittorePdf &pdf)
{
    Documento &d = f.doc;
    MomentoPreavviso preavviso;
    // The notice is looked up for this one key. A sheet with another key keeps both fields empty
    // and prints blanks in the two notice boxes.
    if (s.chiave == u"ILVO CAVURDIANO")
        if (const auto rs = EsitoPreavvisoLettura(f))
            preavviso = MomentoPreavvisoDa(Fuzioni::TXT(rs->Field(QStringLiteral("data_ora_effettiva"))));
    const QStringList campiRecord = s.record.split(u';');
    const QString extra = campo(f, "extra"), dataFine = campo(f, "data_fine");
    bool numerica = false;
    // The flag tells a real number from a failed conversion, which also yields 0.
    const int modalita = campo(f, "modalita_preavviso").trimmed().toInt(&numerica);
    static const char *const modi[] = {"", "SMS", "EMAIL", "TELEFONATA"};
    Inizia(f, QStringLiteral("\\modello_sostituzioni.jpg"), 9);

    // Arguments here run left, top, text, while Testo takes the text first.
    const auto t = [&](int left, int top, const QString &testo) { d.Testo(testo, left, top); };
    t(2950, 850, Tr(Car(extra, 1, 20)));
    t(2950, 1350, campo(f, "Comune"));
    t(450, 2500, NumeroTesto(campo(f, "pdr")));
    t(450, 3500, Tr(Car(extra, 146, 100)));
    t(4800, 3500, campo(f, "data_lettura"));
    t(7150, 3500, campo(f, "ora_inizio").left(5));
    t(10000, 3500, campo(f, "ora_lettura").left(5));
    t(450, 3750, Tr(Car(extra, 246, 100)));
    t(450, 4400, campo(f, "utente"));
    t(450, 4700, campo(f, "indirizzo"));
    t(450, 4950, campo(f, "Comune"));
    t(450, 5550, campo(f, "UBICAZIONE"));
    t(4800, 7200, QStringLiteral("Sostituzione contatore"));
    // The cuts of the extra text adjoin: 101 plus 3 gives 104, as 146 plus 100 gives 246 for the
    // two long fields above.
    t(450, 8300, Tr(Car(extra, 104, 5)));
    t(1900, 8300, Tr(Car(extra, 101, 3)));
    t(3000, 8300, campo(f, "anno"));
    t(4000, 8300, campo(f, "matricola"));
    t(6300, 8300, campo(f, "cifre_nuove"));
    t(7200, 8300, NumeroTesto(campo(f, "classe_nuova")));
    t(8100, 8300, campo(f, "anno_nuovo"));
    t(9000, 8300, campo(f, "matricola_nuova"));
    t(2300, 9000, campo(f, "lettura"));
    // A record with fewer fields than the layout leaves the box empty rather than losing the sheet.
    t(7800, 9000, campiRecord.value(41));
    t(450, 11400, campo(f, "data_lettura"));
    t(2500, 11400, campo(f, "Nota"));
    t(9400, 11400, NumeroTesto(campo(f, "terminale")));
    // The range check protects the index into modi: 2 prints EMAIL, while 0, 4 or a non-numeric
    // mode leaves the box untouched.
    if (numerica && modalita >= 1 && modalita <= 3)
        t(450, 12600, QLatin1String(modi[modalita]));
    t(2500, 12600, preavviso.data);
    t(4850, 12600, preavviso.ora);
    // This relies on a plain yyyy-mm-dd of ten characters, because the day is taken from the end:
    // "2024-03-05" gives "05/03/2024". A time after the date would put its last two digits in the
    // day's place.
    t(7000, 12600, dataFine.right(2) + u'/' + dataFine.mid(5, 2) + u'/' + dataFine.left(4));
    t(9400, 12600, campo(f, "fascia_oraria"));
    t(900, 15160, campo(f, "data_lettura"));
    t(5000, 15160, NumeroTesto(campo(f, "terminale")));

    // The signature's size is a share of the page: 18% across, 4.5% down.
    if (f.FirmaDaPagina())
        d.Immagine(f.FileFirmaPagina(), 8500, 15100, LarghezzaPagina * 18 / 100, AltezzaPagina * 45 / 1000);
    f.Concludi(Tr(Car(extra, 1, 20)) + "_005.pdf", pdf);
    // The signature file is removed only after Concludi has returned, so it exists for as long as
    // the sheet is being made.
    f.CancellaFile(f.FileFirmaPagina());
}

} // namespace esportazione::schede
