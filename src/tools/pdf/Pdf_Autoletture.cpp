#include "tools/pdf/Pdf_Autoletture.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/pdf/Pdf_Batch.h"

#include <QDir>
#include <QFileInfo>

namespace pdf_batch {

namespace {

constexpr int AltezzaModulo = 16765;

// Characters `da` to `a` (from 1) of the client's record, trimmed.
QString pezzo(const QString &extra, int da, int a)
{
    return Fuzioni::Trim(extra.mid(da - 1, a - da + 1));
}

void retro(stampa::Documento &d, const LetturaModulo &l, const QString &codice, const QString &cartella)
{
    d.Sfondo(QDir(cartella).filePath(ModuloRetro), AltezzaModulo);
    d.Angolo(0);
    d.Carattere(10);
    const std::tuple<QString, int, int> righe[] = {
        {l.utente, 6630, 2258},
        {l.indirizzo, 6630, 2510},
        {l.cap + " " + l.localita, 6630, 2762},
        {pezzo(l.extra, 11, 20), 10050, 3525},
        {pezzo(l.extra, 21, 40).replace(QChar(0xF8), QChar(0xB0)), 6175, 4330},
        {codice, 3100, 4585},
        {pezzo(l.extra, 41, 100), 6030, 4585},
        {pezzo(l.extra, 101, 125), 2600, 4840},
        {l.ubicazione, 2600, 5100},
        {pezzo(l.extra, 126, 135), 2570, 6355},
        {pezzo(l.extra, 136, 145), 2700, 6975},
        {pezzo(l.extra, 146, 152), 3250, 7550},
        {l.consumoGg, 3394, 7800},
    };
    for (const auto &[testo, left, top] : righe)
        d.Testo(testo, left, top);
    d.Carattere(11);
    d.Testo(codice, 8350, 11466);
    d.Testo(l.matricola, 8357, 11940);
    d.Carattere(8);
    const QStringList nota = RigheNota(l.note);
    for (int i = 0; i < nota.size(); ++i)
        d.Testo(nota[i], 8363, 12390 + 190 * i);
}

// Name and address upside down, so that they read right once the sheet is folded.
void fronte(stampa::Documento &d, const LetturaModulo &l, const QString &cartella)
{
    d.Sfondo(QDir(cartella).filePath(ModuloFronte), AltezzaModulo);
    d.Carattere(10);
    d.Angolo(180);
    d.Testo(l.utente, 5700, 1700);
    d.Testo(l.indirizzo, 5700, 1500);
    d.Testo(l.cap + " " + l.localita, 5700, 1300);
    d.Angolo(0);
}

LetturaModulo lettura(const MySql::Recordset &rs)
{
    return {rs.Txt("extra"),    rs.Txt("codice_utente"), rs.Txt("utente"),     rs.Txt("indirizzo"), rs.Txt("cap"),
            rs.Txt("Localita"), rs.Txt("UBICAZIONE"),    rs.Txt("consumo_gg"), rs.Txt("matricola"), rs.Txt("NOTE")};
}

EsitoModuli errore(const QString &dettaglio)
{
    main_prg::ScriviLog("### Errore creazione PDF [ " + dettaglio + " ]");
    EsitoModuli e;
    e.ok = false;
    e.tipo = "#";
    e.titolo = "ERRORE";
    e.testo = "Errore creazione PDF";
    return e;
}

} // namespace

QStringList RigheNota(const QString &note)
{
    QString t = note;
    while (t.contains("  "))
        t.replace("  ", " ");
    QStringList righe;
    for (int i = 0; i < 3 && i * 24 < t.size(); ++i)
        righe << t.mid(i * 24, 24);
    return righe;
}

QString NomeParte(const QString &progressivo, int parte)
{
    const QString k = QString::number(parte);
    return "Modulo_Autoletture_NORB_LAV_" + progressivo + "_PARTE_" +
           (k.size() > 4 ? k : Fuzioni::RiempiCampo(k, "N", 4)) + ".pdf";
}

std::optional<stampa::Documento> ModuloAutolettura(const LetturaModulo &l, const QString &cartella)
{
    if (!Fuzioni::IsNumeric(l.codiceUtente))
        return std::nullopt;
    const QString codice = Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(l.codiceUtente));
    stampa::Documento d;
    d.Grassetto(true);
    d.NuovaPagina();
    retro(d, l, codice, cartella);
    d.NuovaPagina();
    fronte(d, l, cartella);
    return d;
}

EsitoModuli CreaModuliAutoletture(const QString &progressivo, const QString &cartella,
                                  const stampa::ScrittorePdf &scrittore, Fuzioni::Avanzamento *avanzamento)
{
    for (const auto &[modulo, lato] : {std::pair{ModuloFronte, "il fronte"}, std::pair{ModuloRetro, "il retro"}})
        if (!QFileInfo(QDir(cartella).filePath(modulo)).isFile())
            return EsitoModuli{esiti::Esito::Errore("#", "File Mancante",
                                                    QString("Attenzione! Non si trova ") + lato +
                                                        " del modulo autolettura NORB. Contattare l'assistenza")};
    const QString uscita = QDir(cartella).filePath("PDF");
    if (!QDir().mkpath(uscita))
        return errore("cartella non creata: " + uscita);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture where progressivo = ? order by sequenza",
                       {progressivo.toLongLong()}, "nella creazione dei moduli autoletture", MySql::Origine::Tabelle))
        return errore(MySql::UltimoErrore);
    EsitoModuli e;
    const int totale = rs.RecordCount();
    for (; !rs.Eof(); rs.MoveNext()) {
        Fuzioni::AggiornaAvanzamento(avanzamento, e.parti, totale);
        const auto documento = ModuloAutolettura(lettura(rs), cartella);
        if (!documento)
            return errore("codice utente non numerico: " + rs.Txt("codice_utente"));
        QString motivo;
        if (!scrittore || !scrittore(*documento, QDir(uscita).filePath(NomeParte(progressivo, e.parti + 1)), motivo))
            return errore(motivo);
        ++e.parti;
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    return e;
}

void MostraModuliAutoletture(const QString &progressivo)
{
    const EsitoModuli e = CreaModuliAutoletture(progressivo, main_prg::DirPrg, ScrittorePdf,
                                                funzioni_speciali::ConsoleAperta.avanzamento);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Moduli Autoletture PDF", "Processo concluso");
}

} // namespace pdf_batch
