#include "tools/migration/Travaso_Brinzo.h"

#include "platform/Paths.h"
#include "shared/files/Rinomine.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Travaso_Righe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace migrazione {

namespace {

// The work order as read from its own file, before anything is written.
struct Letta {
    QString file;
    LavorazioneZux3 riga;
    TabellaMdb caricofile, letture;
};

bool caricaElenco(const ParametriBrinzo &p, EsitoBrinzo &e, QString &errore)
{
    const QStringList config = QDir(p.cartella).entryList({"Config_*.MDB"}, QDir::Files, QDir::Name);
    if (config.isEmpty()) {
        errore = "Nessun file Config_*.MDB in " + p.cartella;
        return false;
    }
    const auto db = p.apri(QDir(p.cartella).filePath(config.first()), errore);
    TabellaMdb lavorazioni;
    if (!db || !db->Leggi("lavorazioni", lavorazioni, errore))
        return false;
    e.lavorazioni = ElencoLavorazioniZux3(lavorazioni);
    return true;
}

// The work-order files in ascending order of name; those without a number are passed over.
QStringList fileLavorazioni(const ParametriBrinzo &p, EsitoBrinzo &e)
{
    QStringList files = QDir(p.cartella).entryList({"DB_*.MDB"}, QDir::Files, QDir::Name);
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    QStringList numerati;
    for (const QString &f : files)
        (NumeroDatabase(f) < 0 ? e.saltati : numerati) << f;
    return numerati;
}

bool leggi(const ParametriBrinzo &p, Letta &l, QString &errore)
{
    const auto db = p.apri(QDir(p.cartella).filePath(l.file), errore);
    if (!db || !db->Leggi("caricofile", l.caricofile, errore) || !db->Leggi("letture", l.letture, errore))
        return false;
    OrdinaPerSequenza(l.letture);
    return true;
}

bool fallita(QString &errore, const QString &cosa)
{
    errore = cosa + " non riuscita [ " + MySql::UltimoErrore + " ]";
    return false;
}

// A work order made by this run whose imported-file row was not committed is taken away again, so that
// the run leaves nothing; one that stays is found again by the next run.
void togliLavorazione(const QString &id, QString &errore)
{
    if (!MySql::Esegui(0, "delete from lavorazione where lavorazione_id = ?", {id}, "Travaso BRINZO"))
        errore += "\nLa lavorazione " + id + " creata resta senza file: ripetere il travaso";
}

// An earlier run's statement file, set aside while this run writes its own and put back unless this
// run stands: a failed run leaves the folder as it was.
class FilePrecedente {
public:
    explicit FilePrecedente(const QString &percorso)
        : percorso_(percorso), posa_(QFileInfo(percorso).path(), "travaso"), accanto_(posa_.File("precedente"))
    {}
    FilePrecedente(const FilePrecedente &) = delete;
    FilePrecedente &operator=(const FilePrecedente &) = delete;
    ~FilePrecedente()
    {
        // Before Sposta() the file there is the earlier one.
        if (confermato_ || !libero_)
            return;
        QFile::remove(percorso_);
        if (spostato_ && !platform::paths::renameFile(accanto_, percorso_))
            main_prg::ScriviLog("Travaso BRINZO: il file " + percorso_ + " di prima non è stato rimesso al suo posto");
    }
    bool Sposta(QString &errore)
    {
        if (!QFileInfo::exists(percorso_))
            return libero_ = true;
        QString perche = "cartella provvisoria non creata";
        spostato_ = posa_.Ok() && platform::paths::renameFile(percorso_, accanto_, &perche);
        if (!spostato_)
            errore = percorso_ + ": " + perche;
        return libero_ = spostato_;
    }
    void Conferma() { confermato_ = true; }

private:
    QString percorso_;
    Fuzioni::CartellaDiPosa posa_;
    QString accanto_;
    bool libero_ = false, spostato_ = false, confermato_ = false;
};

// The work order, its imported-file row and its statement file, all or none: the branch's row is
// committed after the file is written and after the work order's.
bool migra(const ParametriBrinzo &p, const Letta &l, EsitoBrinzo &e, QString &errore)
{
    MySql::Transazione principale(0);
    if (!principale.Ok())
        return fallita(errore, "apertura della transazione");
    bool nuova = false;
    const std::optional<QString> lavorazioneId =
        IdLavorazioneZux3(p.numero, l.riga, p.ente, "Travaso BRINZO", errore, &nuova);
    if (!lavorazioneId)
        return false;
    MySql::Transazione sede(1);
    if (!sede.Ok())
        return fallita(errore, "apertura della transazione");
    const std::optional<QString> indiceFile =
        IdCaricofileZux3(p.numero, l.caricofile, l.riga, {p.ente, p.appaltoFile}, "Travaso BRINZO", errore);
    if (!indiceFile)
        return false;
    ContestoRighe ctx{"letture", *lavorazioneId, QString::number(p.numero), *indiceFile};
    ctx.tracciato = Tracciato::SitoSingolo;
    ctx.codiceEnte = QString::number(p.ente);
    const QString percorso = QDir(p.cartellaStatement).filePath(NomeFileBrinzo(p.numero));
    FilePrecedente precedente(percorso);
    if (!precedente.Sposta(errore) || !ScriviStatement(percorso, l.letture, ctx, errore))
        return false;
    if (!principale.Commit())
        return fallita(errore, "conferma della lavorazione");
    if (!sede.Commit()) {
        fallita(errore, "conferma del file");
        if (nuova)
            togliLavorazione(*lavorazioneId, errore);
        return false;
    }
    precedente.Conferma();
    e.statement = percorso;
    return true;
}

// One work-order file: only the chosen number, listed with the client token, goes on.
bool trattaFile(const ParametriBrinzo &p, const QString &file, EsitoBrinzo &e, QString &errore)
{
    if (NumeroDatabase(file) != p.numero)
        return true;
    const int riga = RigaLavorazioneZux3(e.lavorazioni, QString::number(p.numero));
    if (riga < 0 || !e.lavorazioni[riga].enti.contains(p.tokenEnti))
        return true;
    if (!QDir(p.cartellaStatement).exists()) {
        errore = "La cartella " + p.cartellaStatement + " non esiste";
        return false;
    }
    Letta l{file, e.lavorazioni[riga], {}, {}};
    return leggi(p, l, errore) && migra(p, l, e, errore);
}

} // namespace

ParametriBrinzo ParametriBrinzoImpostati()
{
    const auto leggi = [](const char *chiave, const QString &predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, predefinito);
    };
    ParametriBrinzo p;
    // The old installation read the site from R:\ZUX 3.0\Verona\DB.
    p.cartella = leggi("CartellaZux3Brinzo", QDir::home().filePath("ZUX 3.0/Verona/DB"));
    p.numero = leggi("LavorazioneBrinzo", "940").toInt();
    p.tokenEnti = leggi("EnteZux3Brinzo", "[19]");
    p.ente = leggi("EnteBrinzo", "12").toInt();
    p.appaltoFile = leggi("AppaltoBrinzo", "27").toInt();
    p.cartellaStatement = QDir(main_prg::DirPrg).filePath("BRINZO_VR");
    return p;
}

QString NomeFileBrinzo(int numero)
{
    return "LAV_" + QString::number(numero).rightJustified(6, '0') + "_QUERY_BRINZOVR.sql";
}

bool check_field(const QString &campo, const TabellaMdb &tabella)
{
    return tabella.Colonna(campo) >= 0;
}

EsitoBrinzo TravasoBrinzo(const ParametriBrinzo &p)
{
    EsitoBrinzo e;
    QString errore;
    const bool ok = CaricaConfigurazioneZux3(p.apri, p.cartella, errore) && caricaElenco(p, e, errore);
    const QStringList files = ok ? fileLavorazioni(p, e) : QStringList();
    bool fatto = ok;
    for (int i = 0; fatto && i < files.size(); ++i) {
        Fuzioni::AggiornaAvanzamento(p.avanzamento, i, int(files.size()) - 1);
        fatto = trattaFile(p, files[i], e, errore);
    }
    Fuzioni::AggiornaAvanzamento(p.avanzamento, 0, 1);
    if (!fatto) {
        main_prg::MostraMessaggio("#", "Errore", errore);
        return e;
    }
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
    main_prg::MostraMessaggio("", "Fatto",
                              e.saltati.isEmpty() ? QString() : "File non considerati: " + e.saltati.join(", "));
    e.eseguito = true;
    return e;
}

} // namespace migrazione
