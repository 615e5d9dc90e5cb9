// The notice-outcome sheet of ILVO CAVURDIANO and TUMBRA's sheet of an arrears closure that was
// not carried out.

#include "export/run/Esportazione.h"
#include "export/sheets/Schede_Varianti.h"
#include "shared/foto/Foto_Scarico.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace esportazione::schede {

namespace {

bool contiene(const QString &stato, std::initializer_list<const char *> parole)
{
    for (const char *p : parole)
        if (stato.contains(QLatin1String(p)))
            return true;
    return false;
}

struct DatiPreavviso {
    QString mittenteNome, mittenteTelefono, mittenteEmail;
    MomentoPreavviso momento;
    QString idEsito, stato, dettaglio;
};

DatiPreavviso datiPreavviso(const Foglio &f, const Fuzioni::RecordAppalto *appalto)
{
    DatiPreavviso p;
    if (!appalto || appalto->ente_nome.toUpper() != u"ILVO CAVURDIANO")
        return p;
    MySql::Recordset ente;
    if (!MySql::Esegui(0, ente, QStringLiteral("SELECT * from ente WHERE ente_id = ?"), {appalto->ente_id},
                       QStringLiteral("scheda esito preavviso (ente)")))
        throw SchedaFallita("dati dell'ente non leggibili: " + MySql::UltimoErrore);
    if (!ente.Eof()) {
        p.mittenteNome = Fuzioni::TXT(ente.Field(QStringLiteral("ente_nome_dettaglio")));
        p.mittenteTelefono = Fuzioni::TXT(ente.Field(QStringLiteral("ente_telefono")));
        p.mittenteEmail = Fuzioni::TXT(ente.Field(QStringLiteral("ente_email")));
    }
    if (const auto rs = EsitoPreavvisoLettura(f)) {
        p.momento = MomentoPreavvisoDa(Fuzioni::TXT(rs->Field(QStringLiteral("data_ora_effettiva"))));
        p.idEsito = Fuzioni::TXT(rs->Field(QStringLiteral("response_id")));
        p.stato = Fuzioni::TXT(rs->Field(QStringLiteral("stato")));
        p.dettaglio = Fuzioni::TXT(rs->Field(QStringLiteral("dettaglio_preavviso")));
    }
    return p;
}

struct TestiPreavviso {
    QString riga, mittente, conferma;
};

// The notice line, the sender and the confirmation by the notice's channel.
TestiPreavviso testiPreavviso(const QString &modalita, const DatiPreavviso &p)
{
    const QString stato = p.stato.toUpper(), quando = p.momento.data + u' ' + p.momento.ora;
    const auto conferma = [&](const QString &parola) { return parola + "  " + quando; };
    // Received in either spelling the gateways write.
    if (modalita == u"1")
        return {"SMS inviato: " + quando, p.mittenteNome,
                conferma(contiene(stato, {"RECIEVED", "RECEIVED"}) ? "RICEVUTO"
                         : contiene(stato, {"SENT"})               ? "SPEDITO"
                                                                   : "FALLITO")};
    if (modalita == u"2")
        return {"MAIL inviata: " + quando, p.mittenteEmail,
                conferma(contiene(stato, {"READ", "RECIEVED", "RECEIVED"}) ? "RICEVUTA"
                         : contiene(stato, {"SENT"})                       ? "SPEDITA"
                                                                           : "FALLITA")};
    if (modalita == u"3") {
        const QString parola = contiene(stato, {"SUCCESS", "ANSWER"}) ? QStringLiteral("EFFETTUATA") : "FALLITA";
        // The call's detail carries its own moment after a seven-character prefix.
        const QString d = p.dettaglio;
        const QString esito = Tr(d).size() > 21 ? parola + "  " + d.mid(15, 2) + u'/' + d.mid(12, 2) + u'/' +
                                                      d.mid(7, 4) + "  " + d.mid(18, 8)
                                                : parola;
        return {"Telefonata:  " + quando, p.mittenteTelefono, esito};
    }
    return {};
}

} // namespace

void EsitoPreavviso(Foglio &f, const regole::SchedaLavoro &, const ScrittorePdf &pdf)
{
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(int(f.l.Intero(QStringLiteral("appalto_id"))));
    const DatiPreavviso dati = datiPreavviso(f, appalto);
    const TestiPreavviso testi = testiPreavviso(campo(f, "modalita_preavviso"), dati);
    Inizia(f, QString(), 9);
    Documento &d = f.doc;
    const auto etichetta = [&](const QString &testo, int left, int top) {
        d.Grassetto(true);
        d.Testo(testo, left, top);
    };
    const auto valore = [&](const QString &testo, int left, int top) {
        d.Grassetto(false);
        d.Testo(testo, left, top);
    };
    etichetta(testi.riga, 1000, 850);
    etichetta(QStringLiteral("da: "), 1000, 1350);
    valore(testi.mittente, 1400, 1350);
    etichetta(QStringLiteral("A:  "), 1000, 1850);
    valore(campo(f, "contatto_preavviso"), 1400, 1850);
    etichetta(QStringLiteral("Codice PDP: "), 1000, 2350);
    valore(NumeroTesto(campo(f, "pdr")), 2250, 2350);
    etichetta(QStringLiteral("Utente: "), 1000, 2850);
    valore(campo(f, "utente"), 1800, 2850);
    valore(campo(f, "indirizzo") + ", " + campo(f, "civico"), 1800, 3350);
    valore(campo(f, "comune"), 1800, 3850);
    etichetta(QStringLiteral("Interruzione: data "), 1000, 4350);
    valore(campo(f, "data_fine"), 2600, 4350);
    etichetta(QStringLiteral("fascia oraria: "), 3700, 4350);
    valore(campo(f, "fascia_oraria"), 5000, 4350);
    etichetta("Conferma ricezione: " + testi.conferma, 1000, 4850);
    etichetta("Id esito: " + dati.idEsito, 1000, 5350);
    f.Concludi(Tr(Car(campo(f, "extra"), 1, 20)) + "_006.pdf", pdf);
}

// ---- TUMBRA --------------------------------------------------------------------------------------

namespace {

struct Risposta {
    const char *testo;
    int top;
};
struct Domanda {
    const char *chiave, *breve;
    int topDicitura;
    std::initializer_list<Risposta> risposte;
};

const Domanda Domande[] = {
    {"CHIUSURE_TUMBRA_POSIZIONE_CONTATORE",
     "CTPC",
     4600,
     {{"IN CASA", 3750},
      {"SUL BALCONE", 3970},
      {"IN PROPRIETÀ PRIVATA", 4175},
      {"AL LIMITE DI PROPRIETÀ", 4380},
      {"NON CENSIBILE", 4580}}},
    {"CHIUSURE_TUMBRA_NICCHIA",
     "CTN",
     5230,
     {{"CONTIENE BATTERIA", 4800}, {"CONTIENE SINGOLO CONTATORE", 5010}, {"NON CENSIBILE", 5210}}},
    {"CHIUSURE_TUMBRA_CHIUSURA_NICCHIA",
     "CTCN",
     6260,
     {{"APERTA (NO SPORTELLO)", 5420},
      {"CHIUSA CON CHIAVE UNIFICATA", 5630},
      {"CHIUSA CON CHIAVE PRIVATA", 5835},
      {"CHIUSA CON LUCCHETTO", 6040},
      {"NON CENSIBILE", 6240}}},
    {"CHIUSURE_TUMBRA_COLONNA_MONTANTE",
     "CTCM",
     7080,
     {{"ACCESSIBILE SU SUOLO PUBBLICO", 6440},
      {"IN PROPRIETÀ PRIV.CON STACCO CONT.ACC.", 6660},
      {"IN PROPRIETÀ PRIVATA", 6860},
      {"NON CENSIBILE", 7080}}},
    {"CHIUSURE_TUMBRA_PRESA",
     "CTP",
     7700,
     {{"SU SUOLO PUBBLICO", 7280}, {"IN PROPRIETÀ PRIVATA", 7500}, {"NON CENSIBILE", 7700}}},
    {"CHIUSURE_TUMBRA_VALVOLE",
     "CTV",
     8740,
     {{"COLONNA MONTANTE", 7900}, {"PRESA", 8120}, {"ENTRAMBE", 8320}, {"NESSUNA", 8520}, {"NON CENSIBILE", 8720}}},
};

} // namespace

// The terminal writes the answers with short keywords; the form reads the long ones.
QString EspandiRisposteChiusura(QString extra)
{
    for (const Domanda &q : Domande)
        extra.replace("[" + QString::fromUtf8(q.breve) + ":", "[" + QString::fromUtf8(q.chiave) + ":");
    extra.replace(QStringLiteral("[CHIUSURE_TUMBRA_POSIZIONE_CONTATORE:IN PROPRIETÀ PRIVATA (CORTILE,..]"),
                  QStringLiteral("[CHIUSURE_TUMBRA_POSIZIONE_CONTATORE:IN PROPRIETÀ PRIVATA]"));
    return extra;
}

void SospensioniMorositaNonEseguite(Foglio &f, const regole::SchedaLavoro &s, const ScrittorePdf &pdf)
{
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(int(f.l.Intero(QStringLiteral("appalto_id"))));
    if (!appalto || appalto->ente_nome.toUpper() != u"TUMBRA" || campo(f, "Lettura_Eseguita") != u"N" ||
        campo(f, "fornitura") != u"C")
        return;
    const Fuzioni::CartellaContratto uscita =
        CartellaUscita(main_prg::DirOUT, appalto->ente_nome, appalto->fornitura_descrizione);
    if (!uscita)
        throw SchedaFallita(uscita.Rifiuto());
    const QString cartella = uscita.Percorso();
    if (!QDir().mkpath(cartella))
        throw SchedaFallita("cartella di esportazione non creata: " + cartella);
    const QDateTime adesso = QDateTime::currentDateTime();
    const QString nome = NumeroTesto(campo(f, "pdr")) + "_" + adesso.toString(QStringLiteral("yyyyMMdd")) + "_" +
                         adesso.toString(QStringLiteral("HHmm")) + "_Mancata_chiusura.pdf";

    // Without the client's scanned form the sheet means nothing to them: it is not made.
    const QString modulo = FileDati(QStringLiteral("images/scheda_sospensioni_non_eseguite.jpg"));
    if (!QFileInfo(modulo).isFile()) {
        main_prg::MostraMessaggio(QString(), QString(),
                                  "Attenzione! Non si trova il file immagine: " + modulo +
                                      "\r\nIl report con la scheda Sospensioni Morosità non eseguibili non verrà "
                                      "creato!");
        throw SchedaFallita("modulo non trovato: " + modulo);
    }
    Documento &d = f.doc;
    d.NuovaPagina();
    d.Carattere(10);
    d.Grassetto(true);
    d.Sfondo(modulo, 16765);
    const QString extra = EspandiRisposteChiusura(campo(f, "extra"));
    if (s.riscritti)
        s.riscritti->insert(QStringLiteral("extra"), extra);
    d.Testo(NumeroTesto(campo(f, "pdr")), 2700, 1650);
    d.Testo(campo(f, "data_lettura"), 8000, 1650);
    d.Testo(campo(f, "utente").left(40), 2700, 2050);
    d.Testo(campo(f, "localita"), 2700, 2450);
    d.Testo(Tr(campo(f, "indirizzo") + ", " + campo(f, "civico") + u' ' + campo(f, "barrato")).left(42), 2700, 2850);
    d.Testo(Tr(campo(f, "piano")), 2700, 3250);
    d.Testo(campo(f, "extra").left(20), 8000, 3250);

    for (const Domanda &q : Domande) {
        d.Carattere(8);
        d.Testo(QStringLiteral("NON CENSIBILE"), 2550, q.topDicitura);
        d.Carattere(10);
        for (const Risposta &r : q.risposte)
            // Matched from the second character on: the answer sits inside its brackets.
            if (extra.indexOf(QString::fromUtf8(q.chiave) + u':' + QString::fromUtf8(r.testo), 1) >= 1) {
                d.Segno(9850, r.top);
                break;
            }
    }

    d.Carattere(8);
    d.Corsivo(true);
    d.Testo("MOTIVO MANCATA ESECUZIONE:  " + Fuzioni::GetDescrizioneSegnalazione(campo(f, "segn1")), 1100, 10700, 9000);
    d.Testo(Tr(campo(f, "nota")), 1100, 10950, 9000);
    d.Corsivo(false);
    f.ConcludiIn(cartella, nome, pdf);
}

QStringList SalvaFotoTumbra(const RecordLettura &l, const QString &lavorazione)
{
    QStringList salvate;
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(int(l.Intero(QStringLiteral("appalto_id"))));
    if (!appalto || (main_prg::FotoSuBlob && !main_prg::FotoInLocale))
        return salvate;
    const Fuzioni::CartellaContratto uscita =
        CartellaUscita(main_prg::DirOUT, appalto->ente_nome, appalto->fornitura_descrizione);
    if (!uscita) {
        // The photos go to no other client's folder; the run tells why none was saved.
        main_prg::SegnalaPassoFallito("foto non salvate: " + uscita.Rifiuto());
        return salvate;
    }
    const QString cartella = uscita.Percorso();
    const QString nome =
        NumeroTesto(l[QStringLiteral("pdr")]) + u'_' + QString(l[QStringLiteral("utente")]).replace(u' ', u'_');
    for (int n = 1; n <= 3; ++n) {
        if (l.Intero("flag_foto_" + QString::number(n)) != 1)
            continue;
        const QString file = nome + u'_' + QString::number(n) + ".jpg";
        // A photo that cannot be copied is told by the copy and skipped.
        if (Fuzioni::DOWNLOAD_FOTO_FTP(NumeroTesto(lavorazione), NumeroTesto(l[QStringLiteral("sequenza")]),
                                       QString::number(n), cartella, file))
            salvate << cartella + file;
    }
    return salvate;
}

} // namespace esportazione::schede
