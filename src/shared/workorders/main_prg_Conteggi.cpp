#include "shared/workorders/main_prg_Conteggi.h"

#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <array>
#include <cmath>

namespace main_prg {

namespace {

struct Stato {
    const char *stato;
    const char *colonna;
};
// The states counted into the work order's row, with the column of each.
constexpr Stato statiLavorazione[] = {{"NUL", "NULLE"}, {"RIS", "RIS"}, {"ASS", "ASS"}, {"CAR", "CAR"},
                                      {"LET", "LET"},   {"SEL", "SEL"}, {"SPE", "SPE"}};

// A count read back as a whole number, whatever numeric form the driver gives the sum.
qint64 conteggio(const MySql::Recordset &rs, const char *colonna)
{
    return qint64(std::llround(Fuzioni::ValoreNumerico(rs.TxtNum(colonna))));
}

// `stato`: the expression of the state (letture_spedizione::ColonnaStato).
template <size_t N> QString somme(const Stato (&stati)[N], const QString &stato)
{
    QStringList s;
    for (const Stato &st : stati)
        s << QString("sum(if(%1='%2', 1, 0)) as %3").arg(stato, st.stato, st.colonna);
    return s.join(", ");
}

// Inside a run the failed recount is the run's: its closing tells it, in its one box.
bool erroreConteggi(const QString &testo)
{
    const QString errore = "E' incorso un errore imprevisto nel riallineo conteggi della lavorazione " +
                           LavorazioneCorrente + " [ " + testo + " ]";
    if (InCorsa()) {
        ScriviLog("### " + errore);
        SegnalaPassoFallito(errore);
    } else
        MostraMessaggio("#", "Errore riallineo conteggi", errore);
    return false;
}

bool erroreLista(const QString &testo)
{
    MostraMessaggio("#", "Errore apertura file", "Errore nel aprire la lista file [ " + testo + " ]");
    return false;
}

// The readings of a work order counted by state (and by file), read from an index of letture in its
// own order: one row per state and file, no expression over every reading.
// The server compares states without regard to case or trailing blanks, and groups them so.
template <size_t N> int posizioneStato(const Stato (&stati)[N], const QString &stato)
{
    const QString s = Fuzioni::Trim(stato).toUpper();
    for (size_t k = 0; k < N; ++k)
        if (s == QLatin1String(stati[k].stato))
            return int(k);
    return -1;
}

// The readings an export run has claimed are SEL for every reader: their counts move from LET to SEL
// in their group. Read from the claims, only while a run holds some of the work order.
bool spostaLetturePrese(qint64 progressivo, const QString &colonne, bool giorni, QVector<ConteggioLetture> &out)
{
    if (!letture_spedizione::InCorso(progressivo))
        return true;
    QString gruppo = colonne;
    gruppo.remove(QStringLiteral("stato, "));
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select " + gruppo + ", count(*) as n from " + letture_spedizione::Tabella +
                           " s join letture l on l.id = s.id_lettura where s.progressivo=? and l.progressivo=? and "
                           "l.stato='LET' group by " +
                           gruppo,
                       {progressivo, progressivo}, "nel contare le letture in spedizione"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        ConteggioLetture sel{rs.TxtNum("carico"), QStringLiteral("SEL"), rs.TxtNum("indice_file"),
                             giorni ? Fuzioni::Trim(rs.Txt("data_lettura")) : QString(), conteggio(rs, "n")};
        for (ConteggioLetture &c : out)
            if (c.carico == sel.carico && c.indiceFile == sel.indiceFile && c.dataLettura == sel.dataLettura &&
                Fuzioni::Trim(c.stato).toUpper() == u"LET")
                c.n -= sel.n;
        out.append(sel);
    }
    return true;
}

// The counts of the scope that shares them, by work order and table.
struct Condivisi {
    QHash<QString, QVector<ConteggioLetture>> letti;
};
Condivisi *condivisi = nullptr;

} // namespace

ConteggiCondivisi::ConteggiCondivisi()
{
    // Nested scopes share the outer one's counts.
    if (!condivisi)
        condivisi = new Condivisi;
    else
        proprietario_ = false;
}

ConteggiCondivisi::~ConteggiCondivisi()
{
    if (proprietario_) {
        delete condivisi;
        condivisi = nullptr;
    }
}

bool ContaLetture(const QString &numero, const QString &tabella, bool conGiorni, QVector<ConteggioLetture> &out)
{
    out.clear();
    if (!Fuzioni::IsIntero(Fuzioni::Trim(numero)))
        return false;
    // Inside a shared scope the days are always read: whoever asks next may need them.
    const bool giorni = conGiorni || condivisi;
    const QString chiave = Fuzioni::Trim(numero) + "|" + tabella;
    if (condivisi && condivisi->letti.contains(chiave)) {
        out = condivisi->letti.value(chiave);
        return true;
    }
    // Grouped in the order of the (progressivo, carico, stato, indice_file, data_lettura) index: the
    // server reads the index alone, without a temporary table.
    const QString colonne = giorni ? QStringLiteral("carico, stato, indice_file, data_lettura")
                                   : QStringLiteral("carico, stato, indice_file");
    MySql::Recordset rs;
    if (!MySql::Esegui(
            1, rs, "select " + colonne + ", count(*) as n from " + tabella + " where progressivo=? group by " + colonne,
            {Fuzioni::Trim(numero).toLongLong()}, "nel contare le letture della lavorazione"))
        return false;
    out.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.TxtNum("carico"), rs.Txt("stato"), rs.TxtNum("indice_file"),
                    giorni ? Fuzioni::Trim(rs.Txt("data_lettura")) : QString(), conteggio(rs, "n")});
    if (tabella == u"letture" && !spostaLetturePrese(Fuzioni::Trim(numero).toLongLong(), colonne, giorni, out))
        return false;
    if (condivisi)
        condivisi->letti.insert(chiave, out);
    return true;
}

qint64 ConteggioStati::Di(const QString &stato) const
{
    const int k = posizioneStato(statiLavorazione, stato);
    return k >= 0 ? stati[size_t(k)] : 0;
}

qint64 ConteggioStati::Totale() const
{
    qint64 t = 0;
    for (qint64 n : stati)
        t += n;
    return t;
}

bool ConteggiPerFile(const QString &numero, QHash<qint64, ConteggioStati> &out)
{
    out.clear();
    QVector<ConteggioLetture> conti;
    if (!ContaLetture(numero, "letture", false, conti))
        return false;
    for (const ConteggioLetture &c : std::as_const(conti)) {
        const int k = posizioneStato(statiLavorazione, c.stato);
        if (k >= 0)
            out[c.indiceFile.toLongLong()].stati[size_t(k)] += c.n;
    }
    return true;
}

bool ConteggiLavorazione(const QString &numero, ConteggioStati &out)
{
    out = {};
    QHash<qint64, ConteggioStati> perFile;
    if (!ConteggiPerFile(numero, perFile))
        return false;
    for (const ConteggioStati &f : std::as_const(perFile))
        for (size_t k = 0; k < out.stati.size(); ++k)
            out.stati[k] += f.stati[k];
    return true;
}

bool ConteggiPerLavorazioni(const QList<qint64> &numeri, QHash<qint64, ConteggioStati> &out)
{
    out.clear();
    if (numeri.isEmpty())
        return true;
    QVariantList valori;
    for (qint64 n : numeri)
        valori << n;
    const QString elenco = scelte::Segnaposti(numeri.size());
    // Grouped in the order of the (progressivo, carico, stato, ...) index: the server reads the index
    // alone; the loads are summed here.
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select progressivo, carico, stato, count(*) as n from letture where progressivo in (" + elenco +
                           ") group by progressivo, carico, stato",
                       valori, "nel contare le letture delle lavorazioni"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int k = posizioneStato(statiLavorazione, rs.Txt("stato"));
        if (k >= 0)
            out[rs.TxtNum("progressivo").toLongLong()].stati[size_t(k)] += conteggio(rs, "n");
    }
    if (!letture_spedizione::InCorso())
        return true;
    // What an export run has claimed shows SEL in every panel.
    MySql::Recordset prese;
    if (!MySql::Esegui(1, prese,
                       "select s.progressivo, count(*) as n from " + letture_spedizione::Tabella +
                           " s join letture l on l.id = s.id_lettura and l.progressivo = s.progressivo where "
                           "s.progressivo in (" +
                           elenco + ") and l.stato='LET' group by s.progressivo",
                       valori, "nel contare le letture in spedizione"))
        return false;
    const size_t let = size_t(posizioneStato(statiLavorazione, "LET")),
                 sel = size_t(posizioneStato(statiLavorazione, "SEL"));
    for (; !prese.Eof(); prese.MoveNext()) {
        ConteggioStati &c = out[prese.TxtNum("progressivo").toLongLong()];
        const qint64 n = conteggio(prese, "n");
        c.stati[let] -= n;
        c.stati[sel] += n;
    }
    return true;
}

platform::Outcome ScriviConteggiStati(const QString &lavorazioneId, const ConteggioStati &c)
{
    if (!Fuzioni::IsIntero(Fuzioni::Trim(lavorazioneId)))
        return false;
    QStringList set;
    QVariantList valori;
    for (size_t k = 0; k < std::size(statiLavorazione); ++k) {
        set << QString(statiLavorazione[k].colonna) + "=?";
        valori << c.stati[k];
    }
    valori << Fuzioni::Trim(lavorazioneId).toLongLong();
    return MySql::Esegui(0, "update lavorazione set " + set.join(", ") + " where lavorazione_id=?", valori,
                         "nel riallineo conteggi");
}

platform::Outcome RiallineaConteggi(const QString &lavorazioneId, const QString &numero, bool soloStati)
{
    if (!Fuzioni::IsIntero(lavorazioneId) || !Fuzioni::IsIntero(numero))
        return erroreConteggi("lavorazione non valida: " + lavorazioneId + " / " + numero);
    if (soloStati) {
        // The states alone come from an index, not from the rows.
        ConteggioStati conti;
        if (!ConteggiLavorazione(numero, conti) || !ScriviConteggiStati(lavorazioneId, conti))
            return erroreConteggi(MySql::UltimoErrore);
        return true;
    }
    QStringList set;
    {
        MySql::Recordset rs;
        if (!MySql::Esegui(
                1, rs,
                "select sum(if(lettura REGEXP('[0123456789.,]'), 1, 0)) as rilevate, " +
                    somme(statiLavorazione, letture_spedizione::ColonnaStato(numero.trimmed().toLongLong())) +
                    " from letture where progressivo=?",
                {numero.trimmed().toLongLong()}, "nel riallineo conteggi"))
            return erroreConteggi(MySql::UltimoErrore);
        if (rs.Eof()) {
            MostraMessaggio("", "", "0 record");
            return erroreConteggi("0 record");
        }
        for (const Stato &st : statiLavorazione)
            set << QString(st.colonna) + "=" + QString::number(conteggio(rs, st.colonna));
        set << "RILEVATE=" + QString::number(conteggio(rs, "rilevate"));
    }
    if (!MySql::EseguiQuery(0, "update lavorazione set " + set.join(", ") +
                                   " where lavorazione_id=" + lavorazioneId.trimmed()))
        return erroreConteggi(MySql::UltimoErrore);
    return true;
}

namespace {

QString contatoriNonRicalcolati(const QString &numero)
{
    const QString n = Fuzioni::Trim(numero);
    return "i contatori della lavorazione " + (n.isEmpty() ? QString() : n + " ") +
           "non sono stati ricalcolati e mostrano i valori di prima: verranno ricalcolati al prossimo avvio";
}

QString serverNonRispondeAiConteggi(const QString &numero)
{
    return "Attenzione! Il server del database non risponde: " + contatoriNonRicalcolati(numero);
}

// The recount whose failure its caller tells, in its one box with what its own work left stored.
// Outside a run the recount is a run of its own and a refresh after that work: none of its steps
// brings up a box of its own beside the caller's (a failed read would ask to repeat work that stands),
// nor does its end when the server stopped answering: the caller's warning says so
// (ContatoriAlProssimoAvvio), and a caller that shows none leaves the outage's box to be shown.
platform::Outcome riallineaDettoDalChiamante(const QString &lavorazioneId, const QString &numero, bool soloStati)
{
    if (InCorsa())
        return RiallineaConteggi(lavorazioneId, numero, soloStati);
    CorsaUnMessaggio corsa;
    const platform::Outcome contati = [&] {
        const DopoIlLavoro dopo(QStringLiteral("i conteggi della lavorazione"));
        return RiallineaConteggi(lavorazioneId, numero, soloStati);
    }();
    if (!contati)
        corsa.ServerPersoDettoDalChiamante(QStringLiteral("Server del database"), serverNonRispondeAiConteggi(numero));
    return contati;
}

// The work orders a command left to recount, as "id|number" joined by ",", in the workstation's
// settings: they outlive a killed program.
const QString SezioneSospesi = QStringLiteral("CONTEGGI");
const QString ChiaveSospesi = QStringLiteral("in_sospeso");

QStringList sospesi()
{
    return LeggiImpostazione(AppWorkstation, SezioneSospesi, ChiaveSospesi, "").split(',', Qt::SkipEmptyParts);
}

void salvaSospesi(const QStringList &voci)
{
    SalvaImpostazione(AppWorkstation, SezioneSospesi, ChiaveSospesi, voci.join(','));
}

QString idDelNumero(qint64 numero)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id from lavorazione where lavorazione_progressivo=? and "
                       "lavorazione_sede_id=?",
                       {numero, Fuzioni::Trim(Sede_id).toLongLong()}, "nel cercare la lavorazione da riallineare") ||
        rs.Eof())
        return {};
    return rs.TxtNum("lavorazione_id");
}

} // namespace

RiconteggioAlTermine::RiconteggioAlTermine(qint64 numero) : id_(idDelNumero(numero)), numero_(QString::number(numero))
{
    if (id_.isEmpty())
        return;
    QStringList voci = sospesi();
    voci << id_ + "|" + numero_;
    salvaSospesi(voci);
}

RiconteggioAlTermine::~RiconteggioAlTermine()
{
    // After the run's own message: a failure leaves the mark for the next start, and no box.
    const DopoIlLavoro dopo(QStringLiteral("i conteggi della lavorazione"));
    if (id_.isEmpty() || !RiallineaConteggi(id_, numero_))
        return;
    QStringList voci = sospesi();
    voci.removeOne(id_ + "|" + numero_);
    salvaSospesi(voci);
}

platform::Outcome RiallineaOAlProssimoAvvio(const QString &lavorazioneId, const QString &numero, bool soloStati)
{
    if (riallineaDettoDalChiamante(lavorazioneId, numero, soloStati))
        return true;
    SegnaConteggiDaRifare(lavorazioneId, numero);
    return false;
}

QString ContatoriAlProssimoAvvio(const QString &numero)
{
    // The recount lost the server: the warning that tells this says so, in place of the outage's box.
    if (!Fuzioni::Trim(numero).isEmpty() && ErroreInSospeso(serverNonRispondeAiConteggi(numero)))
        return serverNonRispondeAiConteggi(numero);
    const QString contatori = contatoriNonRicalcolati(numero);
    return "Attenzione! " + contatori.left(1).toUpper() + contatori.mid(1);
}

void SegnaConteggiDaRifare(const QString &lavorazioneId, const QString &numero)
{
    const QString voce = Fuzioni::Trim(lavorazioneId) + "|" + Fuzioni::Trim(numero);
    QStringList voci = sospesi();
    if (voci.contains(voce))
        return;
    voci << voce;
    salvaSospesi(voci);
}

bool RiallineaConteggiInSospeso()
{
    const QStringList voci = sospesi();
    if (voci.isEmpty())
        return true;
    QStringList rimasti;
    for (const QString &v : voci) {
        const QStringList p = v.split('|');
        if (p.size() != 2 || !RiallineaConteggi(p[0], p[1]))
            rimasti << v;
        else
            ScriviLog("Riallineati i conteggi della lavorazione " + p[1] + ", lasciati da un comando interrotto");
    }
    salvaSospesi(rimasti);
    return rimasti.isEmpty();
}

const QStringList &ChiaviRigaFile()
{
    static const QStringList chiavi = {"sel",         "appalto_id", "id",       "nome",    "numero_invio",
                                       "data",        "data_in",    "data_out", "ente",    "appalto",
                                       "nul",         "ris",        "ass",      "car",     "let",
                                       "selezionate", "spe",        "tot",      "stimate", "righe_intestazione"};
    return chiavi;
}

QString ListaFile::RigaTotali() const
{
    QStringList celle;
    for (qint64 t : totali)
        celle << QString::number(t) + " ";
    return celle.join('\t');
}

bool LeggiListaFile(bool conConteggi, ListaFile &lista,
                    const std::function<bool(const QString &numero, int appaltoId)> &aggiornaEnte)
{
    lista = {};
    AppaltoCorrente = "0";
    if (!Fuzioni::IsIntero(LavorazioneCorrente))
        return false;
    const QString numero = LavorazioneCorrente.trimmed();
    QHash<qint64, ConteggioStati> conti;
    if (conConteggi && !ConteggiPerFile(numero, conti))
        return erroreLista(MySql::UltimoErrore);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from caricofile where caricofile_progressivo=? order by caricofile_id ",
                       {numero.toLongLong()}, "nel aprire la lista file"))
        return erroreLista(MySql::UltimoErrore);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString appalto = rs.TxtNum("caricofile_appalto_id");
        const Fuzioni::RecordAppalto *a = Fuzioni::IsIntero(appalto) ? Fuzioni::AppaltoDaId(appalto.toInt()) : nullptr;
        if (!a)
            return erroreLista("appalto non valido: " + appalto);
        if (aggiornaEnte && !aggiornaEnte(numero, appalto.toInt()))
            return erroreLista("aggiornamento ente della lavorazione " + numero + " non riuscito");
        if (AppaltoCorrente == "0")
            AppaltoCorrente = appalto;
        QStringList conteggi;
        const ConteggioStati contiFile = conti.value(rs.TxtNum("caricofile_id").toLongLong());
        for (size_t k = 0; k < contiFile.stati.size(); ++k) {
            conteggi << QString::number(contiFile.stati[k]);
            lista.totali[k] += contiFile.stati[k];
        }
        const qint64 tot = contiFile.Totale();
        lista.totali[contiFile.stati.size()] += tot;
        lista.righe << (QStringList{"", appalto, rs.TxtNum("caricofile_id"), rs.Txt("caricofile_nome"),
                                    rs.TxtNum("caricofile_numero_invio"), rs.Txt("caricofile_data"),
                                    rs.Txt("caricofile_data_IN"), rs.Txt("caricofile_data_OUT"), a->ente_nome,
                                    a->fornitura_descrizione} +
                        conteggi +
                        QStringList{QString::number(tot), rs.TxtNum("caricofile_numero_letture_stimate"),
                                    rs.Txt("caricofile_righe_intestazione")});
    }
    return true;
}

bool AggiornaEnteLavorazione(const QString &numero, int appaltoId, QString &enteMostrato)
{
    if (!enteMostrato.trimmed().isEmpty() && enteMostrato != "0")
        return true;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a || !Fuzioni::IsIntero(numero) || !Fuzioni::IsIntero(Sede_id))
        return false;
    if (!MySql::EseguiQuery(0, "update lavorazione set ente=" + QString::number(a->ente_id) +
                                   " where lavorazione_progressivo=" + numero.trimmed() +
                                   " and lavorazione_sede_id=" + Sede_id.trimmed()))
        return false;
    enteMostrato = a->ente_nome;
    return true;
}

} // namespace main_prg
