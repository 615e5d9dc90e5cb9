#include "readers/reports/Report_Lavorazioni.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace letturisti {

namespace {

// The client, name and catalogue of a work order's contract.
struct ContrattoLavorazione {
    qint64 appalto = 0, ente = 0;
    QString nomeEnte;
};

esiti::Esito contratto(qint64 progressivo, ContrattoLavorazione &c)
{
    c = {};
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select appalto_id from letture where progressivo=? group by appalto_id order by appalto_id",
                       {progressivo}, "ContrattoLavorazione"))
        return GiaSegnalato();
    if (rs.Eof())
        return esiti::Esito::Errore("!", "Lavorazione vuota", "Nessuna lettura per questa lavorazione");
    // A work order of several contracts is reported with the first one.
    c.appalto = NumeroCampo(rs, "appalto_id");
    if (const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(c.appalto))) {
        c.ente = a->ente_id;
        c.nomeEnte = a->ente_nome;
    }
    return esiti::Esito::Riuscito();
}

void formaRiepilogo(TabellaReport &t)
{
    t.larghezze = {{0, 5000}, {1, 3000}};
    t.allineamenti = {{0, Allineamento::Destra}, {1, Allineamento::Sinistra}};
    t.intestazioneGrassetto = true;
    t.intestazioneCentrata = true;
}

QStringList codiciCon(const QList<VoceCatalogo> &voci, bool VoceCatalogo::*flag)
{
    QStringList c;
    for (const VoceCatalogo &v : voci)
        if (v.*flag)
            c << v.codice;
    return c;
}

// The note-code summary of a work order; `fornitura` empty when not asked; `regolaEnte` applies the
// client rule of "UFE" (first note field only, every supply).
EsitoReport riepilogoCodici(qint64 progressivo, const QString &fornitura, const QString &titolo, bool regolaEnte)
{
    ContrattoLavorazione c;
    if (const esiti::Esito e = contratto(progressivo, c); !e.ok)
        return Rifiuto(e);
    QList<VoceCatalogo> catalogo;
    if (!CatalogoEnte(c.ente, SedeCorrente(), catalogo))
        return Rifiuto(GiaSegnalato());
    const bool ufe = regolaEnte && c.nomeEnte == "UFE";
    QList<VoceCatalogo> voci;
    for (const VoceCatalogo &v : catalogo)
        if (fornitura.isEmpty() || (fornitura == "G" && v.g) || (fornitura == "A" && v.a) || (fornitura == "E" && v.e))
            voci << v;
    QStringList codici;
    for (const VoceCatalogo &v : voci)
        codici << v.codice;

    const QStringList cartoline = codiciCon(catalogo, &VoceCatalogo::cartolina);
    CondizioneSql sql{"select count(*) as tot, sum(if(", {}};
    sql += InTesti("segn1", cartoline);
    if (!ufe) {
        sql += " or ";
        sql += InTesti("segn2", cartoline);
        sql += " or ";
        sql += InTesti("segn3", cartoline);
    }
    sql += ", 1, 0)) as Cartoline";
    sql += ColonneCodici(codici, {}, ufe);
    sql.Con(" from letture where progressivo=?", progressivo);
    if (!fornitura.isEmpty() && !ufe)
        sql.Con(" and fornitura=?", fornitura);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "RiepilogoSegnalazioni"))
        return Rifiuto(GiaSegnalato());

    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {titolo, "TOTALE"};
    t.righe << QStringList{"LETTURE TOTALI", rs.Txt("tot")} << QStringList{"di cui CARTOLINE", rs.Txt("Cartoline")};
    for (int i = 0; i < voci.size(); ++i)
        t.righe << QStringList{voci[i].codice + "-" + voci[i].descrizione,
                               QString::number(NumeroCampo(rs, "c" + QString::number(i)))};
    formaRiepilogo(t);
    return r;
}

// The outcome classes of a work order; `variante` counts as the window's unlisted summary does.
EsitoReport esitiLavorazione(qint64 progressivo, const QString &azienda, bool variante)
{
    ContrattoLavorazione c;
    if (const esiti::Esito e = contratto(progressivo, c); !e.ok)
        return Rifiuto(e);
    QList<VoceCatalogo> catalogo;
    if (!CatalogoEnte(c.ente, SedeCorrente(), catalogo))
        return Rifiuto(GiaSegnalato());
    const QStringList cartoline = codiciCon(catalogo, &VoceCatalogo::cartolina);
    const QStringList cambi = codiciCon(catalogo, &VoceCatalogo::matricola);
    CondizioneSql sql{"select ", {}};
    sql += ColonneEsiti(cartoline, cambi, variante);
    sql += " from letture where stato in ('LET','SPE') and ";
    sql.Con("progressivo=?", progressivo);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "SommarioLavorazione"))
        return Rifiuto(GiaSegnalato());

    const QLocale locale = LocaleReport();
    auto cella = [&](const char *campo) { return FormatoMigliaia(NumeroCampo(rs, campo), locale); };
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"ESITI RILEVAZIONE", "TOT"};
    if (!variante && azienda == "BASE")
        t.righe = {{"LETTURE IN CARICO", cella("tot")},
                   {"LETTURE SENZA SEGNALAZIONE", cella("Normali")},
                   {"AUTOLETTURE", cella("Autoletture")},
                   {"SEGNALAZIONI CON LETTURA", cella("SegnConLett")},
                   {"SEGNALAZIONI SENZA LETTURA", cella("SegnSenzaLett")},
                   {"CARTOLINE", cella("Cartoline")}};
    else
        t.righe = {{"LETTURE NORMALI", cella("Normali")},
                   {"AUTOLETTURE", cella("Autoletture")},
                   {"SEGNALAZIONI CON LETTURA", cella("SegnConLett")},
                   {"SEGNALAZIONI SENZA LETTURA", cella("SegnSenzaLett")},
                   {"CARTOLINE", cella("Cartoline")},
                   {"CAMBI CONTATORE/MATRICOLA ERRATE", cella("Cambi_Matricole")}};
    formaRiepilogo(t);
    return r;
}

} // namespace

CondizioneSql ColonneEsiti(const QStringList &cartoline, const QStringList &cambi, bool variante)
{
    const QString valore = "lettura REGEXP('[0123456789.,]')";
    const QString senzaNote = "(segn1 is null or segn1='' or segn1='0') and (segn2 is null or segn2='' or "
                              "segn2='0') and (segn3 is null or segn3='' or segn3='0')";
    auto inTutti = [](const QStringList &codici, const QString &forma) {
        CondizioneSql s;
        for (const char *campo : {"segn1", "segn2", "segn3"}) {
            if (!s.Vuota())
                s += " or ";
            s += InTesti(QString(forma).arg(QLatin1String(campo)), codici);
        }
        return s;
    };
    CondizioneSql sql{"count(*) as tot, ", {}};
    if (variante)
        sql += "sum(if(" + valore + " and " + senzaNote + ", 1, 0)) as Normali, ";
    else
        sql += "sum(if(" + valore +
               " and if(autolettura is null, 0, autolettura)=0 and (if(segn1 is null or segn1='', '0', "
               "segn1)='0') and (if(segn2 is null or segn2='', '0', segn2)='0') and (if(segn3 is null or "
               "segn3='', '0', segn3)='0'), 1, 0)) as Normali, ";
    sql += "sum(if(autolettura=1, 1, 0)) as Autoletture, ";
    sql += "sum(if(" + valore + " and not(" + senzaNote + "), 1, 0)) as SegnConLett, ";
    if (variante) {
        sql += "sum(if(not(" + valore + ") and not(" + senzaNote + "), 1, 0)) as SegnSenzaLett, ";
    } else {
        sql += "sum(if(not(" + valore + ") and not(";
        sql += inTutti(cartoline, "if(%1 is null or %1='', '0', %1)");
        sql += "), 1, 0)) as SegnSenzaLett, ";
    }
    sql += "sum(if(";
    sql += inTutti(cartoline, "%1");
    sql += ", 1, 0)) as Cartoline, sum(if(";
    sql += inTutti(cambi, "%1");
    sql += ", 1, 0)) as Cambi_Matricole";
    return sql;
}

EsitoReport SommarioLavorazionePerPeriodo(const PeriodoReport &p)
{
    LavorazioniPeriodo lav;
    if (const esiti::Esito e = ListaLavorazioniNelPeriodo(p, lav); !e.ok)
        return Rifiuto(e);
    CondizioneSql sql{"SELECT le.lavorazione_id, le.progressivo as ID_lav, w.lavorazione_nome as Nome_lav, "
                      "w.lavorazione_data_out as Data_out_lav, sum(if(le.stato='LET' or le.stato='SPE',1,0)) as "
                      "tot, count(distinct le.data_lettura) as giorni FROM letture as le left join " +
                          TabellaMain("lavorazione") +
                          " w on w.lavorazione_id = le.lavorazione_id where le.stato in ('LET','SPE') and ",
                      {}};
    sql += lav.lista;
    sql += " group by le.lavorazione_id order by le.lavorazione_id";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "SommarioLavorazionePerPeriodo", NessunDato()); !e.ok)
        return Rifiuto(e);
    const QLocale locale = LocaleReport();
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"ID lav.",        "Mese",          "Anno",          "Nome Lavorazione",
                      "Totale letture", "Totale giorni", "Letture/giorno"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 giorni = NumeroCampo(rs, "giorni"), totale = NumeroCampo(rs, "tot");
        // A work order whose readings carry no date at all would divide by zero: it is left out.
        if (giorni <= 0)
            continue;
        const QString uscita = rs.Txt("Data_out_lav");
        t.righe << QStringList{rs.Txt("ID_lav"),
                               uscita.mid(4, 2),
                               uscita.left(4),
                               rs.Txt("Nome_lav"),
                               QString::number(totale),
                               QString::number(giorni),
                               FormatoFisso(double(totale) / double(giorni), locale)};
    }
    t.larghezze = {{0, 1400}, {1, 1400}, {2, 1400}, {3, 3600}, {4, 1400}, {5, 1400}, {6, 1600}};
    t.intestazioneGrassetto = true;
    return r;
}

EsitoReport SegnalazioniPerLetturista(const CondizioneSql &letturisti, const PeriodoReport &p)
{
    LavorazioniPeriodo lav;
    if (const esiti::Esito e = ListaLavorazioniNelPeriodo(p, lav); !e.ok)
        return Rifiuto(e);
    // The catalogue of the client and branch of the first work order of the period.
    QList<VoceCatalogo> catalogo;
    if (!CatalogoEnte(lav.ente, lav.sede, catalogo))
        return Rifiuto(GiaSegnalato());
    QStringList codici;
    for (const VoceCatalogo &v : catalogo)
        codici << v.codice;
    // The server first counts the readings of each work order, reader and three notes: the code
    // columns then add up those few rows, each counting its readings, where they compared every code
    // with every reading.
    CondizioneSql sql{"SELECT le.lavorazione_id, le.progressivo, w.lavorazione_nome, le.terminale, " +
                          NomeLetturistaSede("le.") +
                          " as nome_letturista, sum(le.n) as tot, sum(if(le.segn1 = '',0,le.n)) as segnalate",
                      {SedeCorrente()}};
    sql += ColonneCodici(codici, "le.", false, "le.n");
    sql += " FROM (select le.lavorazione_id, le.progressivo, le.terminale, le.segn1, le.segn2, le.segn3, count(*) as n "
           "from letture as le where le.stato in ('LET','SPE') and ";
    sql += lav.lista;
    sql += " and ";
    sql += letturisti;
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva("le."), p, true);
    sql += " group by le.lavorazione_id, le.terminale, le.segn1, le.segn2, le.segn3) as le left join " +
           TabellaMain("lavorazione") +
           " w on w.lavorazione_id = le.lavorazione_id group by le.lavorazione_id, le.terminale order by "
           "le.lavorazione_id, le.terminale";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "SegnalazioniPerLetturista", NessunDato()); !e.ok)
        return Rifiuto(e);
    const QLocale locale = LocaleReport();
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"lavorazione_id",  "ID lav.",     "Nome lav.",  "ID letturista",
                      "Nome letturista", "TOT LETTURE", "Tot. segn.", "%"};
    for (const VoceCatalogo &v : catalogo)
        t.intestazione << v.codice + "-" + v.descrizione << "%";
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 totale = NumeroCampo(rs, "tot");
        auto quota = [&](qint64 n) {
            return FormatoFisso(totale > 0 ? 100.0 * double(n) / double(totale) : 0.0, locale);
        };
        QStringList riga{QString(),
                         rs.Txt("progressivo"),
                         rs.Txt("lavorazione_nome"),
                         rs.Txt("terminale"),
                         rs.Txt("nome_letturista"),
                         QString::number(totale),
                         QString::number(NumeroCampo(rs, "segnalate")),
                         quota(NumeroCampo(rs, "segnalate"))};
        for (int i = 0; i < codici.size(); ++i) {
            const qint64 n = NumeroCampo(rs, "c" + QString::number(i));
            riga << QString::number(n) << quota(n);
        }
        t.righe << riga;
    }
    t.nascoste = {0};
    for (int c = 1; c < t.intestazione.size(); ++c)
        t.larghezze.insert(c, 2400);
    t.intestazioneGrassetto = true;
    return r;
}

EsitoReport RendimentoLetturistiPerSegnalazione(const CondizioneSql &letturisti, const PeriodoReport &p)
{
    // Every code of the catalogue, of every client and branch, once.
    MySql::Recordset cod;
    if (!MySql::Esegui(0, cod, "select distinct codice from segnalazioni order by codice", {},
                       "RendimentoLetturistiPerSegnalazione"))
        return Rifiuto(GiaSegnalato());
    QStringList codici;
    for (; !cod.Eof(); cod.MoveNext())
        codici << cod.Txt("codice");
    CondizioneSql sql{"select le.terminale, le.progressivo, le.stato, " + NomeLetturistaSede("le.") +
                          " as letturista, w.lavorazione_nome, min(" + ChiaveDataEffettiva("le.") +
                          ") as primo, count(le.lettura) as effettuate",
                      {SedeCorrente()}};
    sql += ColonneCodici(codici, "le.", true);
    sql += " from letture le left join " + TabellaMain("lavorazione") +
           " w on w.lavorazione_id = le.lavorazione_id where le.stato in ('LET','SPE') and ";
    sql += letturisti;
    sql += " and ";
    sql += CondizionePeriodo(ChiaveDataEffettiva("le."), p, true);
    sql += " group by le.terminale, le.progressivo order by le.terminale, le.progressivo";
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "RendimentoLetturistiPerSegnalazione", NessunDato()); !e.ok)
        return Rifiuto(e);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {"terminale", "progressivo",       "stato", "letturista", "lavorazione_nome",
                      "data",      "Letture effettuate"};
    t.intestazione << codici;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga{rs.Txt("terminale"),    rs.Txt("progressivo"),      rs.Txt("stato"),
                         rs.Txt("letturista"),   rs.Txt("lavorazione_nome"), GiornoDaChiave(rs.Txt("primo")),
                         rs.TxtNum("effettuate")};
        for (int i = 0; i < codici.size(); ++i)
            riga << QString::number(NumeroCampo(rs, "c" + QString::number(i)));
        t.righe << riga;
    }
    t.intestazioneGrassetto = true;
    return r;
}

bool FornitureLavorazione(qint64 progressivo, QStringList &forniture)
{
    forniture.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select fornitura from letture where progressivo=? group by fornitura", {progressivo},
                       "FornitureLavorazione"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        forniture << rs.Txt("fornitura");
    return true;
}

esiti::Esito LeggiFornitura(const QString &risposta, QString &lettera)
{
    lettera = risposta.trimmed().toUpper();
    if (lettera == "G" || lettera == "A" || lettera == "E")
        return esiti::Esito::Riuscito();
    lettera.clear();
    return esiti::Esito::Errore("!", "Errore",
                                "Campo obbligatorio, i valori ammessi sono A oppure G oppure E. Ripetere l'operazione");
}

EsitoReport SommarioSegnalazioni(qint64 progressivo, const QString &fornitura)
{
    static const QHash<QString, QString> titoli{
        {"G", "ESITI RILEVAZIONE GAS"}, {"A", "ESITI RILEVAZIONE ACQUA"}, {"E", "ESITI RILEVAZIONE ENERGIA"}};
    return riepilogoCodici(progressivo, fornitura, titoli.value(fornitura), true);
}

EsitoReport RiepilogoSegnalazioniLavorazione(qint64 progressivo)
{
    return riepilogoCodici(progressivo, {}, "ESITI RILEVAZIONE", false);
}

EsitoReport SommarioLavorazione(qint64 progressivo, const QString &azienda)
{
    return esitiLavorazione(progressivo, azienda, false);
}

EsitoReport SommarioEsitiLavorazione(qint64 progressivo)
{
    return esitiLavorazione(progressivo, {}, true);
}

} // namespace letturisti
