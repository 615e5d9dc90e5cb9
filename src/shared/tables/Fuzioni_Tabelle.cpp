#include "shared/tables/Fuzioni_Tabelle.h"

#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QSet>
#include <functional>

namespace Fuzioni {

const RecordSede *SedeDaId(const QString &sedeId)
{
    if (!IsIntero(sedeId))
        return nullptr;
    bool ok = false;
    int id = sedeId.trimmed().toInt(&ok);
    if (!ok || id < 0 || id > 20)
        return nullptr;
    return &TabellaSedi[size_t(id)];
}

namespace {

using colonne::Campo;
using colonne::Tipo;

struct Caricamento {
    QString parola; // logged after "Caricamento "
    int target;     // connection
    QString sql;    // statement
    QVariantList parametri;
    QString esito;  // logged at the end
    QString errore; // error text before "[ "
    bool mostra;    // the error is shown rather than logged
};

using LeggiRiga = std::function<bool(const MySql::Recordset &, int riga, QString &errore)>;

void mostraErrore(const Caricamento &c, const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore", c.errore + "[ " + descrizione + " ]");
}

bool errore(const Caricamento &c, const QString &descrizione)
{
    if (c.mostra)
        mostraErrore(c, descrizione);
    else
        main_prg::ScriviLog(c.errore + "[ " + descrizione + " ]");
    return false;
}

// The load's error text without its "### Errore " head: the context of its statement.
QString contesto(const Caricamento &c)
{
    return c.errore.mid(QStringLiteral("### Errore ").size()).trimmed();
}

// The steps every reference loader shares: log, statement, one call of `leggi` per row (counted
// from 1), progress, log. `fine` receives the number of rows.
// The tables (by `parola`) whose last load could not read them whole: an empty table is read.
QSet<QString> &nonLette()
{
    static QSet<QString> t;
    return t;
}

bool carica(const Caricamento &c, Avanzamento *avanzamento, const LeggiRiga &leggi,
            const std::function<void(int)> &fine = {})
{
    main_prg::ScriviLog("Caricamento " + c.parola);
    nonLette().insert(c.parola);
    MySql::Recordset rs;
    if (!MySql::Esegui(c.target, rs, c.sql, c.parametri, contesto(c))) {
        if (c.mostra)
            mostraErrore(c, MySql::UltimoErrore);
        return false;
    }
    if (rs.Eof()) {
        nonLette().remove(c.parola);
        return false;
    }
    const int totale = rs.RecordCount();
    for (int riga = 1; !rs.Eof(); rs.MoveNext(), ++riga) {
        if (avanzamento)
            AggiornaAvanzamento(avanzamento, riga, totale);
        QString e;
        if (!leggi(rs, riga, e))
            return errore(c, e);
    }
    nonLette().remove(c.parola);
    if (fine)
        fine(totale);
    rs.Close();
    main_prg::ScriviLog(c.esito);
    return true;
}

// The entry that the id column of the row selects, 0 to the table's last index.
template <class R, size_t N>
R *vocePerId(std::array<R, N> &tabella, const MySql::Recordset &rs, const char *colonna, QString &e)
{
    qint64 id = 0;
    if (!colonne::Numero(rs.Field(colonna), -32768, 32767, id, &e))
        return nullptr;
    if (id < 0 || id >= qint64(N)) {
        e = colonne::ErroreIndice;
        return nullptr;
    }
    return &tabella[size_t(id)];
}

// The next entry of a table filled in the order of the rows (entry 0 unused).
template <class R, size_t N> R *vocePerRiga(std::array<R, N> &tabella, int riga, QString &e)
{
    if (riga < 1 || riga >= int(N)) {
        e = colonne::ErroreIndice;
        return nullptr;
    }
    return &tabella[size_t(riga)];
}

template <class R, class Lista> bool riempi(R *voce, const MySql::Recordset &rs, const Lista &campi, QString &e)
{
    return voce && colonne::LeggiTutti(rs, campi, *voce, e);
}

const Campo<RecordSede> campiSede[] = {
    {"sede_id", &RecordSede::sede_id},       {"sede_nome", &RecordSede::sede_nome},
    {"sede_alias", &RecordSede::sede_alias}, {"sede_attiva", &RecordSede::sede_attiva},
    {"sede_db", &RecordSede::sede_db},       {"sede_DSN", &RecordSede::sede_DSN},
};

const Campo<RecordComputer> campiComputer[] = {
    {"computer_id", &RecordComputer::computer_id},
    {"computer_sede_id", &RecordComputer::computer_sede_id},
    {"computer_descrizione", &RecordComputer::computer_descrizione},
    {"computer_versione_software", &RecordComputer::computer_versione_software, Tipo::NumeroDaTesto},
    {"COMPUTER_ATTIVO", &RecordComputer::computer_attivo},
};

const Campo<RecordEnte> campiEnte[] = {
    {"ente_id", &RecordEnte::ente_id},
    {"ente_nome", &RecordEnte::ente_nome},
};

const Campo<RecordLocalita> campiLocalita[] = {
    {"codice", &RecordLocalita::codice},
    {"localita", &RecordLocalita::localita},
};

const Campo<RecordLocazione> campiLocazione[] = {
    {"id", &RecordLocazione::id},
    {"codice", &RecordLocazione::codice},
    {"Descrizione", &RecordLocazione::Descrizione},
    {"posizione", &RecordLocazione::posizione},
    {"ente_id", &RecordLocazione::ente_id},
    {"sottende", &RecordLocazione::sottende},
};

template <class R, size_t N> void azzera(std::array<R, N> &tabella, size_t da)
{
    for (size_t i = da; i < N; ++i)
        tabella[i] = R{};
}

void creaCartellaEnte(const QString &nome)
{
    if (nome.isEmpty() || main_prg::DirIN.isEmpty())
        return;
    const QString cartella = PercorsoSicuro(main_prg::DirIN, {nome});
    if (!EsisteCartella(cartella))
        QDir().mkpath(cartella); // a folder that cannot be made does not stop the load
}

} // namespace

bool CaricaSedi()
{
    azzera(TabellaSedi, 0);
    for (size_t i = 0; i < TabellaSedi.size(); ++i)
        TabellaSedi[i].sede_id = qint16(i);
    const Caricamento c{"SEDI", 0, "select * from sede", {}, "Ok", "### Errore nel caricare le sedi ", false};
    return carica(c, nullptr, [](const MySql::Recordset &rs, int, QString &e) {
        return riempi(vocePerId(TabellaSedi, rs, "sede_id", e), rs, campiSede, e);
    });
}

bool CaricaComputer()
{
    azzera(TabellaComputer, 0);
    for (size_t i = 0; i < TabellaComputer.size(); ++i)
        TabellaComputer[i].computer_id = qint16(i);
    const QString sede = Trim(main_prg::Sede_id);
    const Caricamento c{"COMPUTERS", 0,    "select * from computer where computer_sede_id=?",
                        {sede},      "Ok", "### Errore nel caricare i computer ",
                        false};
    if (!IsIntero(sede)) {
        main_prg::ScriviLog("Caricamento " + c.parola);
        return errore(c, colonne::ErroreTipo);
    }
    return carica(c, nullptr, [](const MySql::Recordset &rs, int, QString &e) {
        return riempi(vocePerId(TabellaComputer, rs, "computer_id", e), rs, campiComputer, e);
    });
}

bool CaricaEnti(Avanzamento *avanzamento)
{
    azzera(TabellaEnti, 1);
    for (size_t i = 1; i < TabellaEnti.size(); ++i)
        TabellaEnti[i].ente_id = qint16(i);
    const Caricamento c{"ENTI", 0, "select * from ente ", {}, "Caricamento OK", "### Errore nel caricare gli enti ",
                        false};
    return carica(
        c, avanzamento,
        [](const MySql::Recordset &rs, int, QString &e) {
            RecordEnte *voce = vocePerId(TabellaEnti, rs, "ente_id", e);
            if (!riempi(voce, rs, campiEnte, e))
                return false;
            creaCartellaEnte(voce->ente_nome);
            return true;
        },
        [](int totale) { TabellaEnti[0].ente_id = qint16(totale); });
}

bool CaricaLocalita(Avanzamento *avanzamento)
{
    azzera(TabellaLocalita, 1);
    const Caricamento c{"LOCALITA", 1,    "select id, codice, localita, codice_ente from localita",
                        {},         "Ok", "### Errore nel caricare le località ",
                        false};
    return carica(c, avanzamento, [](const MySql::Recordset &rs, int riga, QString &e) {
        RecordLocalita *voce = vocePerRiga(TabellaLocalita, riga, e);
        if (!riempi(voce, rs, campiLocalita, e))
            return false;
        voce->codice_ente = TXTNUM(rs.Field("codice_ente"));
        return true;
    });
}

bool CaricaLocazioni(Avanzamento *avanzamento)
{
    azzera(TabellaLocazioni, 1);
    const Caricamento c{"LOCAZIONI", 1, "select * from locazioni", {}, "Ok", "Errore nel caricare le locazioni ", true};
    return carica(c, avanzamento, [](const MySql::Recordset &rs, int riga, QString &e) {
        return riempi(vocePerRiga(TabellaLocazioni, riga, e), rs, campiLocazione, e);
    });
}

bool LocalitaLette()
{
    return !nonLette().contains("LOCALITA");
}

bool LocazioniLette()
{
    return !nonLette().contains("LOCAZIONI");
}

bool LuoghiCaricati()
{
    if (!LocalitaLette())
        (void)CaricaLocalita();
    if (!LocazioniLette())
        (void)CaricaLocazioni();
    return LocalitaLette() && LocazioniLette();
}

namespace {

const RecordLocazione *locazionePerId(qint16 id)
{
    for (size_t i = 1; i < TabellaLocazioni.size(); ++i)
        if (TabellaLocazioni[i].id == id)
            return &TabellaLocazioni[i];
    return nullptr;
}

} // namespace

QString GetDescrizioneLocazione(qint16 id)
{
    const RecordLocazione *l = locazionePerId(id);
    return l ? l->Descrizione : QString();
}

QString GetCodiceLocazione(qint16 id)
{
    const RecordLocazione *l = locazionePerId(id);
    return l ? l->codice : QString();
}

qint16 GetIdLocazione(const QString &descrizione, qint16 appalto, const QString &posizione)
{
    if (appalto < 0 || appalto > 200)
        return 0;
    const qint16 ente = TabellaAppalti[size_t(appalto)].ente_id;
    const QString d = Trim(descrizione);
    auto stessa = [&](const RecordLocazione &l) { return l.ente_id == ente && Trim(l.Descrizione) == d; };
    for (size_t i = 1; i < TabellaLocazioni.size(); ++i) {
        const RecordLocazione &l = TabellaLocazioni[i];
        if (stessa(l) && (l.posizione == posizione || l.posizione == "*"))
            return l.id;
    }
    if (Trim(posizione).isEmpty()) {
        for (size_t i = 1; i < TabellaLocazioni.size(); ++i)
            if (stessa(TabellaLocazioni[i]))
                return TabellaLocazioni[i].id;
    }
    return 0;
}

namespace {

const caricamenti::RecordCatalogo *voceCatalogo(const QString &id, const QString &famiglia)
{
    bool ok = false;
    const double valore = ValoreNumerico(id, &ok);
    if (id.isEmpty() || !ok)
        return nullptr;
    for (size_t i = 1; i < caricamenti::TabellaCataloghi.size(); ++i) {
        const caricamenti::RecordCatalogo &c = caricamenti::TabellaCataloghi[i];
        if (c.id == valore && c.nome_campo == famiglia)
            return &c;
    }
    return nullptr;
}

} // namespace

QString GetDescrizioneMarca(const QString &id, const QString &)
{
    const caricamenti::RecordCatalogo *c = voceCatalogo(id, "marca");
    return c ? c->descrizione : QString();
}

QString GetCodiceMarca(const QString &id, const QString &)
{
    const caricamenti::RecordCatalogo *c = voceCatalogo(id, "marca");
    return c ? c->codice : QString();
}

QString GetDescrizioneClasse(const QString &id)
{
    const caricamenti::RecordCatalogo *c = voceCatalogo(id, "classe");
    return c ? c->descrizione : QString();
}

QString GetCodiceDiametro(const QString &id)
{
    const caricamenti::RecordCatalogo *c = voceCatalogo(id, "diametro");
    return c ? c->codice : QString();
}

} // namespace Fuzioni
