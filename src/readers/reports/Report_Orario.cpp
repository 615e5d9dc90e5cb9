#include "readers/reports/Report_Orario.h"

#include "readers/reports/Report_Tempi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace letturisti {

namespace {

const QString StatiEventi = QStringLiteral("('CAR','LET','SEL','SPE')");

// The notice's date key: its first ten characters hold the date.
QString chiaveCartello(const QString &alias)
{
    const QString e = alias + "esito_contatto";
    return "CONCAT(SUBSTR(" + e + ", 7, 4), SUBSTR(" + e + ", 4, 2), SUBSTR(" + e + ", 1, 2))";
}

QString condizioneCartello(const QString &alias)
{
    return " and " + alias + "modalita_preavviso=4 and " + alias + "esito_contatto <> ''";
}

// The fields an event needs, and those of the installation's columns only where they are shown:
// every event crosses the connection.
QString colonneEvento(const GruppiOrario &g, const QString &alias)
{
    QStringList c{"appalto_id", "terminale", "lettura", "segn1", "segn2", "segn3"};
    if (g.colonneEnte)
        c << "progressivo"
          << "codice_ente"
          << "lettura_eseguita";
    if (g.colonneIndirizzo)
        c << "ordine_utenti"
          << "indirizzo"
          << "civico"
          << "comune";
    if (g.colonneContabilita)
        c << "lavorazione_id"
          << "indirizzo"
          << "civico"
          << "comune"
          << "toponomastica"
          << "ubicazione_nuova"
          << "nota";
    c.removeDuplicates();
    for (QString &x : c)
        x.prepend(alias);
    return c.join(", ");
}

// The readers' readings (and notices) of the period.
CondizioneSql eventi(const QStringList &terminali, const PeriodoReport &p, bool cartelli, const QString &stati,
                     const GruppiOrario &g)
{
    if (!cartelli) {
        const QString giorno = GiornoEffettivo("l.");
        // Grouped by sorting: a month's events of many readers overflow the server's table in memory,
        // and one grouped on disk took three times as long.
        CondizioneSql s{"select SQL_BIG_RESULT " + colonneEvento(g, "l.") +
                            ", l.data_lettura, l.ora_lettura, 'LETTURA' as modus from letture l where ",
                        {}};
        s += ListaLetturistiSelezionati(terminali, " l.terminale in (");
        s += " and ";
        s += CondizionePeriodo(ChiaveDataEffettiva("l."), p, true);
        s += " and l.stato in " + stati + " group by l.terminale, " + giorno +
             ", l.ora_lettura, l.lettura, l.segn1, l.segn2, l.segn3 order by l.terminale, " +
             ChiaveDataEffettiva("l.") +
             " asc, substr(l.ora_lettura, 1, 2), substr(l.ora_lettura, 4, 2), substr(l.ora_lettura, 7, 2)";
        return s;
    }
    // A reading with a notice is two events, each at its own time.
    CondizioneSql s{"SELECT * FROM (select " + colonneEvento(g, "l1.") + ", l1.data_lettura, l1.ora_lettura, " +
                        ChiaveDataEffettiva("l1.") +
                        " as data_corretta, l1.ora_lettura as ora_corretta, 'LETTURA' as modus from letture l1 where ",
                    {}};
    s += ListaLetturistiSelezionati(terminali, " l1.terminale in (");
    s += " and ";
    s += CondizionePeriodo(ChiaveDataEffettiva("l1."), p, true);
    s += " and l1.stato in " + StatiEventi + " UNION ALL select " + colonneEvento(g, "l2.") +
         ", substr(l2.esito_contatto, 1, 10) as data_lettura, CONCAT(substr(l2.esito_contatto, -5),':00') as "
         "ora_lettura, " +
         chiaveCartello("l2.") +
         " as data_corretta, CONCAT(substr(l2.esito_contatto, -5),':00') as ora_corretta, 'CARTELLO' as modus from "
         "letture l2 where ";
    s += ListaLetturistiSelezionati(terminali, " l2.terminale in (");
    s += " and ";
    s += CondizionePeriodo(chiaveCartello("l2."), p, true);
    s += " and l2.stato in " + StatiEventi + condizioneCartello("l2.") +
         ") as res where 1 order by terminale, data_corretta, ora_corretta";
    return s;
}

// The readers' rows of the period that the notices layout reads: their readings, and their notices.
CondizioneSql righeDelPeriodo(const QStringList &terminali, const PeriodoReport &p)
{
    CondizioneSql s = ListaLetturistiSelezionati(terminali, " l.terminale in (");
    s += " and l.stato in " + StatiEventi + " and ((";
    s += CondizionePeriodo(ChiaveDataEffettiva("l."), p, true);
    s += ") or (";
    s += CondizionePeriodo(chiaveCartello("l."), p, true);
    s += condizioneCartello("l.") + "))";
    return s;
}

// The first value of "select <campo> from letture l where <prima> and <righe>" (Null when there is
// no row); false when the statement failed. `prima` stands first so that the server tests it before
// working out a row's dates.
bool primoValore(const QString &campo, const CondizioneSql &prima, const CondizioneSql &righe, const QString &coda,
                 QVariant &valore)
{
    CondizioneSql s{"select " + campo + " from letture l where ", {}};
    s += prima;
    s += " and ";
    s += righe;
    s += coda;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, s.testo, s.valori, "OrarioLavorativoLetturista"))
        return false;
    valore = rs.Eof() ? QVariant() : rs.Field(0);
    return true;
}

// True when a contract of the readers' rows of the period asks for the notices; otherwise an error
// for the lowest contract id of those rows past the contract table, or a refusal when the readers
// have no such row. Each question stops at its first row where it can, instead of listing the
// rows' contracts.
esiti::Esito layoutCartelli(const QStringList &terminali, const PeriodoReport &p, bool &cartelli)
{
    cartelli = false;
    const CondizioneSql righe = righeDelPeriodo(terminali, p);
    QList<qint64> conCartelli;
    for (size_t id = 0; id < Fuzioni::TabellaAppalti.size(); ++id)
        if (Fuzioni::TabellaAppalti[id].legge_609)
            conCartelli << qint64(id);
    QVariant v;
    // A Null contract id reads as contract 0.
    if (!conCartelli.isEmpty() &&
        !primoValore("1", CondizioneLista("ifnull(l.appalto_id, 0) in (", conCartelli), righe, " limit 1", v))
        return ErroreOrario("interrogazione non riuscita");
    if (!v.isNull()) {
        cartelli = true;
        return esiti::Esito::Riuscito();
    }
    // The column holds no negative id: past the table means above its last id.
    const QString ultimo = QString::number(Fuzioni::TabellaAppalti.size() - 1);
    if (!primoValore("min(l.appalto_id)", {"l.appalto_id > " + ultimo, {}}, righe, {}, v))
        return ErroreOrario("interrogazione non riuscita");
    if (!v.isNull())
        return ErroreOrario("appalto " + QString::number(v.toLongLong()) + " fuori dalla tabella degli appalti");
    if (!primoValore("1", {"1", {}}, righe, " limit 1", v))
        return ErroreOrario("interrogazione non riuscita");
    if (v.isNull())
        return esiti::Esito::Errore("!", TitoloOrario, "Non rilevato alcun dato di appalto impostare un'altra ricerca");
    return esiti::Esito::Riuscito();
}

// A name of another table by its id, read the first time the id is met (none for an id the table
// does not hold).
class NomiPerId {
public:
    NomiPerId(int target, QString sql, QString campo) : target_(target), sql_(std::move(sql)), campo_(std::move(campo))
    {}
    // False when the statement failed.
    bool Nome(qint64 id, std::optional<QString> &nome)
    {
        auto it = nomi_.constFind(id);
        if (it == nomi_.constEnd()) {
            MySql::Recordset rs;
            if (!MySql::Esegui(target_, rs, sql_, {id}, "OrarioLavorativoLetturista"))
                return false;
            it = nomi_.insert(id, rs.Eof() ? std::nullopt : std::optional<QString>(rs.Txt(campo_)));
        }
        nome = *it;
        return true;
    }

private:
    int target_;
    QString sql_, campo_;
    QHash<qint64, std::optional<QString>> nomi_;
};

struct Impaginazione {
    GruppiOrario gruppi;
    bool cartelli = false;
    bool colonneEnte = false; // the client layout (standard layout only)
    int primaColonnaGruppo = 9;
};

QStringList intestazione(const Impaginazione &im)
{
    QStringList h;
    if (im.colonneEnte)
        return {"Terminale",   "Letturista", "Ente",     "Lav.Id", "Data",  "Ora",
                "delta_tempo", "lettura",    "Eseguita", "segn1",  "segn2", "segn3"};
    h = {"Terminale", "Letturista", "Data", "Ora", "delta_tempo", "lettura"};
    if (im.cartelli)
        h << "CARTELLO";
    h << "segn1"
      << "segn2"
      << "segn3";
    if (im.gruppi.colonneIndirizzo)
        h << "Ordinamento"
          << "Indirizzo";
    if (im.gruppi.colonneContabilita)
        h << "Indirizzo"
          << "Civico"
          << "Comune"
          << "Contabilita"
          << "Cod. Cartolina"
          << "Note Ubicazione"
          << "Note Letturista";
    return h;
}

// A whole number of a field (0 for Null or text), without the text round trip for numbers.
qint64 intero(const MySql::Recordset &rs, int i)
{
    bool ok = false;
    const qint64 n = rs.Intero(i, &ok);
    return ok ? n : qint64(Fuzioni::ValoreNumerico(rs.TxtNum(i)));
}

// The events read into the rows of the layout as their blocks come, each handed to the work-time
// rule; the notes' descriptions of a client, a client's name and a work order's accounting code
// are read the first time they are needed.
class LetturaEventi {
public:
    LetturaEventi(const Impaginazione &im, OrarioInCorso &orario)
        : im_(im), orario_(orario), colonneBase_(im.colonneEnte ? 12
                                                 : im.cartelli  ? 10
                                                                : 9)
    {}

    // One block of events; false when one of them ends the report (Esito() says why).
    bool Blocco(MySql::Recordset &rs)
    {
        if (eventi_ == 0)
            posizioni(rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!evento(rs))
                return false;
            ++eventi_;
        }
        return true;
    }
    const esiti::Esito &Esito() const { return esito_; }
    qint64 Eventi() const { return eventi_; }

private:
    void posizioni(const MySql::Recordset &rs)
    {
        // Positions found once: every event reads some twenty fields.
        auto i = [&rs](const char *nome) { return rs.FieldIndex(QString::fromLatin1(nome)); };
        iAppalto_ = i("appalto_id"), iLavorazione_ = i("lavorazione_id"), iEnte_ = i("codice_ente"),
        iTerminale_ = i("terminale"), iData_ = i("data_lettura"), iOra_ = i("ora_lettura"), iModus_ = i("modus"),
        iLettura_ = i("lettura"), iProgressivo_ = i("progressivo"), iEseguita_ = i("lettura_eseguita"),
        iOrdine_ = i("ordine_utenti"), iIndirizzo_ = i("indirizzo"), iCivico_ = i("civico"), iComune_ = i("comune"),
        iTopo_ = i("toponomastica"), iUbicazione_ = i("ubicazione_nuova"), iNota_ = i("nota");
        iSegn_[0] = i("segn1"), iSegn_[1] = i("segn2"), iSegn_[2] = i("segn3");
    }

    bool ferma(const esiti::Esito &e)
    {
        esito_ = e;
        return false;
    }

    // The reader of the event, its number checked and its name found once for its run of events
    // (they come by reader); false when the number is past the readers' table.
    bool letturista(const MySql::Recordset &rs)
    {
        bool numero = false;
        const qint64 n = rs.Intero(iTerminale_, &numero);
        if (numero && terminaleLetto_ && n == numeroTerminale_)
            return true;
        terminaleLetto_ = numero;
        numeroTerminale_ = n;
        terminale_ = rs.TxtNum(iTerminale_);
        nomeLetturista_ = NomeLetturista(terminale_);
        return terminale_.toLongLong() >= 0 && terminale_.toLongLong() <= 1500;
    }

    // The date of the event as its row shows it, made once for a run of events of one date.
    const QString &dataCella(const QString &data)
    {
        if (data != dataLetta_) {
            dataLetta_ = data;
            dataCella_ = QString(data).replace('-', '/');
        }
        return dataCella_;
    }

    bool evento(const MySql::Recordset &rs)
    {
        auto txt = [&rs](int k) { return rs.Txt(k); };
        const qint64 appalto = intero(rs, iAppalto_);
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(appalto));
        if (!a)
            return ferma(ErroreOrario("appalto " + QString::number(appalto) + " fuori dalla tabella degli appalti"));
        if (!letturista(rs))
            return ferma(ErroreOrario("terminale " + terminale_ + " fuori dalla tabella dei letturisti"));
        if (!note_.Aggiungi(a->ente_id))
            return ferma(ErroreOrario("interrogazione non riuscita"));
        const QString &terminale = terminale_;
        EventoOrario e;
        e.terminale = terminale;
        e.data = txt(iData_);
        e.ora = txt(iOra_);
        // Only the notices layout reads notices.
        e.cartello = im_.cartelli && txt(iModus_) == u"CARTELLO";
        const QString &data = dataCella(e.data);
        const QString lettura = rs.TxtNum(iLettura_);
        QStringList noteCelle;
        for (int k : iSegn_) {
            const QString codice = txt(k);
            noteCelle << (codice == u"0" ? QString() : codice + " - " + note_.Descrizione(a->ente_id, codice));
        }
        QStringList &c = e.celle;
        c.reserve(colonneBase_ + 7);
        if (im_.colonneEnte) {
            std::optional<QString> ente;
            if (!nomiEnti_.Nome(intero(rs, iEnte_), ente))
                return ferma(ErroreOrario("interrogazione non riuscita"));
            c << terminale << nomeLetturista_ << ente.value_or(QStringLiteral("NON TROVATO"))
              << rs.TxtNum(iProgressivo_) << data << e.ora << QString() << lettura << txt(iEseguita_) << noteCelle;
        } else if (e.cartello) {
            c << terminale << nomeLetturista_ << data << e.ora << QString() << QString() << "RILASCIATO CARTELLO";
        } else {
            c << terminale << nomeLetturista_ << data << e.ora << QString() << lettura;
            if (im_.cartelli)
                c << QString();
            c << noteCelle;
        }
        // The installation's columns line up under their headings, on notice rows too.
        while (c.size() < colonneBase_)
            c << QString();
        if (im_.gruppi.colonneIndirizzo && !im_.colonneEnte)
            c << rs.TxtNum(iOrdine_) << txt(iIndirizzo_) + ", " + txt(iCivico_) + " " + txt(iComune_);
        if (im_.gruppi.colonneContabilita && !im_.colonneEnte) {
            std::optional<QString> contabilita;
            if (!contabilita_.Nome(intero(rs, iLavorazione_), contabilita))
                return ferma(ErroreOrario("interrogazione non riuscita"));
            c << txt(iIndirizzo_) << txt(iCivico_) << txt(iComune_) << contabilita.value_or(QString()) << txt(iTopo_)
              << txt(iUbicazione_) << txt(iNota_);
        }
        orario_.Evento(std::move(e));
        return true;
    }

    const Impaginazione &im_;
    OrarioInCorso &orario_;
    const int colonneBase_;
    esiti::Esito esito_ = esiti::Esito::Riuscito();
    qint64 eventi_ = 0;
    DescrizioniNote note_;
    NomiPerId nomiEnti_{0, QStringLiteral("select ente_nome from ente where ente_id = ?"), QStringLiteral("ente_nome")};
    NomiPerId contabilita_{0,
                           QStringLiteral("select lavorazione_contabilita from lavorazione where lavorazione_id = ?"),
                           QStringLiteral("lavorazione_contabilita")};
    int iAppalto_ = -1, iLavorazione_ = -1, iEnte_ = -1, iTerminale_ = -1, iData_ = -1, iOra_ = -1, iModus_ = -1,
        iLettura_ = -1, iProgressivo_ = -1, iEseguita_ = -1, iOrdine_ = -1, iIndirizzo_ = -1, iCivico_ = -1,
        iComune_ = -1, iTopo_ = -1, iUbicazione_ = -1, iNota_ = -1;
    int iSegn_[3] = {-1, -1, -1};
    bool terminaleLetto_ = false;
    qint64 numeroTerminale_ = 0;
    QString terminale_, nomeLetturista_, dataLetta_, dataCella_;
};

EsitoReport tabellaOrario(RisultatoOrario o, const Impaginazione &im, const RegoleOrario &regole)
{
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t = TabellaOrario(intestazione(im), std::move(o), regole);
    const int g = im.cartelli ? 10 : 9;
    if (im.gruppi.colonneIndirizzo && !im.colonneEnte) {
        t.larghezze.insert(g, 1200);
        t.larghezze.insert(g + 1, 4200);
    }
    if (im.gruppi.colonneContabilita && !im.colonneEnte) {
        const int contabili[] = {3500, 1000, 3500, 2000, 1000, 5000, 5000};
        for (int i = 0; i < 7; ++i)
            t.larghezze.insert(g + i, contabili[i]);
    }
    return r;
}

// The events of `sql` laid out as they come; the report's refusal when the read failed (`fallita`),
// when an event ends it or when there was none.
EsitoReport leggiOrario(const CondizioneSql &sql, const QString &contesto, const esiti::Esito &fallita,
                        const Impaginazione &im, const RegoleOrario &regole)
{
    OrarioInCorso orario(regole);
    LetturaEventi lettura(im, orario);
    if (!MySql::LeggiAvanti(1, sql.testo, sql.valori, contesto,
                            [&lettura](MySql::Recordset &blocco) { return lettura.Blocco(blocco); }))
        return Rifiuto(fallita);
    if (!lettura.Esito().ok)
        return Rifiuto(lettura.Esito());
    if (lettura.Eventi() == 0)
        return Rifiuto(NonHannoLavorato(TitoloOrario));
    return tabellaOrario(orario.Fine(), im, regole);
}

} // namespace

TabellaReport TabellaOrario(const QStringList &intestazione, const QList<EventoOrario> &eventi,
                            const RegoleOrario &regole)
{
    return TabellaOrario(intestazione, OrarioDaEventi(eventi, regole), regole);
}

TabellaReport TabellaOrario(const QStringList &intestazione, RisultatoOrario o, const RegoleOrario &regole)
{
    TabellaReport t;
    t.intestazione = intestazione;
    t.righe = std::move(o.righe);
    for (int i : o.evidenziate)
        t.aree << AreaReport{i + 1, 0, i + 1, regole.ultimaColonnaEvidenziata, CianoPausa, false};
    const int larghezze[] = {600, 3900, 1200, 1200, 1200, 1800, 4200, 4200, 4200};
    for (int c = 0; c < 9; ++c)
        t.larghezze.insert(c, larghezze[c]);
    return t;
}

GruppiOrario GruppiDiAzienda(const QString &a)
{
    GruppiOrario g;
    g.deduzionePause = a == "XZ_TEST" || a == "XZ" || a == "XZ_PROD";
    g.marcaturaPause = a == "VYQ_TEST" || a == "GPS" || a == "VYQ_PROD";
    g.colonneIndirizzo = a == "DULM" || a == "DULM_PROD" || a == "DULM_TEST" || a == "VESK";
    g.colonneContabilita = a == "U7U";
    g.colonneEnte = a == "DORVASCO_TEST" || a == "DORVASCO";
    return g;
}

esiti::Esito ErroreOrario(const QString &descrizione)
{
    return esiti::Esito::Errore({}, {}, "Errore nel recupero informazioni [ " + descrizione + " ]");
}

esiti::Esito LeggiSoglia(const QString &risposta, int &minuti)
{
    const std::optional<int> m = LeggiSogliaMinuti(risposta);
    minuti = m.value_or(0);
    if (m)
        return esiti::Esito::Riuscito();
    return ErroreOrario("indicare i minuti con un numero da -" + QString::number(SogliaMassimaMinuti) + " a " +
                        QString::number(SogliaMassimaMinuti));
}

EsitoReport OrarioLavorativoLetturista(const RichiestaOrario &r)
{
    Impaginazione im;
    im.gruppi = GruppiDiAzienda(r.azienda);
    if (const esiti::Esito e = layoutCartelli(r.terminali, r.periodo, im.cartelli); !e.ok)
        return Rifiuto(e);
    im.colonneEnte = im.gruppi.colonneEnte && !im.cartelli;
    const CondizioneSql sql = eventi(r.terminali, r.periodo, im.cartelli, "('LET','SEL','SPE')", im.gruppi);
    RegoleOrario regole;
    if (im.colonneEnte) {
        regole.colonnaData = 4;
        regole.colonnaOra = 5;
        regole.colonnaIntervallo = 6;
    }
    regole.cartelli = im.cartelli;
    regole.nettoGiornaliero = im.gruppi.deduzionePause;
    regole.rigaNettoPeriodo = true;
    regole.evidenziaPause = im.gruppi.deduzionePause || im.gruppi.marcaturaPause;
    regole.sogliaMinuti = r.sogliaMinuti;
    return leggiOrario(sql, "OrarioLavorativoLetturista", ErroreOrario("interrogazione non riuscita"), im, regole);
}

EsitoReport OrarioLavorativoConIntervalli(const QStringList &terminali, const PeriodoReport &p)
{
    const CondizioneSql sql = eventi(terminali, p, false, "('LET','SPE')", GruppiOrario{});
    return leggiOrario(sql, "OrarioLavorativoConIntervalli", GiaSegnalato(), Impaginazione{}, RegoleOrario{});
}

} // namespace letturisti
