#include "tools/pdf/Pdf_Attivita.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"
#include "tools/pdf/Pdf_Batch.h"

#include <QDir>
#include <QFileInfo>

namespace pdf_batch {

namespace {

const QString Reinstallazione = QStringLiteral("LOPU_REINSTALLAZIONE");

QString pezzo(const QString &extra, int da, int a)
{
    return Fuzioni::Trim(extra.mid(da - 1, a - da + 1));
}

void piede(stampa::Documento &d, const QString &codiceServizio)
{
    d.Carattere(7);
    d.Testo("2", 5250, 15585, 2000);
    d.Testo(codiceServizio, 6500, 15585, 2000);
}

// The new meter's serial that the terminal recorded for a reinstallation.
bool matricolaNuova(const QString &idLettura, QString &matricola)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select act_value from letture_attivita where id_lettura = ? and act_name = 'matricola_nuova' "
                       "and act_name is not null and act_description is not null and act_value <> '' "
                       "order by id limit 1",
                       {idLettura.toLongLong()}, "nella lettura della nuova matricola"))
        return false;
    matricola = rs.Eof() ? QString() : rs.Txt("act_value");
    return true;
}

// One reading's report; `fase` follows the work so that a failure can say where it stopped.
class Rapporto {
public:
    Rapporto(const Riga &l, const QString &cartellaDati, const RetePdf &rete) : l_(l), dati_(cartellaDati), rete_(rete)
    {}
    int fase = 3;

    QString Crea(const stampa::ScrittorePdf &scrittore, QStringList &presi)
    {
        fase = 5;
        const QString codice = CodiceServizio(l_.value("extra"));
        const QString cartella = Fuzioni::PercorsoSicuro(QDir(dati_).filePath("PDF"), {l_.value("progressivo")});
        fase = 6;
        for (const QString &modulo : {ModuloAttivita1, ModuloAttivita2})
            if (!QFileInfo(QDir(dati_).filePath(modulo)).isFile())
                return "modulo mancante: " + modulo;
        const bool reinstallazione =
            funzioni_speciali::NomeEnte(l_.value("codice_ente").toInt()).toUpper() == Reinstallazione &&
            l_.value("lettura_eseguita") == u"E";
        QString matricola;
        if (reinstallazione && !matricolaNuova(l_.value("id"), matricola))
            return MySql::UltimoErrore;
        stampa::Documento d;
        d.NuovaPagina();
        PrimaPaginaAttivita(d, l_, reinstallazione, matricola, dati_);
        fase = 7;
        d.NuovaPagina();
        if (!QDir().mkpath(cartella))
            return "cartella non creata: " + cartella;
        QStringList foto;
        QStringList scaricate;
        for (int n = 1; n <= 3; ++n) {
            const QString file = QDir(cartella).filePath(QString::number(n) + ".jpg");
            const bool usata = Fuzioni::ValoreNumerico(l_.value("flag_foto_" + QString::number(n))) == 1;
            const FotoRest f = ScaricaFoto(rete_, l_.value("id"), QString::number(n), usata, file);
            if (!f.errore.isEmpty())
                return f.errore;
            foto << (f.salvata ? file : QString());
            if (f.salvata)
                scaricate << file;
        }
        fase = 13;
        SecondaPaginaAttivita(d, codice, foto, dati_);
        fase = 14;
        const QString pdf = QDir(cartella).filePath(NomeFileLibero(cartella, codice, ".pdf", presi));
        QString motivo;
        if (!scrittore || !scrittore(d, pdf, motivo))
            return motivo.isEmpty() ? QStringLiteral("conversione in PDF non riuscita") : motivo;
        presi << pdf;
        CancellaFile(scaricate);
        return {};
    }

private:
    const Riga &l_;
    QString dati_;
    const RetePdf &rete_;
};

esiti::Esito fallita(const QString &codiceUtente, int fase, const QString &descrizione)
{
    return esiti::Esito::Errore("#", "Crea PDF",
                                "Errore nel creare il PDF del codice servizio " + codiceUtente + " alla fase [ " +
                                    QString::number(fase) + " ] [ " + descrizione + " ]");
}

EsitoAttivita conEsito(const esiti::Esito &esito)
{
    EsitoAttivita e;
    static_cast<esiti::Esito &>(e) = esito;
    return e;
}

} // namespace

Riga RigaLettura(const MySql::Recordset &rs)
{
    Riga r;
    for (int i = 0; i < rs.FieldCount(); ++i)
        r.insert(rs.FieldName(i).toLower(), rs.Txt(rs.FieldName(i)));
    return r;
}

QString Accessibilita(const QString &accNuova, const QString &acc)
{
    const QString v = accNuova.isEmpty() ? acc : accNuova;
    static const QHash<QString, QString> nomi = {{"A", "AC"}, {"P", "PC"}, {"N", "NA"}};
    return nomi.value(v, v);
}

QString EsitoIntervento(const QString &letturaEseguita)
{
    return letturaEseguita == u"E" ? QStringLiteral("OK") : letturaEseguita == u"N" ? QStringLiteral("KO") : QString();
}

QString TestoSegnalazione(const QString &segn1)
{
    const int i = main_prg::GetIndiceSegn(segn1);
    if (i < 1)
        return {};
    const Fuzioni::RecordSegnalazione &s = Fuzioni::TabellaSegnalazioni[size_t(i)];
    return Fuzioni::RiempiCampo(s.codice, "SS", 5) + " - " + s.Descrizione;
}

QString CodiceServizio(const QString &extra)
{
    return pezzo(extra, 119, 148);
}

QString NomeFileLibero(const QString &cartella, const QString &nome, const QString &estensione,
                       const QStringList &presi)
{
    QString base = Fuzioni::NomeCartellaSicuro(nome);
    if (base.isEmpty())
        base = QStringLiteral("unnamed");
    QString candidato = base + estensione;
    for (int n = 2;
         QFileInfo::exists(QDir(cartella).filePath(candidato)) || presi.contains(QDir(cartella).filePath(candidato));
         ++n)
        candidato = base + "_" + QString::number(n) + estensione;
    return candidato;
}

void PrimaPaginaAttivita(stampa::Documento &d, const Riga &l, bool reinstallazione, const QString &matricolaNuova,
                         const QString &cartellaDati)
{
    const QString codice = CodiceServizio(l.value("extra"));
    const QString extra = l.value("extra");
    d.Sfondo(QDir(cartellaDati).filePath(ModuloAttivita1), 16300);
    d.Angolo(0);
    d.Grassetto(true);
    d.Carattere(12);
    const std::tuple<QString, int, int, int> righe[] = {
        {l.value("codice_utente"), 2400, 1725, 5000},
        {l.value("comune"), 2400, 2050, 5000},
        {l.value("localita"), 2400, 2400, 3600},
        {l.value("indirizzo") + ", " + l.value("civico"), 7600, 2400, 7600},
        {codice, 5150, 3100, 3600},
        {l.value("terminale"), 4000, 3550, 3200},
        {pezzo(extra, 189, 288), 4000, 3850, 6000},
        {l.value("utente"), 4000, 4415, 6000},
        {pezzo(extra, 59, 88), 4000, 4715, 6000},
        {pezzo(extra, 89, 118), 4000, 5015, 6000},
        {l.value("data_lettura") + " " + l.value("ora_lettura"), 4000, 5950, 6000},
        {EsitoIntervento(l.value("lettura_eseguita")), 4000, 6400, 4000},
        {Fuzioni::Trim(TestoSegnalazione(l.value("segn1"))), 4000, 6850, 7500},
        {l.value("nota"), 4000, 7600, 7500},
        {l.value("matricola"), 4000, 8700, 7500},
        {l.value("latitudine"), 4000, 9120, 7500},
        {l.value("longitudine"), 4000, 9550, 7500},
        {Accessibilita(l.value("acc_nuova"), l.value("acc")), 4000, 9980, 7500},
    };
    for (const auto &[testo, left, top, width] : righe)
        d.Testo(testo, left, top, width);
    if (reinstallazione) {
        d.Testo(matricolaNuova, 4000, 10900, 7500);
        d.Testo(l.value("lettura_nuova"), 4000, 12120, 7500);
    }
    piede(d, codice);
}

void SecondaPaginaAttivita(stampa::Documento &d, const QString &codiceServizio, const QStringList &foto,
                           const QString &cartellaDati)
{
    d.Sfondo(QDir(cartellaDati).filePath(ModuloAttivita2), 16300);
    d.Angolo(0);
    const std::pair<int, int> posti[] = {{1000, 1800}, {1000, 6500}, {6000, 1800}};
    for (int i = 0; i < 3 && i < foto.size(); ++i)
        if (!foto[i].isEmpty())
            d.Immagine(foto[i], posti[i].first, posti[i].second, 4000, 4000);
    piede(d, codiceServizio);
}

EsitoAttivita CreaPdfAttivita(const QString &progressivo, const QString &contrassegno, const QString &cartellaDati,
                              const stampa::ScrittorePdf &scrittore, const RetePdf &rete,
                              Fuzioni::Avanzamento *avanzamento)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select * from letture where progressivo = ? and stato = 'SPE' and "
                       "ifnull(flag_controllata, '') = ?",
                       {progressivo.toLongLong(), contrassegno}, "nella scelta delle letture del rapporto attività",
                       MySql::Origine::Tabelle))
        return conEsito(fallita("", 1, MySql::UltimoErrore));
    if (rs.Eof())
        return conEsito(esiti::Esito::Errore("#", "Crea PDF", "Non sono stati trovati record"));
    EsitoAttivita e;
    const int totale = rs.RecordCount();
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        const Riga l = RigaLettura(rs);
        Fuzioni::AggiornaAvanzamento(avanzamento, i, totale);
        Rapporto r(l, cartellaDati, rete);
        const QString errore = r.Crea(scrittore, e.file);
        if (!errore.isEmpty()) {
            static_cast<esiti::Esito &>(e) = fallita(l.value("codice_utente"), r.fase, errore);
            return e;
        }
        ++e.pdf;
    }
    return e;
}

void CREA_PDF_ATTIVITA_LOPU()
{
    const QString contrassegno = main_prg::ScegliDaCombo("CONTRASSEGNI", "CONTRASSEGNI", 0, false);
    const EsitoAttivita e = CreaPdfAttivita(main_prg::LavorazioneCorrente.trimmed(), contrassegno, main_prg::DirPrg,
                                            ScrittorePdf, ReteHttp(), funzioni_speciali::ConsoleAperta.avanzamento);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Crea PDF", "FINITO!");
}

void RegistraAttivita()
{
    funzioni_speciali::RegistraProcedura("CREA_PDF_ATTIVITA_LOPU", [](const QVariantList &) {
        CREA_PDF_ATTIVITA_LOPU();
        return true;
    });
}

} // namespace pdf_batch
